#include "reports/annual/KommStErklaerung.h"

#include <array>
#include <unordered_map>

#include "reports/annual/KommStXML.h"
#include "reports/annual/Lohnsummen.h"
#include "reports/annual/LstDbDzKommSt.h"
#include "store/Satzdatei.h"
#include "store/StandorteUnit.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

const std::array<const char*, 12> MONATE = {"Jänner    ", "Februar   ", "März      ", "April     ",
                                            "Mai       ", "Juni      ", "Juli      ", "August    ",
                                            "September ", "Oktober   ", "November  ", "Dezember  "};

const std::string BMF = "https://www.bmf.gv.at";
const std::string STATISTIK = "https://www.statistik.at";
const std::string FINANZONLINE = "https://finanzonline.bmf.gv.at";

// The declared municipality: the site's, or the employer's.
struct Anschrift {
  std::string strasse, plz, ort, kommStNr, geschaeftsfuehrer, beschaeftigte, gemeindeKz;
};

Anschrift AnschriftLesen(const KommStOptionen& o, BerichtErgebnis& erg) {
  Anschrift a{o.dg.Strasse, o.dg.PLZ, o.dg.Ort, "", "", "", o.dg.GemeindeKz2};
  if (o.standort == 0) return a;
  StandortSatz s;
  if (StandortLesen(o.stem, "STO", o.standort, s)) {
    return {s.StandortStrasse(), std::to_string(s.StandortPLZ()), s.StandortOrt(), s.KommunalsteuerNr(),
            s.Geschaeftsfuehrer(), std::to_string(s.AnzahlBeschaeftigte()), s.Gemeindekennzahl()};
  }
  erg.meldungen.push_back("Für den Standort Nr. \"" + std::to_string(o.standort) +
                          "\" existieren keine Standort-Daten, daher wird der Bericht mit der Adresse der "
                          "Dienstgeberdaten erstellt!");
  a.gemeindeKz.clear();
  return a;
}

const std::string LEER33 = std::string(33, ' ') + "|";

void Kopf(Berichtstext& t, const KommStOptionen& o, const Anschrift& a) {
  if (!o.dga) {
    t.Zeile("KOMMUNALSTEUER-ERKLÄRUNG");
    t.Zeile("für das Jahr " + std::to_string(o.jahr));
    t.Zeile();
    t.Zeile("Aktuelle Formulare zur Kommunalsteuererklärung sind unter");
    t.Zeile(BMF + " verfügbar.");
    t.Zeile("Die Gemeindekennziffer kann unter " + STATISTIK);
    t.Zeile("abgefragt werden.");
    t.Zeile("Die Erklärung kann elektronisch übermittelt werden unter:");
    t.Zeile(FINANZONLINE + " ");
    t.Zeile(" ");
    t.Zeile();
  } else {
    const std::string frei27(27, ' ');
    t.Zeile("KOMMUNALSTEUER-ERKLÄRUNG       DIENSTGEBERABGABE-ERKLÄRUNG");
    t.Zeile();
    t.Zeile("Raum für Eintragungen:           |Eingangsvermerk:           Aktuelle Formulare zur "
            "Kommunalsteuererklärung sind unter");
    t.Zeile(LEER33 + frei27 + BMF + " verfügbar.");
    t.Zeile(LEER33 + frei27 + "Die Gemeindekennziffer kann unter " + STATISTIK);
    t.Zeile(LEER33 + frei27 + "abgefragt werden.");
    t.Zeile(Strich('_', 33) + "|" + Strich('_', 23) + "    Die Erklärung kann elektronisch übermittelt werden unter:");
    t.Zeile(LEER33 + "Datum:" + std::string(21, ' ') + FINANZONLINE);
    t.Zeile(LEER33 + "DVR: " + o.dg.DVRNr2);
    t.Zeile(LEER33 + "Kontonr: " + a.kommStNr);
    t.Zeile(LEER33 + "Monat/Jahr:      " + Ganz(o.jahr, 4));
    t.Zeile(std::string(61, ' ') + "HINWEIS! Dienstgeberabgabe für geringfügig Beschäftigte Grenzwert = " +
            Zahl(GeringfuegigeGrenzwert(o.ausgabeJahr), 12, 2) +
            " EUR");
  }
  t.Zeile("Firma:        " + o.dg.Name);
  t.Zeile("Betriebsort:  " + a.strasse);
  t.Zeile(std::string(14, ' ') + a.plz + " " + a.ort);
  t.Zeile("GemeindeKennzahl:  " + a.gemeindeKz);
  if (!o.dga) {
    t.Zeile("Kommunalsteuernr: " + a.kommStNr);
    t.Zeile("Geschäftsführer:  " + a.geschaeftsfuehrer);
    t.Zeile("Telefonnr: " + o.dg.Telefon);
    t.Zeile("Anzahl der Beschäftigten: " + a.beschaeftigte);
    t.Zeile("Finanzamt: " + o.dg.FinanzamtNr2 + " Steuernummer: " + o.dg.SteuerNr);
  }
}

std::string Lineal(bool dga) { return dga ? Strich('_', 58) + "   " + Strich('_', 58) : Strich('_', 58); }

void Tabellenkopf(Berichtstext& t, bool dga, bool ohneFreibetrag) {
  t.Zeile(Lineal(dga));
  if (!dga) {
    t.Zeile("    Der Kommunalsteuer                                    ");
    t.Zeile("         unterliegende             Bemessungs-   Kommunal-");
    t.Zeile("Monat     Arbeitslöhne  Freibetrag   Grundlage      steuer");
  } else {
    t.Zeile("    Der Kommunalsteuer                                                           Anzahl          Anzahl"
            "             DGA");
    t.Zeile("         unterliegende             Bemessungs-   Kommunal-                     befreite       abgabepfl"
            "         Abgaben");
    t.Zeile("Monat     Arbeitslöhne  Freibetrag   Grundlage      steuer   Monat          Mitarbeiter         Mitarb."
            "         beträge");
  }
  t.Zeile(Lineal(dga));
  if (ohneFreibetrag) {
    t.Zeile("Freibetrag vom Benutzer deaktiviert (Getrennte Berechnung");
    t.Zeile("von Filialen)");
  }
}

}  // namespace

KommStErgebnis KommStErklaerung(const KommStOptionen& o) {
  KommStErgebnis erg;
  const Anschrift a = AnschriftLesen(o, erg);

  Berichtstext t(o.berichtDatei);
  // A rate below zero would declare a negative tax, which no municipality takes.
  if (o.satz <= Dezimal(0)) {
    erg.meldungen.push_back(o.satz.IstNull() ? "Kommunalsteuersatz darf nicht 0 sein!"
                                             : "Kommunalsteuersatz darf nicht < 0 sein!");
    t.Abschliessen(erg);
    return erg;
  }
  // The month sums grow as the runs are read: each run counts once for every
  // record of its employee (of the site) in the employee file.
  std::array<Dezimal, 13> lohn{};
  std::unordered_map<int32_t, int> eintraege;
  Auswahl auswahl = ZeitraumAuswahl(1, 12, o.jahr);
  auswahl.personalGelesen = [&](const std::vector<PersonalSatz>& personal) {
    for (const PersonalSatz& p : personal)
      if (o.standort == 0 || p.gehoertZuStandort() == o.standort) ++eintraege[p.PersNr()];
  };
  auswahl.jeLauf = [&](const Lauf& l) {
    auto it = eintraege.find(l.PersNr);
    if (it == eintraege.end()) return;
    for (int i = 0; i < it->second; ++i)
      lohn[size_t(l.Monat)] += l.Brutto + l.Sonderzahlung + l.SZSVfrei + l.SachbezuegeAbre -
                               l.DbDzKommStFreierBetrag + l.KommPlus;
  };
  Bestand b = BestandLesen(o.stem, "PER", o.ext, auswahl, erg);
  if (!b.ok) {
    // Without the records a declaration of zeros would look valid: no report, no XML file.
    t.Abschliessen(erg);
    return erg;
  }
  const bool ohneFreibetrag = DateiFrei(o.stem + "_ohneFreibKommSt.opt");

  Kopf(t, o, a);
  Tabellenkopf(t, o.dga, ohneFreibetrag);

  Dezimal summeBasis, summeSteuer, summeDGA;
  for (int m = 1; m <= 12; ++m) {
    const Dezimal summe = lohn[size_t(m)];
    const Dezimal frei = !ohneFreibetrag ? summe - LohnsummenFreibetrag(summe) : Dezimal(0);
    const Dezimal basis = Max(Dezimal(0), summe - frei);
    const Dezimal steuer = o.satz * basis * Dezimal::AusCent(1);
    summeBasis += basis;
    summeSteuer += steuer;
    std::string z = MONATE[size_t(m - 1)];
    for (Dezimal w : {summe, frei, basis, steuer}) ZahlAnhaengen(z, w, 12, 2);
    if (o.dga) {
      const Dezimal dga = (DGAWert(o.dgaWerte, 4, m) * DGAWert(o.dgaWerte, 2, m) - DGAWert(o.dgaWerte, 5, m)) *
                          DGAWert(o.dgaWerte, 3, m);
      summeDGA += dga;
      z += "   ";
      z += MONATE[size_t(m - 1)];
      for (Dezimal w : {DGAWert(o.dgaWerte, 1, m), DGAWert(o.dgaWerte, 2, m), dga}) ZahlAnhaengen(z, w, 16, 2);
    }
    t.Zeile(z);
  }

  t.Zeile(Lineal(o.dga));
  std::string summen = "Summen:                 " + Zahl(summeBasis, 22, 2) + Zahl(summeSteuer, 12, 2);
  if (o.dga) summen += "   Jahressumme DGA " + Zahl(summeDGA, 42, 2);
  t.Zeile(summen);
  t.Zeile(Lineal(o.dga));
  if (!o.dga) {
    t.Zeile("Abzüglich geleisteter Anzahlungen:");
    t.Zeile("Restschuld:");
    t.Zeile("Guthaben:");
    t.Zeile("Ergänzende Angaben:");
    t.Zeile();
    t.Zeile(Strich('_', 58));
  } else {
    t.Zeile("Finanzamt: " + o.dg.FinanzamtNr2 + "  Steuernummer: " + o.dg.SteuerNr);
    t.Zeile();
    t.Zeile(Strich('_', 119));
  }
  t.Abschliessen(erg);
  if (!erg.geschrieben) return erg;

  KommStXMLDaten x;
  x.datenordner = fs::path(o.stem).parent_path();
  x.kurzname = Kurzname(o.stem);
  x.jahr = o.jahr;
  x.standort = o.standort;
  x.bemessung = summeBasis;
  x.steuer = summeSteuer;
  x.gemeindeKz = a.gemeindeKz;
  x.plz = a.plz;
  x.ort = a.ort;
  x.finanzamtNr = o.dg.FinanzamtNr;
  x.steuerNr = o.dg.SteuerNr;
  x.uebermittlerStNr = o.dg.UebermittlerStNr;
  erg.xmlDatei = KommStXMLSchreiben(x, erg.meldungen);
  return erg;
}

}  // namespace tessra
