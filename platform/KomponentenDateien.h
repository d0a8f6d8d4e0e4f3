#pragma once
// Date and file controls: the date picker, folder and file lists.
// Windows include platform/Komponenten.h, which brings every part.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/KomponentenListen.h"
#include "platform/Uhr.h"

namespace tessra::gui {

// Date picker (date only).
class DatePicker : public Control {
 public:
  DatePicker(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "DatePicker"; }
  bool NimmtFokus() const override { return true; }
  const Zeitpunkt& Date() const { return date_; }
  void SetDate(const Zeitpunkt& d);  // no event
  std::string Text() const;          // "dd.MM.yyyy"
  std::function<void()> OnChange;
  void BenutzerSetztDatum(const Zeitpunkt& d);  // OnChange

 private:
  Zeitpunkt date_;
};

// Month grid: a date picker shown as the month of its date with the day marked; the user picks a
// day or turns the page.
class MonthCalendar : public DatePicker {
 public:
  MonthCalendar(Form& owner, Control* parent, std::string name) : DatePicker(owner, parent, std::move(name)) {}
  const char* Art() const override { return "MonthCalendar"; }
  int Day() const { return Date().tag; }
  int Month() const { return Date().monat; }
  int Year() const { return Date().jahr; }
  // First column of the grid: 0 = Monday .. 6 = Sunday.
  int FirstDayOfWeek() const { return ersterTag_; }
  void SetFirstDayOfWeek(int t);

 private:
  int ersterTag_ = 0;
};

class FileListBox;

// Folder list: the current folder with its subfolders.
class DirectoryListBox : public Control {
 public:
  DirectoryListBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "DirectoryListBox"; }
  bool NimmtFokus() const override { return true; }
  const std::filesystem::path& Directory() const { return directory_; }
  void SetDirectory(const std::filesystem::path& p);  // OnChange when it changes; the file list follows
  std::vector<std::string> Unterordner() const;        // names of the subfolders, sorted
  FileListBox* FileList() const { return fileList_; }
  void SetFileList(FileListBox* f);
  std::function<void()> OnChange;
  void BenutzerWaehltOrdner(const std::filesystem::path& p);

 private:
  std::filesystem::path directory_;
  FileListBox* fileList_ = nullptr;
};

// File list: the files of a folder matching a mask ("*.ABR"; several separated by ";"),
// compared without regard to case.
class FileListBox : public ListBox {
 public:
  FileListBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "FileListBox"; }
  const std::filesystem::path& Directory() const { return directory_; }
  void SetDirectory(const std::filesystem::path& p);
  const std::string& Mask() const { return mask_; }
  void SetMask(const std::string& m);
  void Update();                           // reads the folder again
  std::filesystem::path FileName() const;  // full path of the selected file, empty when none

 private:
  std::filesystem::path directory_;
  std::string mask_ = "*.*";
};

}  // namespace tessra::gui
