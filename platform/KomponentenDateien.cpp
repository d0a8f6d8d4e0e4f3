/*
 * Date, folder and file controls in which user input and program calls meet in the same setters:
 * the Benutzer methods run inside Ereignis, stop when Bedienbar() is false, then call the setter.
 * A folder set on DirectoryListBox passes to the linked FileListBox, which reads the disk again
 * and replaces its items. Folder iteration reports errors through error_code, so a folder that
 * cannot be opened gives an empty list.
 */
#include "platform/Komponenten.h"

#include <algorithm>
#include <system_error>

#include "platform/Formate.h"
#include "platform/KomponentenIntern.h"

namespace tessra::gui {

using namespace intern;

DatePicker::DatePicker(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetColor(clWindow);
  auto j = Jetzt();
  date_ = Zeitpunkt{j.jahr, j.monat, j.tag};
}

// Copies only year, month and day, so a time of day in d cannot make equal dates differ in
// BenutzerSetztDatum.
void DatePicker::SetDate(const Zeitpunkt& d) {
  date_ = Zeitpunkt{d.jahr, d.monat, d.tag};
  Melden(Aspekt::Text);
}

std::string DatePicker::Text() const { return DatumText(date_); }

void DatePicker::BenutzerSetztDatum(const Zeitpunkt& d) {
  Ereignis([&] {
    if (!Bedienbar()) return;
    Zeitpunkt n{d.jahr, d.monat, d.tag};
    if (n == date_) return;
    SetDate(n);
    if (OnChange) OnChange();
  });
}

void MonthCalendar::SetFirstDayOfWeek(int t) {
  ersterTag_ = t;
  Melden(Aspekt::Stil);
}

DirectoryListBox::DirectoryListBox(Form& owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  SetColor(clWindow);
  std::error_code f;
  directory_ = std::filesystem::current_path(f);
}

void DirectoryListBox::SetDirectory(const std::filesystem::path& p) {
  std::error_code f;
  // Made absolute and normalised so that "b" and "a/../b" compare equal below; if that fails, p is
  // kept as given.
  auto neu = std::filesystem::absolute(p, f).lexically_normal();
  if (f) neu = p;
  if (neu == directory_) return;
  directory_ = neu;
  Melden(Aspekt::Inhalt);
  // The file list is refilled first, so an OnChange handler already sees the new folder's files.
  if (fileList_) fileList_->SetDirectory(directory_);
  if (OnChange) OnChange();
}

std::vector<std::string> DirectoryListBox::Unterordner() const {
  std::vector<std::string> r;
  std::error_code f;
  for (auto it = std::filesystem::directory_iterator(directory_, f); !f && it != std::filesystem::directory_iterator();
       it.increment(f)) {
    // A separate error code per entry: one unreadable entry is skipped without ending the loop,
    // which stops on f.
    std::error_code g;
    if (it->is_directory(g)) r.push_back(it->path().filename().string());
  }
  std::sort(r.begin(), r.end(), SortierVor);
  return r;
}

// Linking fills the list at once; null unlinks. The pointer is not owned and must stay valid while
// linked.
void DirectoryListBox::SetFileList(FileListBox* f) {
  fileList_ = f;
  if (f) f->SetDirectory(directory_);
}

void DirectoryListBox::BenutzerWaehltOrdner(const std::filesystem::path& p) {
  Ereignis([&] {
    if (!Bedienbar()) return;
    SetDirectory(p);
  });
}

FileListBox::FileListBox(Form& owner, Control* parent, std::string name) : ListBox(owner, parent, std::move(name)) {
  std::error_code f;
  directory_ = std::filesystem::current_path(f);
  SetSorted(true);
}

void FileListBox::SetDirectory(const std::filesystem::path& p) {
  directory_ = p;
  Update();
}

void FileListBox::SetMask(const std::string& m) {
  mask_ = m;
  Update();
}

void FileListBox::Update() {
  std::vector<std::string> masken;
  size_t a = 0;
  // With <=, a trailing ";" yields one last empty piece, which is dropped. " *.ABR ;;*.TXT" gives
  // "*.ABR" and "*.TXT"; an empty mask gives none, so no file is listed.
  while (a <= mask_.size()) {
    size_t e = mask_.find(';', a);
    std::string m = mask_.substr(a, e == std::string::npos ? std::string::npos : e - a);
    while (!m.empty() && m.front() == ' ') m.erase(m.begin());
    while (!m.empty() && m.back() == ' ') m.pop_back();
    if (!m.empty()) masken.push_back(m);
    if (e == std::string::npos) break;
    a = e + 1;
  }
  std::vector<std::string> namen;
  std::error_code f;
  for (auto it = std::filesystem::directory_iterator(directory_, f); !f && it != std::filesystem::directory_iterator();
       it.increment(f)) {
    std::error_code g;
    if (!it->is_regular_file(g)) continue;
    std::string n = it->path().filename().string();
    for (auto& m : masken)
      if (MaskePasst(m, n)) {
        namen.push_back(n);
        // A file that fits several masks is listed once.
        break;
      }
  }
  SetItems(namen);
}

std::filesystem::path FileListBox::FileName() const {
  if (ItemIndex() < 0) return {};
  return directory_ / Items()[ItemIndex()];
}

}  // namespace tessra::gui
