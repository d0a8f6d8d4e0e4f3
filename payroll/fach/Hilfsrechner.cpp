/*
 * Computes payroll side amounts from the caller's values, and stores a divisor text in a small
 * file. Where a calculation has several steps, intermediate results are mostly rounded before the
 * next step uses them. A zero divisor or day count yields zero or an empty optional instead of a
 * division.
 */
#include "payroll/fach/Hilfsrechner.h"

#include <iterator>

#include "payroll/fach/Bruch.h"
#include "payroll/fach/Lohnsteuer.h"
#include "store/FmxUtils.h"

namespace tessra {

Dezimal TeilGehalt(Dezimal monatsgehalt, Dezimal tage, Dezimal tageMonat) {
  if (tageMonat.IstNull()) return Dezimal();
  return Runde(Bruch(monatsgehalt) * tage / tageMonat);
}

Dezimal SonderzahlungFuerMonate(Dezimal anzahlMonate, Dezimal basis) {
  return Runde(Bruch(anzahlMonate) * basis / 12);
}

std::optional<UrlaubsAbfindungErgebnis> UrlaubsAbfindungBerechnen(const UrlaubsAbfindungEingaben& e) {
  if (e.tageJahr.IstNull() || e.teiler < 1 || e.teiler > 31) return std::nullopt;
  UrlaubsAbfindungErgebnis r;
  // From here each step uses the rounded result before it: 25 days / 365 * 73 gives 5, and 2 used
  // leave a rest of 3.
  r.aliquot = Runde(Bruch(e.anspruch) / e.tageJahr * e.kalenderTage);
  r.rest = Runde(Bruch(r.aliquot) - e.verbraucht);
  r.lfd = Runde(Bruch(r.rest) * (Bruch(e.monatsentgelt) / e.teiler));
  r.sz = Runde(Bruch(r.rest) * (Bruch(e.sonderzahlungen) / 12 / e.teiler));
  r.gesamt = r.lfd + r.sz;
  // One negative part clears all three amounts, but aliquot and rest keep their values.
  if (r.lfd < Dezimal() || r.sz < Dezimal()) r.lfd = r.sz = r.gesamt = Dezimal();
  return r;
}

int UrlaubsersatzKalendertage(Dezimal resttage, int teiler) {
  const int64_t tage = resttage > Dezimal() ? resttage.Ganzzahl() : 0;
  // Only full weeks add rest days: 13 days with teiler 26 give 13 + 2 = 15, 12 days with teiler 22
  // give 12 + 4 = 16.
  const int64_t ruhetage = teiler >= 24 ? tage / 6 : 2 * (tage / 5);
  return static_cast<int>(tage + ruhetage);
}

// A third less a sixth: 600 gives 200 - 100 = 100.
Dezimal J6Reduktion(Dezimal lfdAnteil) { return Runde(Bruch(lfdAnteil) / 3 - Bruch(lfdAnteil) / 6); }

std::optional<int> KalenderTageBisMonatsende(int monat) {
  static constexpr int tage[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  if (monat < 1 || monat > 12) return std::nullopt;
  return tage[monat - 1];
}

// 77 hours count as 10 days, so a claim of 25 with 77 hours left gives 15 used.
Dezimal VerbrauchterUrlaub(Dezimal anspruch, Dezimal restUrlaubStunden) {
  return Runde(Bruch(anspruch) - Bruch(restUrlaubStunden) * 10 / 77);
}

std::filesystem::path TeilerDatei(const std::filesystem::path& ordner, const std::string& stem) {
  std::string name = stem + "UrlErsatzTage.dat";
  // The limit covers stem and suffix together, so a stem over 13 bytes shortens the suffix.
  if (name.size() > 30) name.resize(30);
  return ordner / name;
}

std::optional<std::string> TeilerLesen(const std::filesystem::path& datei) {
  std::string inhalt;
  if (DateiSicherLesen(datei, inhalt) != Lesestand::Gelesen || inhalt.empty()) return std::nullopt;
  // Without a semicolon find returns npos and the whole content comes back.
  return inhalt.substr(0, inhalt.find(';'));
}

bool TeilerSchreiben(const std::filesystem::path& datei, const std::string& ziffern) {
  return DateiSicherErsetzen(datei, ziffern);
}

std::optional<TagesLohnsteuerErgebnis> TagesLohnsteuerBerechnen(const Ausgabewerte& ausgabe, Dezimal grundlage,
                                                                Dezimal tage, bool alleinverdiener, int kinder) {
  if (tage <= Dezimal()) return std::nullopt;
  TagesLohnsteuerErgebnis r;
  r.tageslohn = Runde(Bruch(grundlage) / tage);
  // The tariff is applied to a 30-day month: 1000 over 10 days is 100 a day, taxed as 3000, and
  // 10/30 of that tax is kept.
  const Bruch monatsSteuer = LohnsteuerTarif(ausgabe, r.tageslohn * Dezimal(30), alleinverdiener, kinder);
  r.steuer = Runde(monatsSteuer / 30 * tage);
  return r;
}

std::optional<JahressechstelErgebnis> JahressechstelNachTagen(const JahressechstelEingaben& e) {
  JahressechstelErgebnis r;
  r.tage = 30 * e.volleMonate + e.tageErsterMonat + e.tageLetzterMonat;
  if (r.tage <= 0) return std::nullopt;
  // 4 full months plus 30 and 15 days make 165 days; 16500 / 165 * 60 gives 6000 before the
  // reduction is added.
  r.jahressechstel = Runde(Bruch(e.gesamtBrutto) / r.tage * 60 + e.reduktion);
  const std::string j6 = r.jahressechstel.Text(2);
  r.berechnung = "Berechnung: (" + e.bruttoText + " / (" + e.monateText + " * 30 + " + e.ersterText + " + " +
                 e.letzterText + ") * 60) ";
  r.berechnung += e.reduktion.IstNull() ? "= " + j6 : "+ " + e.reduktionText + " = " + j6;
  const Dezimal differenz = r.jahressechstel - e.sonderzahlungen;
  // Payments of 6500 against 6000 give -500, which ueberJ6 keeps with its sign.
  r.aufrollung = differenz < Dezimal();
  r.ueberJ6 = r.aufrollung ? differenz : Dezimal();
  return r;
}

Dezimal GesamtBruttoFuerJ6(Dezimal lfdBezuegeBisher, Dezimal reduktion) {
  return Runde(Bruch(lfdBezuegeBisher) - Bruch(reduktion) * 6);
}

// Leaves out two months without going below zero: month 6 gives 4, month 1 gives 0.
int VolleMonateBis(int monat) { return monat < 2 ? 0 : monat - 2; }

Dezimal MVZuschlag(Dezimal bmvgBetrag) { return Runde(Bruch(bmvgBetrag) * 25 / 1000); }

// Half the hourly rate for each hour: 20 with 3 hours gives 30.
Dezimal NachtZuschlagAnteil(Dezimal stundensatz, Dezimal ueberstunden100) {
  return Runde(Bruch(stundensatz) * ueberstunden100 / 2);
}

}  // namespace tessra
