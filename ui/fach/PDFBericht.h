#pragma once
// A text report as a simple PDF: Courier on pages of 612 x 792 points, the first line of the report
// and of every part begun by a form feed as a title at double size, then the part's lines, as many
// a page as fit. Plain logic, no window: the export windows only collect the name and the size.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Uhr.h"

namespace tessra {

// Sizes the export accepts. Above the largest the double-size title no longer fits below the top
// edge of the page.
inline constexpr int PDFSchriftgradMin = 1;
inline constexpr int PDFSchriftgradMax = 40;

struct PDFBerichtOptionen {
  int schriftgrad = 8;  // points of the report lines; the title has twice as many
  std::string titel = "Tessra";  // the document's /Title
  std::optional<Zeitpunkt> erstellt;       // /CreationDate; unset: the program clock
};

// Writes `bericht` (the report's Windows-1252 bytes, lines ended by CR LF, a form feed in front of
// a part that begins a new page) as a PDF file `datei`; the text is printed as it stands, its
// brackets included. Lines wider than the page are wrapped at a blank by the width of Courier. A
// part (a payslip) that fits on one page stays on it: where the usual spacing would carry its last
// lines over, its lines are set closer, down to 1.1 times the size; a longer part goes on on the
// following pages, each ending at a blank line where one lies near its end (a payslip before its
// partial run, an entry of a list), so no text runs off the page. `fortschritt` (optional)
// receives the running count of report lines read, then "fertigstellen ...".
// Throws PDFDateiFehler (ui/fach/PrintPDF.h) when the file cannot be written, std::invalid_argument
// for a size outside PDFSchriftgradMin..PDFSchriftgradMax.
void BerichtAlsPDF(std::string_view bericht, const PDFBerichtOptionen& optionen, const std::string& datei,
                   const std::function<void(const std::string&)>& fortschritt = {});

}  // namespace tessra
