/*
 * Finds the employees without a payroll run in a period, lists them in the work file and puts the
 * finding into a sentence for the user. One pass collects the personnel numbers that have a run;
 * the employees are then held against that set and their employment dates. The dialog function
 * turns the result into questions and messages and tells its caller whether to go on. The two
 * entry points at the end cut the period to one month, run this check and then write the report.
 */
#include "reports/monthly/ListeOhneAbrechnung.h"

#include <unordered_set>

#include "reports/monthly/Lohnabrechnung.h"
#include "reports/monthly/Ueberweisungsliste.h"
#include "store/Beschaeftigung.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

// Whether a month of the period lies within the employment of "Ein-/Austritt"; a text without a
// readable date says nothing, so every month counts.
bool ImZeitraumBeschaeftigt(const std::string& einAustritt, int von, int bis, int jahr) {
  const auto z = BeschaeftigungszeitLesen(einAustritt);
  if (!z) return true;
  for (int m = von; m <= bis; ++m) {
    // Day 31 serves as the upper bound in short months too, since it is only compared. An entry on
    // 15 March makes March count, while an exit on 28 February lies before 1 March and does not.
    const Kalendertag erster{jahr, m, 1}, letzter{jahr, m, 31};
    // A missing date leaves that side open, and one day of employment within the month is enough.
    if ((!z->eintritt || *z->eintritt <= letzter) && (!z->austritt || *z->austritt >= erster)) return true;
  }
  return false;
}

}  // namespace

OhneAbrechnungErgebnis ListeOhneAbrechnung(const MonatsberichtAuftrag& a, int modus) {
  OhneAbrechnungErgebnis e;
  std::string zeitraum = std::to_string(a.von);
  if (a.bis != a.von) zeitraum.append("-").append(std::to_string(a.bis));
  zeitraum.append("/").append(std::to_string(a.jahr));
  std::string text = modus == 0 ? "HINWEIS: Für die Dienstnehmer mit Personal Nr.: " : "Für die Dienstnehmer mit Personal Nr.: ";
  Berichtstext t(a.berichtDatei);
  t.Zeile("Für folgende nicht abgemeldete Dienstnehmer wurde im Zeitraum " + zeitraum + " keine Abrechnung erfasst!");
  t.Zeile();
  t.Zeile("Personal-Nr. Name                           Ein-/Austrittsdatum");
  t.Zeile(Strich('-', 94));
  // One pass: who has a run (main or partial) in the period.
  std::unordered_set<int32_t> mitLauf;
  // Unlike Zeitraum, this passes no kostNr: the question is whether a run exists at all.
  Auswahl imZeitraum = ZeitraumAuswahl(a.von, a.bis, a.jahr);
  BerichtErgebnis lesen;
  Berichtseingang ein = BerichtsdatenLesen(
      a, [&](const uint8_t* s) { if (imZeitraum.lauf(s)) mitLauf.insert(I32An(s, AbrechnungsSatz::PersNr_Offset)); },
      lesen);
  for (const PersonalSatz& p : ein.personal) {
    if (a.persNr == 0 && p.DNabgemeldet()) continue;
    if (mitLauf.count(p.PersNr())) continue;
    // Before the entry and after the exit no run is due.
    if (!ImZeitraumBeschaeftigt(p.EintrittsDatum(), a.von, a.bis, a.jahr)) continue;
    e.fehlende.push_back(p.PersNr());
    text += std::to_string(p.PersNr()) + ", ";
    t.Zeile(Ganz(p.PersNr(), 12) + " " + Feld(p.FamName(), 30) + " " + p.EintrittsDatum());
  }
  text += " wurde im Zeitraum " + zeitraum + " keine Abrechnung erfasst!";
  t.Abschliessen(lesen);
  e.meldungen = std::move(lesen.meldungen);
  // A list that was not written is reported as Belegt, even when missing employees were found, so
  // the dialog does not offer to show it.
  if (!lesen.geschrieben) ein.belegt = true;
  if (ein.belegt) {
    e.stand = OhneAbrechnungErgebnis::Stand::Belegt;
  } else if (!e.fehlende.empty()) {
    e.stand = OhneAbrechnungErgebnis::Stand::Fehlend;
    e.satz = text;
    e.frage = text + " DETAILS ANZEIGEN ?";
  }
  return e;
}

bool ListeOhneAbrechnungPruefen(const MonatsberichtAuftrag& a, int modus, const OhneAbrechnungDialog& d) {
  OhneAbrechnungErgebnis e = ListeOhneAbrechnung(a, modus);
  for (const std::string& m : e.meldungen) d.meldung(m);
  switch (e.stand) {
    case OhneAbrechnungErgebnis::Stand::Belegt:
      return false;
    case OhneAbrechnungErgebnis::Stand::Fehlend:
      if (d.frage(e.frage)) {
        d.listeZeigen();
        // With modus 0 a report follows into the same work file, so the viewer is closed before it
        // starts. With modus 1 the list may stay open.
        if (modus != 1) {
          d.meldung(MELDUNG_LISTE_SCHLIESSEN);
          d.listeSchliessen();
        }
      }
      // Missing employees do not hold up the report: the answer is true whether or not the user
      // wanted the details.
      return true;
    case OhneAbrechnungErgebnis::Stand::AlleErfasst:
      if (modus == 1) d.meldung(MELDUNG_ALLE_ERFASST);
      return true;
  }
  return true;
}

namespace {

// The order is a copy, so the shortened period reaches both check and report but not the caller. A
// report that calls AufEinenMonat itself then finds nothing left to cut and does not repeat the
// message.
BerichtErgebnis MitVorpruefung(MonatsberichtAuftrag a, const char* kuerzung, const OhneAbrechnungDialog& d,
                               const std::function<BerichtErgebnis(const MonatsberichtAuftrag&)>& bericht) {
  if (AufEinenMonat(a)) d.meldung(kuerzung);
  if (!ListeOhneAbrechnungPruefen(a, 0, d)) {
    return BerichtErgebnis{};  // nothing written
  }
  return bericht(a);
}

}  // namespace

BerichtErgebnis LohnabrechnungMitVorpruefung(MonatsberichtAuftrag a, const OhneAbrechnungDialog& d) {
  return MitVorpruefung(a, MELDUNG_LOHNZETTEL_EIN_MONAT, d, BerichtLohnabrechnung);
}

BerichtErgebnis UeberweisungslisteMitVorpruefung(MonatsberichtAuftrag a, int modus, const OhneAbrechnungDialog& d) {
  // This modus belongs to the transfer list and goes to the report alone; the pre-check before it
  // runs with 0.
  return MitVorpruefung(a, MELDUNG_EIN_ABRECHNUNGSMONAT, d,
                        [modus](const MonatsberichtAuftrag& b) { return BerichtUeberweisungsliste(b, modus); });
}

}  // namespace tessra
