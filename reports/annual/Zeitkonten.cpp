#include "reports/annual/Zeitkonten.h"

#include <array>

namespace tessra {

namespace {

std::string Marke(const Lauf& a) { return a.Teilabrechnung > 0 ? "*" : " "; }

}  // namespace

BerichtErgebnis DNZeitenDrucken(const DNZeitenOptionen& o) {
  BerichtErgebnis erg;
  Berichtstext t(o.berichtDatei);
  Bestand b = BestandLesen(o.stem, "PER", o.ext, ZeitraumAuswahl(o.monatVon, o.monatBis, o.jahr), erg);
  if (b.ok) {
    LaeufeJeDN jeDN(b);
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
      for (const Lauf* a : jeDN.Von(p.PersNr())) {
        const std::array<Dezimal, 8> werte = {a->Normalstunden,  a->Mehrstunden,     a->Ueberstunden50,
                                              a->Ueberstunden75, a->Ueberstunden100, a->Ueberstunden200,
                                              a->Urlaubstunden,  a->Fehlstunden};
        std::string z = Ganz(a->Monat, 4) + Marke(*a);
        for (size_t k = 0; k < werte.size(); ++k) {
          ZahlAnhaengen(z, werte[k], 12, 2);
          summe[k] += werte[k];
        }
        t.Zeile(z);
      }
      t.Zeile(Strich('-', 101));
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
  Auswahl w;
  // Runs after the account year count nowhere.
  w.lauf = [&](const uint8_t* s) {
    return I32An(s, AbrechnungsSatz::Jahr_Offset) <= o.jahr &&
           (o.persNr == 0 || I32An(s, AbrechnungsSatz::PersNr_Offset) == o.persNr);
  };
  Bestand b = BestandLesen(o.stem, "PER", o.ext, w, erg);
  if (b.ok) {
    LaeufeJeDN jeDN(b);
    const std::string kurz = Kurzname(o.stem);
    bool erster = true;
    for (const PersonalSatz& p : b.personal) {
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
      Dezimal urlaubAnfang, zeitAnfang, urlaubEnde, zeitEnde;
      const std::vector<const Lauf*>& laeufe = jeDN.Von(p.PersNr());
      for (const Lauf* l : laeufe) {
        const Lauf& a = *l;
        if (a.Jahr < o.jahr) {
          urlaubAnfang += a.UrlaubsKontoTage;
          zeitAnfang += a.ZeitKontoStd;
        }
        urlaubEnde += a.UrlaubsKontoTage;
        zeitEnde += a.ZeitKontoStd;
      }
      t.Zeile("    Anfangsstand:" + Zahl(urlaubAnfang, 12, 2) + Zahl(zeitAnfang, 24, 2));
      t.Zeile(Strich('-', 55));
      for (const Lauf* l : laeufe) {
        const Lauf& a = *l;
        if (a.Jahr != o.jahr || a.Monat < 1 || a.Monat > 12) continue;
        t.Zeile(Ganz(a.Monat, 4) + Marke(a) + Zahl(a.UrlaubsKontoTage, 24, 2) + Zahl(a.ZeitKontoStd, 24, 2));
      }
      t.Zeile(Strich('-', 55));
      t.Zeile("    Gesamt:      " + Zahl(urlaubEnde, 12, 2) + Zahl(zeitEnde, 24, 2));
      t.Zeile(Strich('=', 56));
      t.Zeile("*) Teilabrechnung");
    }
  }
  t.Abschliessen(erg);
  return erg;
}

}  // namespace tessra
