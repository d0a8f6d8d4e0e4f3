/*
 * Supplies start values for the report options, filters them, and moves them to and from small
 * files kept per employer. The options file is one line split at semicolons and read by position,
 * so the field order in DruckOptionenText must match the indices in DruckOptionenAusText. The DB
 * rate travels as rate and year pairs from the 15th field on, which lets several edition years
 * share one file; saving therefore reads the old line before replacing it. A separate marker file
 * holds one tick by its mere existence.
 */
#include "ui/fach/DruckOptionen.h"

#include <cerrno>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/Dateizugriff.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "platform/Text1252.h"

namespace tessra {

namespace fs = std::filesystem;

std::string DBSatzText(int ausgabeJahr) { return ausgabeJahr <= 2022 ? "3,9" : "3,7"; }

// Either test is enough. The postcode must be four digits: "10a0" stops at 10 and fails the range.
bool AdresseInWien(std::string_view plz, std::string_view ort) {
  int zahl = 0;
  for (char c : plz) {
    if (c < '0' || c > '9') break;
    zahl = zahl * 10 + (c - '0');
    // Stops before a long run of digits can overflow the int.
    if (zahl > 9999) break;
  }
  if (plz.size() == 4 && zahl >= 1000 && zahl < 1300) return true;  // 1010 to 1239 are Vienna's districts
  std::string o = Getrimmt(std::string(ort));
  // The character after "Wien" decides, so "Wien 10" and "Wien-Umgebung" match but "Wiener
  // Neustadt" does not. The size test comes first because o[4] is read only when a fifth character
  // exists.
  return o.rfind("Wien", 0) == 0 && (o.size() == 4 || o[4] == ' ' || o[4] == ',' || o[4] == '-');
}

DruckOptionen DruckOptionenStart(int ausgabeJahr, int uhrJahr) {
  DruckOptionen o;
  o.DB = DBSatzText(ausgabeJahr);
  // For edition 2023 the clock years 2022 and 2023 are proposed as they are, while 2021 and 2024
  // both give 2023.
  o.Jahr = std::to_string(uhrJahr < ausgabeJahr - 1 || uhrJahr > ausgabeJahr ? ausgabeJahr : uhrJahr);
  return o;
}

// Works in place. DGAAnzMitarb and befreitDGA pass two filters, the amount filter first and the
// digit filter last.
void DruckOptionenFiltern(DruckOptionen& o) {
  for (auto* f : {&o.Kommunalst, &o.DB, &o.DZ, &o.DGAAnzMitarb, &o.Wochen, &o.DGAabzug, &o.DGABeitrag, &o.befreitDGA})
    *f = NurBetragszeichen(*f);
  for (auto* f : {&o.Jahr, &o.VonTag, &o.MonatVon, &o.BisTag, &o.MonatBis}) *f = NurZiffern(*f);
  for (auto* f : {&o.nurStandort, &o.nurEinePersNr}) *f = NurZiffernLeer(*f);
  for (auto* f : {&o.AnzMalusArb, &o.AnzMalusAng}) *f = NurZiffern(*f);
  for (auto* f : {&o.MalusArb, &o.MalusAng, &o.unbezUrl}) *f = NurBetragszeichen(*f);
  o.Kostenstelle = NurZiffernLeer(o.Kostenstelle);
  o.Zeilen = NurZiffern(o.Zeilen);
  // The digit-only fields of the window run their own rule on top (the employee-count box).
  o.DGAAnzMitarb = NurZiffern(o.DGAAnzMitarb);
  o.befreitDGA = NurZiffern(o.befreitDGA);
}

std::string DruckOptionenDateiName(std::string_view stem) { return std::string(stem) + "DruOpt.dat"; }
std::string DGAMonatsDateiName(std::string_view stem, const DruckOptionen& o) {
  return DGAMonatsDateiName(stem, o.Jahr, o.MonatVon);
}
std::string DGAMonatsDateiName(std::string_view stem, std::string_view jahr, std::string_view monat) {
  return std::string(stem) + std::string(jahr) + std::string(monat) + "DGADruOpt.dat";
}

// Empty fields are kept because position carries the meaning: "a;;b;" gives "a", "", "b" and "". A
// semicolon at the end thus adds one empty field.
std::vector<std::string> OptionsFelder(std::string_view text) {
  std::vector<std::string> felder;
  if (text.empty()) return felder;
  size_t start = 0;
  while (true) {
    size_t p = text.find(';', start);
    felder.emplace_back(text.substr(start, p == std::string_view::npos ? p : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return felder;
}
std::string OhneFreibetragDateiName(std::string_view stem) { return std::string(stem) + "_ohneFreibKommSt.opt"; }

namespace {

// Needs at least one field, since the last semicolon is popped without a check. Values are not
// escaped, so a semicolon inside one would shift every field behind it.
std::string Verbunden(std::initializer_list<const std::string*> felder) {
  std::string s;
  for (auto* f : felder) s += *f + ';';
  s.pop_back();
  return s;
}

}  // namespace

namespace {

// The DB rates kept per year: fields 15 and 16 hold the rate and year of the edition that wrote the
// file (a reader of fifteen fields takes field 15 as its rate), further pairs the other years'.
std::vector<std::pair<std::string, std::string>> DBSaetzeJeJahr(const std::vector<std::string>& felder) {
  std::vector<std::pair<std::string, std::string>> paare;
  // Index 14 is the 15th field. A rate without a year behind it is ignored, and a pair with an
  // unusable year is skipped without ending the search. The result turns the file order round:
  // "3,7;2023" becomes the pair 2023, "3,7".
  for (size_t i = 14; i + 1 < felder.size(); i += 2) {
    const std::string& jahr = felder[i + 1];
    if (jahr.size() == 4 && NurZiffernLeer(jahr) == jahr) paare.emplace_back(jahr, felder[i]);
  }
  return paare;
}

// A rate the file holds for the year: only a number counts.
std::optional<std::string> GemerkterDBSatz(const std::vector<std::string>& felder, int jahr) {
  // The first pair for the year decides. If its rate is no number the answer is empty, even when a
  // later pair names the same year.
  for (const auto& [j, satz] : DBSaetzeJeJahr(felder))
    if (j == std::to_string(jahr)) {
      if (!satz.empty() && NurBetragszeichen(satz) == satz && ZahlAusText(satz)) return satz;
      return std::nullopt;
    }
  return std::nullopt;
}

}  // namespace

// With edition 2023, DB "3,7" and an old line whose pairs are "3,8;2023;3,9;2022", the new line
// ends in "3,7;2023;3,9;2022". An old line with fewer than 16 fields contributes nothing.
std::string DruckOptionenText(const DruckOptionen& o, int ausgabeJahr, std::string_view bisher) {
  static const std::string fest = "4,5";  // once the DB rate's place; never read back
  const std::string jahr = std::to_string(ausgabeJahr);
  std::string text = Verbunden({&o.Kommunalst, &fest, &o.DZ, &o.DGAAnzMitarb, &o.Wochen, &o.DGAabzug,
                                &o.DGABeitrag, &o.AnzMalusArb, &o.MalusArb, &o.AnzMalusAng, &o.MalusAng,
                                &o.unbezUrl, &o.Zeilen, &o.befreitDGA, &o.DB, &jahr});
  // The other editions' rates stay as they were saved.
  std::set<std::string> jahre = {jahr};
  for (const auto& [j, satz] : DBSaetzeJeJahr(OptionsFelder(bisher)))
    if (jahre.insert(j).second) text += ";" + satz + ";" + j;
  return text;
}

std::string DGAMonatsText(const DruckOptionen& o) {
  return Verbunden({&o.DGAAnzMitarb, &o.Wochen, &o.DGAabzug, &o.DGABeitrag, &o.befreitDGA});
}

bool DruckOptionenSpeichern(const fs::path& ordner, std::string_view stem, const DruckOptionen& o,
                            int ausgabeJahr, std::string* fehler) {
  // Only the first failure is reported, and only into a string that is empty on entry, so callers
  // should pass a cleared one.
  auto schreiben = [&](const std::string& name, const std::string& text) {
    if (DateiSicherErsetzen(ordner / name, text)) return true;
    if (fehler && fehler->empty())
      *fehler = "Datei " + name + " kann nicht geschrieben werden: " + SchreibUrsache(ordner / name, errno) + ".";
    return false;
  };
  // The old text has to be read before the write below replaces it, or the other years' rates
  // would be lost.
  std::string bisher;
  if (DateiSicherLesen(ordner / DruckOptionenDateiName(stem), bisher) != Lesestand::Gelesen) bisher.clear();
  bool ok = schreiben(DruckOptionenDateiName(stem), DruckOptionenText(o, ausgabeJahr, bisher));
  // The call stands before "&& ok" so that the monthly file is still attempted when the options
  // file failed; either failure makes the result false.
  if (o.DGAAnzMitarbSichtbar) ok = schreiben(DGAMonatsDateiName(stem, o), DGAMonatsText(o)) && ok;
  return ok;
}

void DruckOptionenAusText(std::string_view text, DruckOptionen& o, int ausgabeJahr) {
  // The DB rate is the employer's own: without one saved, the edition's proposal.
  o.DB = DBSatzText(ausgabeJahr);
  if (text.empty()) return;
  const std::vector<std::string> felder = OptionsFelder(text);
  // A line may end early: fields beyond its end come back as empty text instead of being read out
  // of range. Index 1 is skipped below because it holds the fixed text.
  auto feld = [&](size_t i) { return i < felder.size() ? felder[i] : std::string(); };
  o.Kommunalst = NurBetragszeichen(feld(0));
  // The rate typed for this edition's year; what is no number gives the proposal.
  if (auto satz = GemerkterDBSatz(felder, ausgabeJahr)) o.DB = *satz;
  o.DZ = NurBetragszeichen(feld(2));
  o.DGAAnzMitarb = NurZiffern(feld(3));
  o.Wochen = NurBetragszeichen(feld(4));
  o.DGAabzug = NurBetragszeichen(feld(5));
  o.DGABeitrag = NurBetragszeichen(feld(6));
  o.AnzMalusArb = NurZiffern(feld(7));
  o.MalusArb = NurBetragszeichen(feld(8));
  o.AnzMalusAng = NurZiffern(feld(9));
  o.MalusAng = NurBetragszeichen(feld(10));
  o.unbezUrl = NurBetragszeichen(feld(11));
  o.Zeilen = NurZiffern(feld(12));
  // A file of 13 fields (or one ending right after the 13th) keeps the window's value.
  if (felder.size() > 13 && !felder[13].empty()) o.befreitDGA = NurZiffern(felder[13]);
}

// The whole file is read before any option is touched, so a throw leaves the struct as it was.
void DruckOptionenLaden(const fs::path& ordner, std::string_view stem, DruckOptionen& o, int ausgabeJahr) {
  fs::path datei = ordner / DruckOptionenDateiName(stem);
  std::string text;
  switch (DateiSicherLesen(datei, text)) {
    case Lesestand::Gelesen: break;
    case Lesestand::Fehlt:
      DruckOptionenAusText("", o, ausgabeJahr);  // another employer's rate is not this one's
      return;
    case Lesestand::Abgelehnt: return;  // said so; the window keeps its values
    case Lesestand::Fehler:
      throw std::runtime_error("Datei " + datei.filename().string() + " kann nicht geöffnet werden");
  }
  DruckOptionenAusText(text, o, ausgabeJahr);
}

void OhneFreibetragMarkieren(const fs::path& ordner, std::string_view stem, bool an) {
  fs::path datei = ordner / OhneFreibetragDateiName(stem);
  std::error_code ec;
  bool da = fs::exists(datei, ec);
  if (an && !da) {
    // EEXIST counts as success: the marker appeared after the check above, and its existence is
    // all that matters.
    int r = DateiNeuAnlegen(datei, Nach1252(std::string(stem) + " ohne Freibetrag für KommSt berechnen"));
    if (r != 0 && r != EEXIST) throw std::runtime_error("Datei " + datei.filename().string() + " kann nicht erstellt werden");
  } else if (!an && da) {
    // A false result without an error code means the file was already gone, which is the wanted
    // state.
    if (!fs::remove(datei, ec) && ec)
      throw std::runtime_error("Datei " + datei.filename().string() + " kann nicht gelöscht werden");
  }
}

// The sentence inside the file is not looked at. A failed check reads as not marked.
bool OhneFreibetragMarkiert(const fs::path& ordner, std::string_view stem) {
  std::error_code ec;
  return fs::exists(ordner / OhneFreibetragDateiName(stem), ec);
}

}  // namespace tessra
