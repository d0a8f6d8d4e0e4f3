#pragma once
// Shared set-up of the payroll tests: an employee's fields, a scripted user
// and a year's history.
#include <deque>
#include <string>
#include <vector>

#include "payroll/Abrechnung.h"
#include "payroll/Ausgabewerte.h"

namespace tessra::test {

inline Dezimal D(const char* text) { return *ZahlAusText(text); }

// The edition a test calculates by (the program passes its running edition).
inline int& TestJahr() {
  static int jahr = 2023;
  return jahr;
}
inline void SetzeAusgabeJahr(int jahr) { TestJahr() = jahr; }
inline const Ausgabewerte& TestAusgabe() { return AusgabewerteFuer(TestJahr()); }

struct SkriptRueckfragen : Rueckfragen {
  std::vector<std::string> meldungen, fragen;
  std::deque<bool> antworten;  // answers in order; No when none is left
  void Meldung(const std::string& t) override { meldungen.push_back(t); }
  bool Frage(const std::string& t) override {
    fragen.push_back(t);
    if (antworten.empty()) return false;
    bool a = antworten.front();
    antworten.pop_front();
    return a;
  }
};

// A salaried employee of group B002 (old group "D1"), 30 days, automatic
// reduction and wage tax, levy ticks as for a new employee.
inline Formularfelder Angestellter(const char* gehalt, int monat, int jahr) {
  Formularfelder f;
  f.SetzeHaken("AngestellterCheckBox", true);
  f.SetzeText("GehaltEdit", gehalt);
  f.SetzeText("mBSGRedit", "B002");
  f.SetzeText("mERGBedit", "");
  f.SetzeText("BeitragsgruppeComboBox", "D1");
  f.SetzeText("TageMaxSV", "30");
  f.SetzeText("MonatComboBox", std::to_string(monat));
  f.SetzeText("JahrComboBox", std::to_string(jahr));
  f.SetzeText("PersNrEdit", "1");
  f.SetzeText("AbrechngComboBox", "0");
  for (const char* n : {"beitrGrundlVorAltZeilzEdit", "SA_SZ_AltersteilzeitEdit", "BE_BeitragspflEinmalzahlungEdit",
                        "FABObetragEdit", "GrundlageLSTEdit", "GrundlLstSZ", "LstSZ", "LstFreibetragSZ",
                        "SummeLstFreibetrSZEdit", "AMPFG_RueckVerrBetragEdit", "AMPFG_RueckVerrBetrag_SZEdit"})
    f.SetzeText(n, "0");
  for (const char* n : {"AMPFGautoCheckBox", "LstBerechnen", "BMVGberechnenCheckBox", "KU", "WF", "IE"})
    f.SetzeHaken(n, true);
  return f;
}

// Runs of months 1..bis with the same gross pay and nothing else.
inline void Monate(HistorieImSpeicher& h, int jahr, int von, int bis, const char* brutto) {
  for (int m = von; m <= bis; ++m) {
    FruehererLauf l;
    l.Monat = m;
    l.Brutto = D(brutto);
    h.Hinzufuegen(1, jahr, l);
  }
}

struct Rechnung {
  Formularfelder f;
  HistorieImSpeicher historie;
  SkriptRueckfragen fragen;
  Lohnabrechnung abrechnung{TestAusgabe(), f, historie, fragen};
  explicit Rechnung(Formularfelder felder) : f(std::move(felder)) {}
  Rechenergebnis Berechnen() { return abrechnung.AbrechnungBerechnen(); }
  const std::string& operator[](const char* feld) const { return f.Text(feld); }
};

}  // namespace tessra::test
