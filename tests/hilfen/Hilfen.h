#pragma once
// Shared set-up of the payroll tests: a scripted user
// and a year's history.
#include <deque>
#include <string>
#include <vector>

#include "payroll/fach/Abrechnung.h"
#include "payroll/fach/Ausgabewerte.h"
#include "store/Eingabe.h"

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
