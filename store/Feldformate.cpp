/*
 * Renders decimal amounts and text as strings of a fixed width. The unsigned digit field is the
 * base: the signed one calls it and then sets the minus over a leading zero, so both answer a
 * value that does not fit with blanks, never with cut digits. The report column formats on its
 * own, keeping sign and separator and padding in front with blanks.
 */
#include "store/Feldformate.h"

#include "platform/Text1252.h"
#include "store/Eingabe.h"

namespace tessra {
namespace {

std::string Ziffern(Dezimal wert, int dezimalen) {
  Dezimal b = wert.Betrag();
  if (dezimalen <= 0) return std::to_string(b.Ganzzahl());
  return NurZiffernLeer(b.Text(dezimalen));
}

std::string Leer(int breite) { return std::string(size_t(breite < 0 ? 0 : breite), ' '); }

}  // namespace

std::string ZahlFeldOhneVorzeichen(Dezimal wert, int breite, int dezimalen, bool* ueberlauf) {
  std::string z = Ziffern(wert, dezimalen);
  bool zuLang = z.size() > size_t(breite < 0 ? 0 : breite);
  if (ueberlauf) *ueberlauf = zuLang;
  if (zuLang) return Leer(breite);
  return std::string(size_t(breite) - z.size(), '0') + z;
}

std::string ZahlFeld(Dezimal wert, int breite, int dezimalen, bool* ueberlauf) {
  bool zuLang = false;
  std::string f = ZahlFeldOhneVorzeichen(wert, breite, dezimalen, &zuLang);
  // A negative value that shows as zero digits gets no sign: "-000" is no amount.
  bool nurNullen = f.find_first_not_of('0') == std::string::npos;
  // Example with width 5 and no decimals: -42 arrives as 00042 and leaves as -0042, while -12345
  // has no leading zero to give up and becomes five blanks with the overflow flag set.
  if (!zuLang && wert < Dezimal(0) && !nurNullen) {
    if (!f.empty() && f[0] == '0') {
      f[0] = '-';
    } else {
      f = Leer(breite);
      zuLang = true;
    }
  }
  if (ueberlauf) *ueberlauf = zuLang;
  return f;
}

std::string BetragSpalte(Dezimal wert, int breite, int dezimalen, bool exportFuerExcel) {
  std::string s = wert.Text(dezimalen);
  std::string spalte = s.size() > size_t(breite < 0 ? 0 : breite)
                           ? Leer(breite)
                           : std::string(size_t(breite) - s.size(), ' ') + s;
  if (exportFuerExcel) {
    std::string vorn = ";";
    if (breite > 20) vorn += ';';
    if (breite > 30) vorn += ';';
    spalte.insert(0, vorn);
  }
  return spalte;
}

std::string TextFeld(std::string_view text, int breite) {
  std::string t = text.empty() ? std::string(" ") : std::string(text);
  for (char& c : t)
    if (c == ';') c = ',';
  return Auffuellen(t, breite, true, ' ');
}

}  // namespace tessra
