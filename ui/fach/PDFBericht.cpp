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
constexpr int kSeitenzeilen = 50;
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

  // One page of the report: the title (when one is pending) and the body lines. What does not fit
  // on the page goes on on the next.
  void Ausgeben(bool mitTitel, std::string_view titel, std::string_view koerper) {
    int y = kKoerperY;
    if (mitTitel) {
      pdf_.Font.FontSize = 2 * s_;
      std::string sichtbar;
      for (char c : titel)
        if (c != '\r' && c != '\n') sichtbar += c;
      auto zeilen = Umbrechen(sichtbar, ZeichenProZeile(pdf_.PageWidth, 2 * s_));
      int letzte = kTitelY;  // baseline of the title's last line
      if (zeilen.size() == 1)
        pdf_.TextOut(kRand, kTitelY, titel);
      else
        letzte = Fliessen(zeilen, kTitelY, kTitelY);
      // The body keeps 20 points below the title; from size 22 on the title's descender and the
      // body's ascender need more.
      y = letzte + std::max(kKoerperY - kTitelY,
                            AufTeilen((2 * kUnterlaengeTausendstel + kOberlaengeTausendstel) * s_, 1000));
      pdf_.Font.FontSize = s_;
    }
    std::vector<std::string> zeilen;
    for (const auto& z : PDFTextzeilen(koerper))
      for (auto& teil : Umbrechen(z, ZeichenProZeile(pdf_.PageWidth, s_))) zeilen.push_back(std::move(teil));
    Fliessen(zeilen, y, kKoerperY);
  }

 private:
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

  // Report lines per page: 50, fewer when the size's leading does not let 50 lines fit.
  const int grenze = std::min(kSeitenzeilen, ZeilenAb(kKoerperY, s));
  // A page is begun only for something to see on it: a form feed right behind a full page, or a
  // report ending with a full page, leaves no empty page.
  bool ersteSeite = true;
  auto seite = [&](bool mitTitel, const std::string& titel, const std::string& koerper) {
    if (!Sichtbar(titel) && !Sichtbar(koerper)) return;
    if (!ersteSeite) pdf.NewPage();
    ersteSeite = false;
    pdf.Font.FontSize = s;
    fueller.Ausgeben(mitTitel, titel, koerper);
  };
  std::string titel, koerper;
  bool titelOffen = true;     // the next page's first line is its title
  bool zuletztTitel = false;  // the last byte went into the title
  int seitenzeilen = 0;
  long gesamt = 0;
  for (char c : bericht) {
    if (c == '\n') {
      ++seitenzeilen;
      ++gesamt;
      if (fortschritt) fortschritt(std::to_string(gesamt));
    }
    if (seitenzeilen == grenze || c == '\f') {
      // The page is full or a form feed begins the next; the byte itself is not printed.
      seite(titelOffen, titel, koerper);
      titel.clear();
      koerper.clear();
      seitenzeilen = 0;
      titelOffen = c == '\f';
      continue;
    }
    const bool imTitel = titelOffen && seitenzeilen == 0;
    if (c == '(' || c == ')') {
      (imTitel ? titel : koerper) += c == '(' ? '[' : ']';
      continue;
    }
    if (imTitel) {
      titel += c;
      zuletztTitel = true;
    } else {
      if (!(c == '\n' && zuletztTitel)) koerper += c;
      zuletztTitel = false;
    }
  }
  // The last page, unless nothing is left for it. A pending title with text counts too: a report
  // of one line, or a last part of one line behind a form feed, is not lost.
  seite(titelOffen, titel, koerper);

  if (fortschritt) fortschritt("fertigstellen ...");
  pdf.EndDoc();
}

}  // namespace tessra
