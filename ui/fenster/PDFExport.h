#pragma once
// The report viewer's command "Bericht als PDF speichern, mit Acrobat Reader öffnen und drucken":
// the hint window (until the user asks not to see it again), the save-as window, the progress
// window while the PDF is written, then the PDF opened in the program registered for it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessra {

struct PDFExportAuftrag {
  std::string bericht;           // the report's text (Windows-1252) as the viewer holds it
  bool berichtDa = true;         // false: there is no report file; the export ends after the hint
  std::string schriftgrad;       // the text of the viewer's size box
  std::filesystem::path ordner;  // the working folder (empty: the current one): marker and PDF files
};

// Runs the export; messages and questions go through the dialog service. Returns the PDF file
// written, or an empty path when there is none (cancelled, refused size, file not writable).
std::filesystem::path PDFExportieren(const PDFExportAuftrag& auftrag);

// Creates the three export windows at start-up (after the splash, with the other windows).
void PDFModulEinrichten(std::vector<std::function<void()>>& nachWartenForm);

}  // namespace tessra
