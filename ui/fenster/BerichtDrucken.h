#pragma once
// Printing a report through the printer service: the page layout of ui/fach/Drucklayout.h drawn into a
// print job, with the logo "LOGO.bmp" of the data folder when asked for.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Dienste.h"

namespace tessra {

inline constexpr std::string_view LogoDateiName = "LOGO.bmp";
inline constexpr std::string_view DruckTitel = "Tessra";
inline constexpr std::string_view LogoFehltText =
    "HINWEIS: Datei LOGO.bmp existiert nicht! Bericht wird daher ohne Logo gedruckt.";

struct BerichtDruckAuftrag {
  std::string bericht;      // the report's text (Windows-1252), as the viewer holds it
  std::string schriftgrad;  // the size box's text
  std::string schrift = "Courier New";
  bool logo = false;
  std::filesystem::path ordner;  // where "LOGO.bmp" lies
  bool mitDialog = true;         // the print dialog (printer and copies) first
  bool querformat = false;       // a wide report: the print dialog starts in landscape
};

// Prints; messages go through the dialog service. A size that is no whole number of the offered
// sizes is refused with a message before the job starts. A line wider than the page is not cut
// off: the report is drawn in the smaller size that lets its widest line fit (the same on every
// page, so columns stay aligned; line positions and page breaks stay those of the size chosen).
// A job that could not be finished (a file printed into on a full disk) is reported, its partial
// file removed by the printing. Returns whether a job was printed whole.
bool BerichtDrucken(const BerichtDruckAuftrag& a, Drucker& drucker);

// "<was> konnte nicht vollständig gedruckt werden. <the job's cause>"
std::string DruckFehlerText(const std::string& was, const Druckauftrag& auftrag);

}  // namespace tessra
