/*
 * Turns the text of a finished report into its HTML, spreadsheet, viewer and printer forms, and
 * reads, copies and empties the files around it. The conversions are pure functions on bytes,
 * while the file functions look names up through DateiOderNeu, so an existing file is reused
 * whatever its case. BerichtKopienSchreiben runs the conversions and replaces the copies one after
 * the other.
 */
#include "ui/fach/Berichtsdarstellung.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/Dateizugriff.h"
#include "store/Dateisperre.h"
#include "store/FmxUtils.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

// A plain range comparison works for bytes above 127 too, where a negative char passed to
// std::isdigit would be undefined.
bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// An amount as the reports write it: optional sign, digits, one decimal point, digits, and
// possibly a trailing minus.
bool IstDezimalzahl(std::string_view w) {
  if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
  if (!w.empty() && w.back() == '-') w.remove_suffix(1);
  size_t punkt = w.find('.');
  // Demands at least one character on both sides of the first point, so ".5" and "5." fail.
  // "12.50-" passes, but "12.03.2024" does not, because its second point is not a digit.
  if (punkt == std::string_view::npos || punkt == 0 || punkt + 1 == w.size()) return false;
  return std::all_of(w.begin(), w.begin() + punkt, IstZiffer) &&
         std::all_of(w.begin() + punkt + 1, w.end(), IstZiffer);
}

// A line that is only a ruler: "_", "=", "-", blanks and cell separators, with at least one "_" or "=".
bool IstLinie(std::string_view zeile) {
  bool strich = false;
  for (char c : zeile) {
    if (c == '_' || c == '=') strich = true;
    else if (c != '-' && c != ' ' && c != ';' && c != '\t' && c != '\f') return false;
  }
  return strich;
}

// The semicolon separates cells, so "12.50;3.75" is tested as two numbers. A comma does not
// separate.
bool IstTrenner(char c) { return c == ' ' || c == ';' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string CsvZeile(std::string_view zeile) {
  if (IstLinie(zeile)) {
    std::string r;
    for (char c : zeile)
      if (c != '_' && c != '=') r += c;
    return r;
  }
  std::string r(zeile);
  size_t i = 0;
  while (i < r.size()) {
    if (IstTrenner(r[i])) { ++i; continue; }
    size_t ende = i;
    while (ende < r.size() && !IstTrenner(r[ende])) ++ende;
    // The check guarantees a point inside this word, so the search from i cannot run into a later
    // one. One character replaces another, which keeps ende valid.
    if (IstDezimalzahl(std::string_view(r).substr(i, ende - i))) r[r.find('.', i)] = ',';
    i = ende;
  }
  return r;
}

}  // namespace

fs::path DateiOderNeu(const fs::path& ordner, std::string_view name) {
  fs::path p = DateiImOrdner(ordner, name);
  return p.empty() ? ordner / name : p;
}

std::string HtmlKopie(std::string_view bericht) {
  std::string h = "<FONT FACE=\"Courier New\"><FONT SIZE=1>";
  h.reserve(bericht.size() * 2);
  for (char c : bericht) {
    switch (c) {
      case ' ': h += "&nbsp;"; break;
      // The form feed is written on both sides of the breaks, so the HTML text holds two for each
      // one in the report.
      case '\f': h += "\f<br><br><br>\f"; break;
      case '\r': h += "\r<BR>"; break;
      case '&': h += "&amp;"; break;
      case '<': h += "&lt;"; break;
      case '>': h += "&gt;"; break;
      default: h += c;
    }
  }
  return h;
}

std::string CsvKopie(std::string_view bericht) {
  std::string r;
  r.reserve(bericht.size());
  size_t start = 0;
  while (start < bericht.size()) {
    size_t ende = bericht.find_first_of("\r\n", start);
    if (ende == std::string_view::npos) ende = bericht.size();
    r += CsvZeile(bericht.substr(start, ende - start));
    while (ende < bericht.size() && (bericht[ende] == '\r' || bericht[ende] == '\n')) r += bericht[ende++];
    start = ende;
  }
  return r;
}

std::vector<std::string> BerichtsZeilen(std::string_view bericht) {
  std::vector<std::string> zeilen;
  std::string zeile;
  size_t fertig = 0;
  auto abschliessen = [&] {
    if (fertig == MaxBerichtsZeilen) zeile = ZeilenHinweis;
    zeilen.push_back(std::move(zeile));
    zeile.clear();
    return ++fertig > MaxBerichtsZeilen;
  };
  for (char c : bericht) {
    if (c == '\r') {
      if (abschliessen()) return zeilen;
    } else if (c == '\f') {
      // These blank lines bypass fertig, so the result can hold more entries than the limit. They
      // go in ahead of the line still being collected.
      zeilen.insert(zeilen.end(), 3, " ");
    } else if (c != '\n') {
      zeile += c;
    }
  }
  if (!zeile.empty()) abschliessen();
  return zeilen;
}

bool BerichtLeer(std::string_view bericht) { return bericht.find_first_not_of(" \r\n\f") == std::string_view::npos; }

std::vector<std::string> DruckZeilen(std::string_view bericht) {
  std::vector<std::string> zeilen;
  size_t start = 0;
  while (start < bericht.size()) {
    size_t ende = bericht.find_first_of("\r\n", start);
    if (ende == std::string_view::npos) {
      zeilen.emplace_back(bericht.substr(start));
      break;
    }
    zeilen.emplace_back(bericht.substr(start, ende - start));
    // CR LF is skipped as one end and a lone CR or LF as one character, so "A\r\n\r\nB" gives "A",
    // "" and "B".
    start = ende + (bericht[ende] == '\r' && ende + 1 < bericht.size() && bericht[ende + 1] == '\n' ? 2 : 1);
  }
  return zeilen;
}

fs::path Arbeitsdatei(const fs::path& ordner) { return DateiOderNeu(ordner, BerichtDateiName); }

std::string BerichtLesen(const fs::path& ordner) {
  fs::path datei = Arbeitsdatei(ordner);
  std::string inhalt;
  switch (DateiSicherLesen(datei, inhalt)) {
    case Lesestand::Gelesen: return inhalt;
    // A missing file and an emptied one both give an empty text, so callers cannot tell them
    // apart.
    case Lesestand::Fehlt: return {};
    default: throw std::runtime_error("Datei " + datei.filename().string() + " kann nicht gelesen werden");
  }
}

bool BerichtKopienSchreiben(const fs::path& ordner, std::string_view bericht, bool exportFuerExcel,
                            std::string* fehler) {
  auto schreiben = [&](std::string_view name, std::string_view inhalt) {
    const fs::path datei = DateiOderNeu(ordner, name);
    if (DateiSicherErsetzen(datei, inhalt)) return true;
    if (fehler)
      *fehler = errno == EWOULDBLOCK || errno == EBUSY || errno == EEXIST
                    ? std::string(KopienFehlerText)
                    : "Der Bericht kann nicht angezeigt werden: " + SchreibUrsache(datei, errno) + ".";
    return false;
  };
  // Stops at the first failure, so copies already replaced stay new while the later ones keep
  // their old content. Without the export an existing spreadsheet copy is left alone.
  if (!schreiben(TextKopieName, bericht) || !schreiben(HtmlKopieName, HtmlKopie(bericht))) return false;
  return !exportFuerExcel || schreiben(CsvKopieName, CsvKopie(bericht));
}

bool BerichtDateiLeeren(const fs::path& ordner) {
  Dateisperre sperre(Arbeitsdatei(ordner));
  // The replacement is tried only once the lock is held, and goes through the lock object itself.
  return sperre.Gesperrt() && sperre.Ersetzen("");
}

}  // namespace tessra
