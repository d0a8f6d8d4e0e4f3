// Writes the help texts that the help window shows into the programs' folder, at build time:
//
//   hilfetexte <ordner> <text.txt> ...
//
// Each text is kept in the tree as UTF-8 with line feeds and written in the form the help window
// reads (Windows-1252, CR LF line ends); a character that Windows-1252 lacks stops the build.
// "Lohnarten.TXT" is made from the wage-type catalogues of both editions, so that the list can
// never differ from what the wage-type window looks up: a code that one edition lacks or treats
// otherwise is listed with the edition it belongs to.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Lohnarten.h"
#include "platform/Text1252.h"

namespace fs = std::filesystem;
using namespace tessra;

namespace {

// UTF-8 text with LF (or CR LF) line ends in the help window's form; false when a character
// cannot be written.
bool InHilfeform(const std::string& utf8, std::string& aus) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  bool verlustfrei = true;
  aus = Nach1252(crlf, &verlustfrei);
  return verlustfrei;
}

std::string Rechts(std::string s, size_t breite) { return s.size() >= breite ? s : std::string(breite - s.size(), ' ') + s; }

// Width in characters as the list shows them (UTF-8 continuation bytes take no room).
size_t Zeichen(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Links(std::string s, size_t breite) {
  size_t n = Zeichen(s);
  return n >= breite ? s : s + std::string(breite - n, ' ');
}

std::string Lohnartenliste() {
  const Ausgabewerte* ausgaben[] = {&Ausgabe2022(), &Ausgabe2023()};
  // Each code with the editions that know it in the same form.
  struct Eintrag {
    Lohnart art;
    std::vector<int> jahre;
  };
  std::map<int, std::vector<Eintrag>> codes;
  size_t breite = 0;
  for (const Ausgabewerte* a : ausgaben)
    for (const Lohnart& l : a->lohnarten) {
      auto& eintraege = codes[l.code];
      bool gleich = false;
      for (Eintrag& e : eintraege)
        if (e.art.text == l.text && e.art.lst == l.lst && e.art.sv == l.sv && e.art.dbKomm == l.dbKomm &&
            e.art.art == l.art) {
          e.jahre.push_back(a->jahr);
          gleich = true;
        }
      if (!gleich) eintraege.push_back({l, {a->jahr}});
      breite = std::max(breite, Zeichen(std::string(l.text)));
    }
  auto haken = [](bool b) { return b ? std::string("x") : std::string("-"); };
  std::string t;
  t += "LOHNARTEN - Codes für \"mehr Lohnarten\" (Ausgaben " + std::to_string(ausgaben[0]->jahr) + " und " +
       std::to_string(ausgaben[1]->jahr) + ")\n\n";
  t += "Code eintragen und das Feld verlassen: Text und Haken werden übernommen.\n";
  t += "Haken: LSt lohnsteuerpflichtig, SV sozialversicherungspflichtig,\n";
  t += "       DB DB-, DZ- und kommunalsteuerpflichtig (x = pflichtig, - = frei).\n";
  t += "Die Haken können für den einzelnen Fall geändert werden.\n";
  t += "unbar: zählt zu den Grundlagen wie ein Sachbezug, wird nicht ausbezahlt.\n";
  t += "fiktiv: fiktive SV-Beitragsgrundlage (kein Sachbezug), wird nicht ausbezahlt.\n";
  t += "ohne J/6: erhöht das Jahressechstel nicht (Kostenersatz gem. § 26, Teuerungsprämie,\n";
  t += "          Mitarbeitergewinnbeteiligung, fiktive SV-Beitragsgrundlage).\n";
  t += "SZ für SV: Sonderzahlung für die Sozialversicherung (SZ-Satz, Höchstbeitragsgrundlage für\n";
  t += "          Sonderzahlungen).\n\n";
  t += "Code  " + Links("Lohnart", breite) + "  LSt SV  DB\n";
  for (const auto& [code, eintraege] : codes)
    for (const Eintrag& e : eintraege) {
      std::string zeile = Rechts(std::to_string(code), 4) + "  " + Links(std::string(e.art.text), breite) + "   " +
                          haken(e.art.lst) + "   " + haken(e.art.sv) + "   " + haken(e.art.dbKomm);
      if (e.art.art == LohnartArt::Unbar) zeile += "  unbar";
      if (e.art.art == LohnartArt::FiktiveGrundlage) zeile += "  fiktiv";
      if (e.art.art == LohnartArt::Gewinnbeteiligung) zeile += "  SZ für SV";
      if (!ImJahressechstel(e.art.art)) zeile += "  ohne J/6";
      if (e.jahre.size() < std::size(ausgaben)) zeile += "  nur " + std::to_string(e.jahre.front());
      while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
      t += zeile + "\n";
    }
  return t;
}

bool Schreiben(const fs::path& ziel, const std::string& utf8) {
  std::string inhalt;
  if (!InHilfeform(utf8, inhalt)) {
    std::fprintf(stderr, "%s: Zeichen außerhalb von Windows-1252\n", ziel.filename().c_str());
    return false;
  }
  std::ofstream aus(ziel, std::ios::binary | std::ios::trunc);
  aus << inhalt;
  aus.close();
  if (!aus) std::fprintf(stderr, "%s kann nicht geschrieben werden\n", ziel.c_str());
  return bool(aus);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Aufruf: hilfetexte <ordner> <text.txt> ...\n");
    return 2;
  }
  const fs::path ordner = argv[1];
  std::error_code f;
  fs::create_directories(ordner, f);
  bool gut = true;
  for (int i = 2; i < argc; ++i) {
    std::ifstream ein(argv[i], std::ios::binary);
    if (!ein) {
      std::fprintf(stderr, "%s kann nicht gelesen werden\n", argv[i]);
      gut = false;
      continue;
    }
    gut &= Schreiben(ordner / fs::path(argv[i]).filename(), std::string(std::istreambuf_iterator<char>(ein), {}));
  }
  gut &= Schreiben(ordner / "Lohnarten.TXT", Lohnartenliste());
  return gut ? 0 : 1;
}
