#pragma once
// The printed page of a report, as drawing steps in tenths of a millimetre from the top left
// corner of the printable area: logo band, bold title line, page numbers and the report's heading
// block repeated on pages that the page length started. No printer here; the viewer plays the
// steps onto a print job.
#include <optional>
#include <string>
#include <vector>

namespace tessra {

// Font sizes the viewer offers; others are refused.
inline constexpr int KleinsterSchriftgrad = 6, GroessterSchriftgrad = 18;

struct DruckEinstellung {
  int schriftgrad = 8;         // s
  bool logo = false;           // "Logo drucken": a 20 mm band above the text
  int druckbareHoehe = 0;      // printable height in 0.1 mm; 0 = not limited
  int logoBreite = 0, logoHoehe = 0;  // the logo's pixel size (one pixel = 0.1 mm); 0 = no picture
};

struct DruckSchritt {
  enum class Art { Text, Logo };
  Art art = Art::Text;
  int x = 0, y = 0;   // top left, 0.1 mm
  int hoehe = 0;      // text: cell height; logo: picture height
  int breite = 0;     // logo only
  bool fett = false;
  std::string text;   // as in the report (Windows-1252)
};

struct DruckSeite {
  std::vector<DruckSchritt> schritte;
};

inline constexpr int DruckRandX = 100, DruckRandY = 100, LogoBand = 200;

// Line height 3 s; lines per page as the table of sizes gives it, never more than fit the
// printable height: a page holds ZeilenGrenze - 1 lines.
int DruckZeilenHoehe(int schriftgrad);
int ZeilenGrenze(const DruckEinstellung& e);

// The pages of a report's lines (DruckZeilen). An empty report gives no page.
std::vector<DruckSeite> DruckSeitenAufbauen(const std::vector<std::string>& zeilen, const DruckEinstellung& e);

// The whole number of a size text within the offered sizes; nullopt otherwise.
std::optional<int> SchriftgradAusText(const std::string& text);

}  // namespace tessra
