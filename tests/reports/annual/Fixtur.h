/*
 * Turns a case's text lines into record files and checks a finished report against the expected
 * text. Eingabe splits a line into its kind and its fields, the setter tables lead from a field
 * name to the record's setter, and Wert converts the text to the type of the matching getter.
 * Records gather in memory and are written once the whole input is read, while employer fields go
 * into the fixture's dg. A test therefore calls Eingabe first, then the report with bericht() as
 * its target, then Vergleiche.
 */
#pragma once
// Golden-file cases of the period reports. A case folder under faelle/ holds
// the records as text (eingabe.txt) and the expected report (varn.doc, kept as
// UTF-8 with LF line ends for reading; compared with the work file after
// decoding its Windows-1252 and CR LF).
//
// eingabe.txt, one record a line, fields "Name=Wert" separated by " | ":
//   PER PersNr=1 | FamName=Huber        employee record, appended to <stem>.PER
//   STO PersNr=4 | Ort=Pöllau           site record (employee layout), appended to <stem>.STO
//   ABR PersNr=1 | Monat=3 | Brutto=2000.00   payroll run, appended to <stem>.ABR
//   DG  Name=Muster GmbH | Ort=Graz     employer heading
// Lines starting with "#" and empty lines are skipped. Amounts with a decimal
// point; flags 1 or 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "tests/hilfen/StoreFixture.h"
#include "platform/Text1252.h"
#include "store/AdresseBearb.h"

namespace tessra::test {

// Derived from the path of this header as the compiler saw it, so the source tree must still be
// reachable there when the tests run.
inline std::filesystem::path Faelle() { return std::filesystem::path(__FILE__).parent_path() / "faelle"; }

// Binary mode keeps CR LF as stored. A file that cannot be opened fails the test but does not stop
// it; the caller goes on with an empty string.
inline std::string DateiText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  EXPECT_TRUE(in.good()) << p;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Declared without a body: a field whose getter returns a type with no specialization below does
// not link, rather than being converted wrongly.
template <class T>
T Wert(const std::string& v);
// std::stoi throws when no number leads the text or it is out of range, but ignores what follows
// the digits: "12x" gives 12.
template <>
inline int32_t Wert<int32_t>(const std::string& v) { return std::stoi(v); }
// Anything but exactly "1" is false, "true" included.
template <>
inline bool Wert<bool>(const std::string& v) { return v == "1"; }
template <>
inline std::string Wert<std::string>(const std::string& v) { return v; }
// Text that is no amount fails the test and continues with a default Dezimal.
template <>
inline Dezimal Wert<Dezimal>(const std::string& v) {
  auto d = Dezimal::AusText(v);
  EXPECT_TRUE(d.has_value()) << v;
  return d.value_or(Dezimal());
}

template <class K>
using Setzer = std::map<std::string, std::function<void(K&, const std::string&)>>;
// One table entry: TESSRA_FELD(P, PLZ) pairs "PLZ" with a call of SetzePLZ. The getter PLZ() is
// named only inside decltype and never runs; decay strips const and reference so that the plain
// type selects the Wert specialization.
#define TESSRA_FELD(K, N) {#N, [](K& s, const std::string& v) { s.Setze##N(Wert<std::decay_t<decltype(s.N())>>(v)); }}

inline const Setzer<PersonalSatz>& PerFelder() {
  using P = PersonalSatz;
  // Built on the first call and shared afterwards. Site records use this table too.
  static const Setzer<P> f = {
      TESSRA_FELD(P, PersNr), TESSRA_FELD(P, SVNr), TESSRA_FELD(P, Vorname), TESSRA_FELD(P, FamName),
      TESSRA_FELD(P, Strasse), TESSRA_FELD(P, PLZ), TESSRA_FELD(P, Ort), TESSRA_FELD(P, Telefon),
      TESSRA_FELD(P, Bank), TESSRA_FELD(P, BankKtoNr), TESSRA_FELD(P, FamStand), TESSRA_FELD(P, SozialeStellung),
      TESSRA_FELD(P, Staat), TESSRA_FELD(P, Beruf), TESSRA_FELD(P, EintrittsDatum), TESSRA_FELD(P, Arbeiter),
      TESSRA_FELD(P, Gehalt), TESSRA_FELD(P, Stundenlohn), TESSRA_FELD(P, UrlaubsAnspruch),
      TESSRA_FELD(P, Bemerkungen), TESSRA_FELD(P, Zulage), TESSRA_FELD(P, Sachbezuege),
      TESSRA_FELD(P, ueberSechzig), TESSRA_FELD(P, DNabgemeldet), TESSRA_FELD(P, SVtraeger), TESSRA_FELD(P, mBSGR),
      TESSRA_FELD(P, gehoertZuStandort), TESSRA_FELD(P, AnzahlKinder), TESSRA_FELD(P, AustrittsDatum),
      TESSRA_FELD(P, Geringf),
  };
  return f;
}

inline const Setzer<AbrechnungsSatz>& AbrFelder() {
  using A = AbrechnungsSatz;
  // A payroll field can be set from a case only if it is listed here; Felder reports other names
  // as unknown.
  static const Setzer<A> f = {
      TESSRA_FELD(A, Monat), TESSRA_FELD(A, Jahr), TESSRA_FELD(A, PersNr), TESSRA_FELD(A, Teilabrechnung),
      TESSRA_FELD(A, Normalstunden), TESSRA_FELD(A, Mehrstunden), TESSRA_FELD(A, Ueberstunden50),
      TESSRA_FELD(A, Ueberstunden75), TESSRA_FELD(A, Ueberstunden100), TESSRA_FELD(A, Ueberstunden200),
      TESSRA_FELD(A, Urlaubstunden), TESSRA_FELD(A, Fehlstunden), TESSRA_FELD(A, Brutto),
      TESSRA_FELD(A, SVBeitragsgrundlage), TESSRA_FELD(A, Sonderzahlung),
      TESSRA_FELD(A, SVBeitragsGrundlageSonderzahlung), TESSRA_FELD(A, BruttoGesamt), TESSRA_FELD(A, SV_AbzGes),
      TESSRA_FELD(A, Freibetr), TESSRA_FELD(A, Bemerkungen), TESSRA_FELD(A, GrundlageLST),
      TESSRA_FELD(A, LohnsteuerBetrag), TESSRA_FELD(A, NettoBetrag), TESSRA_FELD(A, Spesenersatz),
      TESSRA_FELD(A, Vorschuss), TESSRA_FELD(A, Auszahlungsbetrag), TESSRA_FELD(A, Krankensch),
      TESSRA_FELD(A, SachbezuegeAbre), TESSRA_FELD(A, LstFreibetragSZ), TESSRA_FELD(A, SZSVfrei),
      TESSRA_FELD(A, Sueberschreitung), TESSRA_FELD(A, SonstSZ), TESSRA_FELD(A, SonstSZSV),
      TESSRA_FELD(A, SonstSZLST), TESSRA_FELD(A, SVFreibetrag), TESSRA_FELD(A, LstGesamt), TESSRA_FELD(A, LstSZ),
      TESSRA_FELD(A, GrundlLstSZ), TESSRA_FELD(A, SV_DN_Gesamt), TESSRA_FELD(A, SV_DN_SZ_Gesamt),
      TESSRA_FELD(A, NormArbeitszeit), TESSRA_FELD(A, KommPlus), TESSRA_FELD(A, ueberSechzig),
      TESSRA_FELD(A, gehoertZuStandort), TESSRA_FELD(A, Kostenstelle), TESSRA_FELD(A, ueberMaxSVBeitrGrdlSZ),
      TESSRA_FELD(A, BMVGbetrag), TESSRA_FELD(A, AuslandsTaet), TESSRA_FELD(A, DbDzKommStFreierBetrag),
      TESSRA_FELD(A, ServiceEntgelt_eCard), TESSRA_FELD(A, Zukunftssicherung), TESSRA_FELD(A, AuslPensDG),
      TESSRA_FELD(A, ZeitKontoStd), TESSRA_FELD(A, UrlaubsKontoTage), TESSRA_FELD(A, Exekution),
      TESSRA_FELD(A, FABObetrag),
  };
  return f;
}
#undef TESSRA_FELD

// Strips blanks at both ends, but a carriage return only at the end; tabs stay.
inline std::string Ohne(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

// "Name=Wert | Name=Wert" as pairs.
inline std::vector<std::pair<std::string, std::string>> Paare(const std::string& rest) {
  std::vector<std::pair<std::string, std::string>> p;
  size_t a = 0;
  // For "PersNr=1 | Ort=Graz" (19 characters) the first piece ends at 8, the next starts at 11 and
  // ends at 19, and 22 ends the loop. Empty text makes one pass whose piece has no '=' and is
  // dropped.
  while (a <= rest.size()) {
    size_t e = rest.find(" | ", a);
    if (e == std::string::npos) e = rest.size();
    std::string paar = rest.substr(a, e - a);
    size_t g = paar.find('=');
    // Only the name is trimmed; blanks around the value belong to it. The first '=' separates, so
    // a value may contain further ones.
    if (g != std::string::npos) p.emplace_back(Ohne(paar.substr(0, g)), paar.substr(g + 1));
    a = e + 3;
  }
  return p;
}

// Setters run in the order of the line. An unknown name fails the test, yet the remaining fields
// are still set.
template <class K>
void Felder(K& satz, const Setzer<K>& setzer, const std::string& rest) {
  for (const auto& [name, wert] : Paare(rest)) {
    auto it = setzer.find(name);
    if (it == setzer.end()) ADD_FAILURE() << "unbekanntes Feld " << name;
    else it->second(satz, wert);
  }
}

// The map holds pointers into the caller's heading, so the assignment at the end changes dg
// itself.
inline void DGFeld(DienstgeberKopf& dg, const std::string& name, const std::string& wert) {
  std::map<std::string, std::string*> f = {
      {"Anrede", &dg.Anrede},           {"Name", &dg.Name},
      {"Strasse", &dg.Strasse},         {"PLZ", &dg.PLZ},
      {"Ort", &dg.Ort},                 {"SteuerNr", &dg.SteuerNr},
      {"Telefon", &dg.Telefon},         {"FinanzamtNr", &dg.FinanzamtNr},
      {"FinanzamtNr2", &dg.FinanzamtNr2}, {"DVRNr2", &dg.DVRNr2},
      {"GemeindeKz2", &dg.GemeindeKz2}, {"UebermittlerStNr", &dg.UebermittlerStNr}};
  if (!f.count(name)) ADD_FAILURE() << "unbekanntes Feld " << name;
  else *f[name] = wert;
}

// The records of a case in the test's folder.
class BerichtFall : public StoreTest {
 protected:
  void Eingabe(const std::string& fall) {
    std::istringstream in(DateiText(Faelle() / fall / "eingabe.txt"));
    std::vector<PersonalSatz> per, sto;
    std::vector<AbrechnungsSatz> abr;
    std::string zeile;
    while (std::getline(in, zeile)) {
      if (zeile.empty() || zeile[0] == '#') continue;
      // The first blank ends the kind. In "DG  Name=Muster GmbH" the second blank stays in front
      // of the name, where Paare trims it away. A line without a blank is all kind and has no
      // fields.
      size_t leer = zeile.find(' ');
      std::string art = zeile.substr(0, leer), rest = leer == std::string::npos ? "" : zeile.substr(leer + 1);
      if (art == "PER") {
        per.emplace_back();
        Felder(per.back(), PerFelder(), rest);
      } else if (art == "STO") {
        sto.emplace_back();
        Felder(sto.back(), PerFelder(), rest);
      } else if (art == "ABR") {
        abr.push_back(AbrechnungsSatz::Neu());
        // Set before the fields are applied, so a Jahr in the line replaces this default.
        abr.back().SetzeJahr(2022);
        Felder(abr.back(), AbrFelder(), rest);
      } else if (art == "DG") {
        // Several DG lines add to the same heading; a name given again overwrites the earlier
        // value.
        for (const auto& [name, wert] : Paare(rest)) DGFeld(dg, name, wert);
      } else {
        ADD_FAILURE() << "unbekannte Zeile " << zeile;
      }
    }
    // PER and ABR are passed on even when the case has no such lines, STO only when it has at
    // least one.
    Schreibe("PER", per);
    Schreibe("ABR", abr);
    if (!sto.empty()) Schreibe("STO", sto);
  }
  // The work file written by the report, decoded, against the expected file.
  void Vergleiche(const std::string& fall, const std::string& erwartet = "varn.doc") {
    // Each LF of the expected text gets a CR in front, "x\n" becoming "x\r\n". The expected file
    // must therefore hold bare LF: a stored CR LF would turn into CR CR LF and never match.
    std::string soll = DateiText(Faelle() / fall / erwartet), sollCrLf;
    for (char c : soll) {
      if (c == '\n') sollCrLf += '\r';
      sollCrLf += c;
    }
    EXPECT_EQ(Aus1252(DateiText(bericht())), sollCrLf) << fall << "/" << erwartet;
  }
  // One fixed name per test folder, so a second report in the same test takes the place of the
  // first.
  std::filesystem::path bericht() const { return dir / "varn.doc"; }

  // Starts afresh for each test, since GoogleTest builds a new fixture object every time.
  DienstgeberKopf dg;
};

}  // namespace tessra::test
