#include "ui/fach/PDFBericht.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "ui/fach/PrintPDF.h"

namespace tessra {
namespace {

constexpr int kCourier = 4;
constexpr int kRand = 30;        // left and right margin, points
constexpr int kTitelY = 60;      // baseline of the title
constexpr int kKoerperY = 80;    // baseline of the first body line
constexpr int kUntersteY = 762;  // lowest baseline: 30 points above the lower edge
// The closest spacing of body lines, in tenths of a point per point of size.
constexpr int kEngsterAbstandZehntelJePunkt = 11;
// Courier: every character 0.6 of the size wide; ascender 0.629, descender 0.157 of the size.
constexpr int kZeichenbreiteTausendstel = 600;
constexpr int kOberlaengeTausendstel = 629;
constexpr int kUnterlaengeTausendstel = 157;

int AufTeilen(int zaehler, int nenner) { return (zaehler + nenner - 1) / nenner; }

// Characters of Courier at `groesse` that fit between the margins.
size_t ZeichenProZeile(int breite, int groesse) {
  return size_t((breite - 2 * kRand) * 1000 / (kZeichenbreiteTausendstel * groesse));
}

// Lines of a MemoOut at `groesse` whose first baseline is y and whose last stays above kUntersteY.
int ZeilenAb(int y, int groesse) {
  return y > kUntersteY ? 0 : (kUntersteY - y) * 10 / PDFZeilenabstandZehntel(groesse) + 1;
}

std::string_view OhneEndblanks(std::string_view t) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// The line as the page shows it: unchanged when its visible text fits, else broken at the last
// blank that keeps a piece within `max` characters (at `max` itself when a word is longer).
std::vector<std::string> Umbrechen(std::string_view zeile, size_t max) {
  std::string_view rest = OhneEndblanks(zeile);
  if (rest.size() <= max) return {std::string(zeile)};
  std::vector<std::string> teile;
  while (rest.size() > max) {
    size_t p = rest.rfind(' ', max);
    std::string_view stueck = p == std::string_view::npos ? std::string_view{} : OhneEndblanks(rest.substr(0, p));
    if (stueck.empty()) {
      stueck = rest.substr(0, max);
      p = max;
    }
    teile.emplace_back(stueck);
    rest.remove_prefix(p);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  if (!rest.empty()) teile.emplace_back(rest);
  return teile;
}

bool Sichtbar(std::string_view t) {
  for (char c : t)
    if (c != '\r' && c != '\n' && c != ' ') return true;
  return false;
}

class Seitenfueller {
 public:
  Seitenfueller(TPrintPDF& pdf, int s) : pdf_(pdf), s_(s) {}

  // One part of the report: its title and its body lines, from the top of a page. A part that fits
  // on the page stays on it; a longer one goes on on the following pages.
  void Ausgeben(std::string_view titel, std::string_view koerper) {
    pdf_.Font.FontSize = 2 * s_;
    std::string sichtbar;
    for (char c : titel)
      if (c != '\r' && c != '\n') sichtbar += c;
    auto titelzeilen = Umbrechen(sichtbar, ZeichenProZeile(pdf_.PageWidth, 2 * s_));
    int letzte = kTitelY;  // baseline of the title's last line
    if (titelzeilen.size() == 1)
      pdf_.TextOut(kRand, kTitelY, titel);
    else
      letzte = Fliessen(titelzeilen, kTitelY, kTitelY);
    // The body keeps 20 points below the title; from size 22 on the title's descender and the
    // body's ascender need more.
    const int y = letzte + std::max(kKoerperY - kTitelY,
                                    AufTeilen((2 * kUnterlaengeTausendstel + kOberlaengeTausendstel) * s_, 1000));
    pdf_.Font.FontSize = s_;
    std::vector<std::string> zeilen;
    for (const auto& z : PDFTextzeilen(koerper))
      for (auto& teil : Umbrechen(z, ZeichenProZeile(pdf_.PageWidth, s_))) zeilen.push_back(std::move(teil));
    // Blank lines at the end show nothing and begin no page.
    while (!zeilen.empty() && !Sichtbar(zeilen.back())) zeilen.pop_back();
    Koerper(zeilen, y);
  }

 private:
  // The body lines from baseline y on, page by page. A page holds what the usual spacing lets it
  // hold; a part that fits on its page set closer (down to 1.1 times the size, which keeps the
  // lines clear) stays together, as a payslip a little longer than a page does. A page
  // that cannot take the rest ends at a blank line in its last quarter, or else at the blank line
  // that ends a block it can take set closer, so a block (a payslip with its partial run behind it,
  // an entry of a list) is not torn; only a block too long for that is broken where the page ends.
  void Koerper(const std::vector<std::string>& zeilen, int y) {
    const int normalAbstand = PDFZeilenabstandZehntel(s_);
    size_t i = 0;
    while (i < zeilen.size()) {
      const size_t normal = size_t(ZeilenAb(y, s_));
      if (normal == 0) {  // a long title took the page
        pdf_.NewPage();
        y = kKoerperY;
        continue;
      }
      const int engsterAbstand = std::min(normalAbstand, kEngsterAbstandZehntelJePunkt * s_);
      const size_t eng = size_t((kUntersteY - y) * 10 / engsterAbstand + 1);
      const size_t rest = zeilen.size() - i;
      auto leer = [&](size_t k) { return !Sichtbar(zeilen[i + k]); };
      size_t n = std::min(rest, normal);
      if (i == 0 && rest > normal && rest <= eng) {
        n = rest;
      } else if (rest > eng) {
        size_t k = normal;
        while (k > normal * 3 / 4 && !leer(k)) --k;
        if (k > normal * 3 / 4) {
          n = k;
        } else {
          for (k = eng; k > normal; --k)
            if (leer(k)) break;
          if (k > normal) n = k;
        }
      }
      const int abstand = n > normal ? (kUntersteY - y) * 10 / int(n - 1) : normalAbstand;
      pdf_.MemoOut(kRand, y, std::vector<std::string>(zeilen.begin() + long(i), zeilen.begin() + long(i + n)), abstand);
      i += n;
      while (i < zeilen.size() && !Sichtbar(zeilen[i])) ++i;  // a page begins with something to see
      if (i < zeilen.size()) {
        pdf_.NewPage();
        y = kKoerperY;
      }
    }
  }

  // Writes the lines at the current size from baseline y on, page by page; a following page
  // begins at `oben`. Returns the baseline of the last line, rounded up.
  int Fliessen(const std::vector<std::string>& zeilen, int y, int oben) {
    const int abstand = PDFZeilenabstandZehntel(pdf_.Font.FontSize);
    if (!zeilen.empty() && ZeilenAb(y, pdf_.Font.FontSize) == 0) {
      pdf_.NewPage();
      y = oben;
    }
    size_t i = 0;
    int letzte = y;
    do {
      const size_t n = std::min(zeilen.size() - i, size_t(ZeilenAb(y, pdf_.Font.FontSize)));
      pdf_.MemoOut(kRand, y, std::vector<std::string>(zeilen.begin() + i, zeilen.begin() + i + n));
      i += n;
      if (n > 0) letzte = y + AufTeilen(int(n - 1) * abstand, 10);
      if (i < zeilen.size()) {
        pdf_.NewPage();
        y = oben;
      }
    } while (i < zeilen.size());
    return letzte;
  }

  TPrintPDF& pdf_;
  int s_;
};

}  // namespace

void BerichtAlsPDF(std::string_view bericht, const PDFBerichtOptionen& optionen, const std::string& datei,
                   const std::function<void(const std::string&)>& fortschritt) {
  const int s = optionen.schriftgrad;
  if (s < PDFSchriftgradMin || s > PDFSchriftgradMax)
    throw std::invalid_argument("Schriftgrad außerhalb des Bereichs: " + std::to_string(s));

  TPrintPDF pdf;
  pdf.TITLE = optionen.titel;
  pdf.PageWidth = 612;
  pdf.PageHeight = 792;
  pdf.FileName = datei;
  pdf.CreationDate = optionen.erstellt;
  pdf.BeginDoc();
  pdf.Font.FontNumber = kCourier;
  pdf.Font.FontSize = 2 * s;
  Seitenfueller fueller(pdf, s);

  // The report's parts, each begun by a form feed (the byte itself is not printed): the first line
  // of a part is its title, the rest its body. A part with nothing to see begins no page.
  bool ersteSeite = true;
  long gesamt = 0;
  for (size_t anfang = 0;;) {
    size_t ende = bericht.find('\f', anfang);
    if (ende == std::string_view::npos) ende = bericht.size();
    const std::string_view teil = bericht.substr(anfang, ende - anfang);
    if (fortschritt)
      for (char c : teil)
        if (c == '\n') fortschritt(std::to_string(++gesamt));
    const size_t zeilenende = teil.find('\n');
    const std::string_view titel = teil.substr(0, zeilenende);
    const std::string_view koerper = zeilenende == std::string_view::npos ? std::string_view{} : teil.substr(zeilenende + 1);
    if (Sichtbar(titel) || Sichtbar(koerper)) {
      if (!ersteSeite) pdf.NewPage();
      ersteSeite = false;
      fueller.Ausgeben(titel, koerper);
    }
    if (ende == bericht.size()) break;
    anfang = ende + 1;
  }

  if (fortschritt) fortschritt("fertigstellen ...");
  pdf.EndDoc();
}

}  // namespace tessra
