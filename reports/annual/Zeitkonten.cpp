/*
 * Builds two hour reports with one page per employee: the hours worked in a period, and the
 * running holiday and time balances of one year. Both work in two steps. While the records are
 * read, a callback gathers run data under the personnel number; afterwards the personnel records
 * are walked and each page takes its data from that map. The callbacks must therefore be set
 * before the read, and the map is complete only after it. If the read fails, no page is written,
 * but the report is still closed.
 */
#include "reports/annual/Zeitkonten.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace tessra {

BerichtErgebnis DNZeitenDrucken(const DNZeitenOptionen& o) {
  BerichtErgebnis erg;
  Berichtstext t(o.berichtDatei);
  // Of each run only its line is kept: month, mark and the eight hours.
  struct Zeile {
    int32_t monat;
    bool teil;
    std::array<Dezimal, 8> werte;
  };
  std::unordered_map<int32_t, std::vector<Zeile>> jeDN;
  Auswahl auswahl = ZeitraumAuswahl(o.monatVon, o.monatBis, o.jahr);
  auswahl.jeLauf = [&](const Lauf& a) {
    // Runs are appended in reading order and not merged, so two runs of one month give two lines.
    // The order of the eight values must match the column heading, since they are printed by
    // index.
    jeDN[a.PersNr].push_back({a.Monat, a.Teilabrechnung > 0,
                              {a.Normalstunden, a.Mehrstunden, a.Ueberstunden50, a.Ueberstunden75, a.Ueberstunden100,
                               a.Ueberstunden200, a.Urlaubstunden, a.Fehlstunden}});
  };
  Bestand b = BestandLesen(o.stem, "PER", o.ext, auswahl, erg);
  if (b.ok) {
    const std::vector<Zeile> keine;
    const std::string kurz = Kurzname(o.stem);
    bool erster = true;
    for (const PersonalSatz& p : b.personal) {
      if (!erster) t.Seitenvorschub();
      erster = false;
      t.Zeile("DIENSTNEHMER-ZEITEN von " + kurz);
      t.Zeile("DN: " + p.FamName() + " " + p.Vorname() + ", " + p.Ort());
      t.Zeile("SV-Nr: " + p.SVNr() + " Beschäftigtengruppe: " + p.mBSGR());
      t.Zeile("Für den Zeitraum von: " + Ganz(o.monatVon, 2) + " bis " + Ganz(o.monatBis, 2) + " " + Ganz(o.jahr, 4));
      t.Zeile(Strich('-', 101));
      t.Zeile("Monat   Normalstd     MehrStd  UeberStd50  UeberStd75 UeberStd100 UeberStd200   UrlaubStd     FehlStd");
      t.Zeile(Strich('-', 101));
      std::array<Dezimal, 8> summe{};
      auto it = jeDN.find(p.PersNr());
      // An employee without runs still gets a page: the empty list prints no lines and the totals
      // stay zero. Both branches are lvalues, so nothing is copied.
      for (const Zeile& a : it == jeDN.end() ? keine : it->second) {
        std::string z = Ganz(a.monat, 4) + (a.teil ? "*" : " ");
        for (size_t k = 0; k < a.werte.size(); ++k) {
          ZahlAnhaengen(z, a.werte[k], 12, 2);
          summe[k] += a.werte[k];
        }
        t.Zeile(z);
      }
      t.Zeile(Strich('-', 101));
      // Five blanks stand for the four-digit month and its mark, so the totals fall under their
      // columns: 5 + 8 * 12 = 101, the width of the rules.
      std::string z = Strich(' ', 5);
      for (Dezimal s : summe) z += Zahl(s, 12, 2);
      t.Zeile(z);
      t.Zeile(Strich('=', 101));
      t.Zeile("*) Teilabrechnung");
    }
  }
  t.Abschliessen(erg);
  return erg;
}

BerichtErgebnis UrlaubZeitkontoDrucken(const UrlaubZeitkontoOptionen& o) {
  BerichtErgebnis erg;
  Berichtstext t(o.berichtDatei);
  // Per employee the balances as the runs are read, and the account year's lines.
  struct Zeile {
    int32_t monat;
    bool teil;
    Dezimal urlaub, zeit;
  };
  struct Konto {
    Dezimal urlaubAnfang, zeitAnfang, urlaubEnde, zeitEnde;
    std::vector<Zeile> zeilen;
  };
  std::unordered_map<int32_t, Konto> jeDN;
  Auswahl w;
  // Runs after the account year count nowhere.
  w.lauf = [&](const uint8_t* s) {
    return I32An(s, AbrechnungsSatz::Jahr_Offset) <= o.jahr &&
           (o.persNr == 0 || I32An(s, AbrechnungsSatz::PersNr_Offset) == o.persNr);
  };
  w.jeLauf = [&](const Lauf& a) {
    Konto& k = jeDN[a.PersNr];
    if (a.Jahr < o.jahr) {
      k.urlaubAnfang += a.UrlaubsKontoTage;
      k.zeitAnfang += a.ZeitKontoStd;
    }
    // The closing balance takes earlier years as well as the account year. With 10 days from 2021
    // and -3 in 2022, an account for 2022 opens at 10 and closes at 7.
    k.urlaubEnde += a.UrlaubsKontoTage;
    k.zeitEnde += a.ZeitKontoStd;
    if (a.Jahr == o.jahr && a.Monat >= 1 && a.Monat <= 12)
      k.zeilen.push_back({a.Monat, a.Teilabrechnung > 0, a.UrlaubsKontoTage, a.ZeitKontoStd});
  };
  Bestand b = BestandLesen(o.stem, "PER", o.ext, w, erg);
  if (b.ok) {
    const Konto keines;
    const std::string kurz = Kurzname(o.stem);
    bool erster = true;
    for (const PersonalSatz& p : b.personal) {
      // Skipping comes before the page break, so a single chosen employee starts on the first
      // page.
      if (o.persNr != 0 && p.PersNr() != o.persNr) continue;
      if (!erster) t.Seitenvorschub();
      erster = false;
      t.Zeile("URLAUBS- UND ZEITKONTO von " + kurz);
      t.Zeile("DN: " + p.FamName() + " " + p.Vorname());
      t.Zeile("    " + p.Ort());
      t.Zeile("SV-Nr: " + p.SVNr() + " Beschäftigtengruppe: " + p.mBSGR());
      t.Zeile("Für den Zeitraum von: 1 bis 12 " + Ganz(o.jahr, 4));
      t.Zeile(Strich('-', 55));
      t.Zeile("Monat                  Urlaub               Zeitkonto");
      t.Zeile(Strich('-', 55));
      auto it = jeDN.find(p.PersNr());
      const Konto& k = it == jeDN.end() ? keines : it->second;
      t.Zeile("    Anfangsstand:" + Zahl(k.urlaubAnfang, 12, 2) + Zahl(k.zeitAnfang, 24, 2));
      t.Zeile(Strich('-', 55));
      for (const Zeile& a : k.zeilen)
        t.Zeile(Ganz(a.monat, 4) + (a.teil ? "*" : " ") + Zahl(a.urlaub, 24, 2) + Zahl(a.zeit, 24, 2));
      t.Zeile(Strich('-', 55));
      t.Zeile("    Gesamt:      " + Zahl(k.urlaubEnde, 12, 2) + Zahl(k.zeitEnde, 24, 2));
      t.Zeile(Strich('=', 56));
      t.Zeile("*) Teilabrechnung");
    }
  }
  t.Abschliessen(erg);
  return erg;
}

}  // namespace tessra
