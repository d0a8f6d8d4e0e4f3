/*
 * Turns report lines into pages of positioned drawing steps. A counter holds the line position on
 * the current page; a form feed or the limit from ZeilenGrenze starts a new page and sets it back
 * to 1. The heading block is collected while page 1 is laid out and repeated on pages started by
 * the limit.
 */
#include "ui/fach/Drucklayout.h"

#include <algorithm>

#include "store/Eingabe.h"

namespace tessra {

int DruckZeilenHoehe(int s) { return 3 * s; }

// The font size must not be 0, as it divides. All divisions round down: size 8 without a logo
// gives 81 + 10 - 1 = 90.
int ZeilenGrenze(const DruckEinstellung& e) {
  int s = e.schriftgrad;
  int grenze = e.logo ? 600 / s + 9 - 10 / s : 650 / s + 10 - 10 / s;
  if (e.druckbareHoehe > 0) {
    // Line d (1 .. grenze-1) spans Y + B + d (H + 3) .. + H; the last one must end on the page.
    int h = DruckZeilenHoehe(s), band = e.logo ? LogoBand : 0;
    int passen = (e.druckbareHoehe - DruckRandY - band - h) / (h + 3) + 1;
    // At least 2, so that every page takes one line.
    grenze = std::min(grenze, std::max(passen, 2));
  }
  return grenze;
}

namespace {

bool IstLinienanfang(const std::string& z) { return z.size() >= 5 && z.compare(0, 5, "_____") == 0; }

}  // namespace

std::vector<DruckSeite> DruckSeitenAufbauen(const std::vector<std::string>& zeilen, const DruckEinstellung& e) {
  std::vector<DruckSeite> seiten;
  if (zeilen.empty()) return seiten;
  const int h = DruckZeilenHoehe(e.schriftgrad), band = e.logo ? LogoBand : 0, grenze = ZeilenGrenze(e);
  const int x = DruckRandX, y = DruckRandY;

  std::vector<std::string> kopf;
  bool kopfOffen = false, kopfFertig = false;
  bool seitenvorschubImAuftrag = false, seiteDurchVorschub = false;
  int d = 0;
  seiten.emplace_back();

  auto text = [&](int zy, int hoehe, bool fett, std::string t) {
    seiten.back().schritte.push_back({DruckSchritt::Art::Text, x, zy, hoehe, 0, fett, std::move(t)});
  };
  // Stays within the page: with a heading block longer than the page the lines still advance.
  auto zeilenY = [&](int pos) { return y + band + pos * (h + 3); };

  for (std::string zeile : zeilen) {
    ++d;
    // The heading block: from the first ruler line of page 1 up to the next ruler, at most 4 lines.
    if (seiten.size() == 1 && !kopfFertig) {
      if (!kopfOffen && IstLinienanfang(zeile)) {
        kopfOffen = true;
        kopf.push_back(zeile);
      } else if (kopfOffen) {
        kopf.push_back(zeile);
        if (IstLinienanfang(zeile)) {
          kopfFertig = true;
        } else if (kopf.size() == 4) {
          kopf.push_back("");
          kopfFertig = true;
        }
      }
    }
    if (!zeile.empty() && zeile[0] == '\f') {
      seiten.emplace_back();
      d = 1;
      // The first flag stays set and ends page numbering for the rest of the job; the second
      // covers this line only.
      seiteDurchVorschub = seitenvorschubImAuftrag = true;
      zeile.erase(0, 1);
    }
    if (d >= grenze) {
      seiten.emplace_back();
      d = 1;
    }
    if (d == 1) {
      if (e.logo && e.logoBreite > 0 && e.logoHoehe > 0)
        seiten.back().schritte.push_back({DruckSchritt::Art::Logo, x, y, e.logoHoehe, e.logoBreite, false, {}});
      if (seiten.size() > 1 && !seitenvorschubImAuftrag)
        text(y + band - 15, h, false, "Seite: " + std::to_string(seiten.size()));
      // Each heading line moves d on, so the current line lands below the block.
      if (seiten.size() > 1 && !seiteDurchVorschub)
        for (const auto& k : kopf) text(zeilenY(d++), h, false, k);
    }
    if (d == 1 && (seiten.size() == 1 || seiteDurchVorschub))
      text(y + band + h - 35, 2 * h, true, zeile);
    else
      text(zeilenY(d), h, false, zeile);
    seiteDurchVorschub = false;
  }
  return seiten;
}

// Both limits are included, so 6 and 18 pass.
std::optional<int> SchriftgradAusText(const std::string& text) {
  auto s = GanzzahlAusText(text);
  if (!s || *s < KleinsterSchriftgrad || *s > GroessterSchriftgrad) return std::nullopt;
  return s;
}

}  // namespace tessra
