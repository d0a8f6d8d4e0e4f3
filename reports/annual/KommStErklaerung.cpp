/*
 * Computes a year's municipal tax month by month from the payroll runs, prints the declaration and
 * then hands the same figures to the XML writer. Callbacks collect wages by site number while
 * BestandLesen reads the records; the sites are then merged into municipalities, and each month's
 * allowance is split among them. Base and tax are rounded per municipality and month, and the
 * printed totals add up these rounded amounts, so report and XML file agree. A tax rate of zero or
 * less, unreadable records or an unwritten report end the run before any XML file is made.
 */
#include "reports/annual/KommStErklaerung.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "reports/annual/KommStXML.h"
#include "reports/annual/Lohnsummen.h"
#include "reports/annual/LstDbDzKommSt.h"
#include "store/Eingabe.h"
#include "store/Satzdatei.h"
#include "store/StandorteUnit.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

// Each name is padded to ten characters, because the amounts are appended directly behind it in
// fixed-width columns.
const std::array<const char*, 12> MONATE = {"Jänner    ", "Februar   ", "März      ", "April     ",
                                            "Mai       ", "Juni      ", "Juli      ", "August    ",
                                            "September ", "Oktober   ", "November  ", "Dezember  "};

const std::string BMF = "https://www.bmf.gv.at";
const std::string STATISTIK = "https://www.statistik.at";
const std::string FINANZONLINE = "https://finanzonline.bmf.gv.at";

// The declared municipality: the site's, or the employer's.
struct Anschrift {
  // For the employer's own address kommStNr, geschaeftsfuehrer and beschaeftigte stay empty, and
  // their labels are printed without a value.
  std::string strasse, plz, ort, kommStNr, geschaeftsfuehrer, beschaeftigte, gemeindeKz;
};

// Site 0 gives the employer's address, a known site gives its own record, and a site without a
// record falls back to the employer's address with a message.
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
  // The employer's code would assign the site's wages to the wrong municipality. Left empty, it
  // fails the five-digit check of KommStXMLMaengel, so the report still appears but no XML file is
  // written.
  a.gemeindeKz.clear();
  return a;
}

// An empty left column of the combined form, as wide as the 33-character rule that closes the box.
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
    // The limit is looked up by the edition year, not by the declared year.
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

// Both halves are 58 wide: ten for the month plus four amounts of 12 on the left, ten plus three
// amounts of 16 on the right. A changed column width has to be changed here too.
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

namespace {

// A month's amount as the declaration prints it.
Dezimal Cent(Dezimal w) { return w.Gerundet(2); }

// One declared municipality: the wage sums of its employees per month, and what the year owes.
struct Gemeindesummen {
  std::string gemeindeKz, plz, ort, bezeichnung;
  bool eigene = true;  // the municipality of the report's address
  // Indexed by month 1 to 12; entry 0 stays unused, here and in basis and steuer.
  std::array<Dezimal, 13> lohn{};
  std::array<Dezimal, 13> basis{}, steuer{};
  // Adds months that FreibetragAufteilen has already rounded, so the year's figure needs no
  // rounding of its own.
  Dezimal Jahr(const std::array<Dezimal, 13>& w) const {
    Dezimal s;
    for (int m = 1; m <= 12; ++m) s += w[size_t(m)];
    return s;
  }
};

// The employer's municipalities for the declaration without a site: its own for the employees of
// no site, each site's for its employees; sites in one municipality (or in the employer's) are one.
// `lohnJeStandort` holds the wage sums by site number (0: no site).
std::vector<Gemeindesummen> GemeindenDesDienstgebers(const KommStOptionen& o, const Anschrift& eigene,
                                                   const std::map<int32_t, std::array<Dezimal, 13>>& lohnJeStandort,
                                                   KommStErgebnis& erg) {
  // The employer's own entry comes first and takes the wages of site 0 as well as those of sites
  // without a record.
  std::vector<Gemeindesummen> g(1);
  g[0].gemeindeKz = eigene.gemeindeKz;
  g[0].plz = eigene.plz;
  g[0].ort = eigene.ort;
  g[0].bezeichnung = "die Gemeinde des Dienstgebers";
  auto hinzu = [](std::array<Dezimal, 13>& ziel, const std::array<Dezimal, 13>& lohn) {
    for (size_t m = 1; m <= 12; ++m) ziel[m] += lohn[m];
  };
  // The map runs in ascending site number, so the lowest-numbered site of a municipality supplies
  // its postcode, place and label; later sites add just their wages.
  for (const auto& [nr, lohn] : lohnJeStandort) {
    bool gezahlt = false;
    for (size_t m = 1; m <= 12; ++m) gezahlt = gezahlt || !lohn[m].IstNull();
    // A site whose months are all zero adds nothing, and skipping it here avoids a message about a
    // missing site record that would not matter.
    if (nr == 0 || !gezahlt) {
      hinzu(g[0].lohn, lohn);
      continue;
    }
    StandortSatz st;
    if (!StandortLesen(o.stem, "STO", nr, st)) {
      erg.meldungen.push_back("Für den Standort Nr. \"" + std::to_string(nr) +
                              "\" existieren keine Standort-Daten, daher werden seine Dienstnehmer der Gemeinde "
                              "des Dienstgebers zugerechnet!");
      hinzu(g[0].lohn, lohn);
      continue;
    }
    const std::string kz = Getrimmt(st.Gemeindekennzahl());
    auto gleich = std::find_if(g.begin(), g.end(), [&](const Gemeindesummen& e) {
      // An empty code matches nothing. Two sites without a code therefore stay separate entries,
      // and the XML check can name each of them.
      return !kz.empty() && Getrimmt(e.gemeindeKz) == kz;
    });
    if (gleich == g.end()) {
      Gemeindesummen neu;
      neu.gemeindeKz = st.Gemeindekennzahl();
      neu.plz = std::to_string(st.StandortPLZ());
      neu.ort = st.StandortOrt();
      neu.bezeichnung = "Standort Nr. " + std::to_string(nr);
      neu.eigene = false;
      g.push_back(neu);
      // push_back may move the elements and invalidate the old iterator, so it is taken anew from
      // the end.
      gleich = g.end() - 1;
    }
    hinzu(gleich->lohn, lohn);
  }
  // The employer's own municipality is declared when its employees were paid, or when nobody was.
  bool eigeneGezahlt = false;
  for (size_t m = 1; m <= 12; ++m) eigeneGezahlt = eigeneGezahlt || !g[0].lohn[m].IstNull();
  // The size check keeps at least one entry, which the caller relies on when it reads
  // gemeinden[0]. After the removal the first entry is a site's, with eigene false.
  if (!eigeneGezahlt && g.size() > 1) g.erase(g.begin());
  return g;
}

// Splits a month's allowance over the municipalities in the share of their positive wage sums, to
// the cent; the last one takes what rounding leaves.
void FreibetragAufteilen(std::vector<Gemeindesummen>& g, size_t m, Dezimal frei, Dezimal satz) {
  // With wages of 300.00 in each of three municipalities and an allowance of 100.00, the shares
  // are 33.33, 33.33 and 33.34. The bases become 266.67, 266.67 and 266.66, together exactly
  // 800.00.
  Dezimal positiv;
  for (const Gemeindesummen& e : g) positiv += Max(Dezimal(0), e.lohn[m]);
  Dezimal verteilt;
  // The initial value lies past the end and matches no index; it remains when no municipality has
  // positive wages, and then no share is given out.
  size_t letzte = g.size();
  for (size_t i = 0; i < g.size(); ++i)
    if (g[i].lohn[m] > Dezimal(0)) letzte = i;
  for (size_t i = 0; i < g.size(); ++i) {
    Dezimal anteil;
    // A positive wage here means that positiv is above zero too, so the division cannot meet a
    // zero divisor.
    if (!frei.IstNull() && g[i].lohn[m] > Dezimal(0))
      anteil = i == letzte ? frei - verteilt : Cent(frei * g[i].lohn[m] / positiv);
    verteilt += anteil;
    // A negative wage sum gets no allowance and yields a base of 0, not a negative one that would
    // reduce the others' total.
    g[i].basis[m] = Max(Dezimal(0), Cent(g[i].lohn[m] - anteil));
    // The rate is in percent, hence the factor of one hundredth: 3 percent of 266.67 is 8.0001,
    // rounded to 8.00.
    g[i].steuer[m] = Cent(satz * g[i].basis[m] * Dezimal::AusCent(1));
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
  // The month sums grow as the runs are read, by the site of the employee record (0 for the
  // declaration of one site): each run counts once for every record of its employee (of the site).
  std::map<int32_t, std::array<Dezimal, 13>> lohnJeStandort;
  // Holds one entry per employee record, duplicates included. An employee with records at sites 2
  // and 5 has each run counted in full at both.
  std::unordered_map<int32_t, std::vector<int32_t>> standorteJeDN;
  Auswahl auswahl = ZeitraumAuswahl(1, 12, o.jahr);
  // The callbacks must be set before BestandLesen, and the personnel records must arrive before
  // the runs, because jeLauf looks up its sites in the map filled here.
  auswahl.personalGelesen = [&](const std::vector<PersonalSatz>& personal) {
    for (const PersonalSatz& p : personal)
      if (o.standort == 0 || p.gehoertZuStandort() == o.standort)
        standorteJeDN[p.PersNr()].push_back(o.standort == 0 ? p.gehoertZuStandort() : 0);
  };
  auswahl.jeLauf = [&](const Lauf& l) {
    auto it = standorteJeDN.find(l.PersNr);
    // Runs of employees without a record, or with none at the declared site, do not count.
    if (it == standorteJeDN.end()) return;
    for (int32_t nr : it->second)
      lohnJeStandort[nr][size_t(l.Monat)] += l.Brutto + l.Sonderzahlung + l.SZSVfrei + l.SachbezuegeAbre -
                                              l.DbDzKommStFreierBetrag + l.KommPlus;
  };
  Bestand b = BestandLesen(o.stem, "PER", o.ext, auswahl, erg);
  if (!b.ok) {
    // Without the records a declaration of zeros would look valid: no report, no XML file.
    t.Abschliessen(erg);
    return erg;
  }
  // The allowance is switched by an option file named after the employer's stem, not by a field of
  // the options. When it is off, the table head says so.
  const bool ohneFreibetrag = DateiFrei(o.stem + "_ohneFreibKommSt.opt");

  std::vector<Gemeindesummen> gemeinden;
  if (o.standort == 0) {
    gemeinden = GemeindenDesDienstgebers(o, a, lohnJeStandort, erg);
  } else {
    // The wages of a single site were collected under key 0. The entry keeps eigene true, so no
    // breakdown is printed; without any runs the lookup yields zeros.
    gemeinden.resize(1);
    gemeinden[0].gemeindeKz = a.gemeindeKz;
    gemeinden[0].plz = a.plz;
    gemeinden[0].ort = a.ort;
    gemeinden[0].lohn = lohnJeStandort[0];
  }

  Kopf(t, o, a);
  Tabellenkopf(t, o.dga, ohneFreibetrag);

  // The allowance goes by the month's whole wage sum; the base and the tax are those of the
  // municipalities, to the cent, and the declaration's figures their sums.
  Dezimal summeBasis, summeSteuer, summeDGA;
  for (int m = 1; m <= 12; ++m) {
    Dezimal summe;
    for (const Gemeindesummen& g : gemeinden) summe += g.lohn[size_t(m)];
    // LohnsummenFreibetrag returns the base left after the allowance, so the difference is the
    // allowance itself. Asking once for the whole sum keeps several municipalities from each
    // receiving a full one.
    const Dezimal frei = !ohneFreibetrag ? summe - LohnsummenFreibetrag(summe) : Dezimal(0);
    FreibetragAufteilen(gemeinden, size_t(m), frei, o.satz);
    Dezimal basis, steuer;
    for (const Gemeindesummen& g : gemeinden) {
      basis += g.basis[size_t(m)];
      steuer += g.steuer[size_t(m)];
    }
    summeBasis += basis;
    summeSteuer += steuer;
    std::string z = MONATE[size_t(m - 1)];
    for (Dezimal w : {summe, frei, basis, steuer}) ZahlAnhaengen(z, w, 12, 2);
    if (o.dga) {
      // Weeks times liable employments gives employment weeks, from which the weeks without levy
      // are taken. With 4 weeks, 10 employments, 2 weeks without levy and 2.00 per week, this is
      // (4 * 10 - 2) * 2.00 = 76.00.
      const Dezimal dga = (DGAWert(o.dgaWerte, 4, m) * DGAWert(o.dgaWerte, 2, m) - DGAWert(o.dgaWerte, 5, m)) *
                          DGAWert(o.dgaWerte, 3, m);
      // Rounded before adding, so the annual total matches the monthly amounts as printed.
      summeDGA += Cent(dga);
      z += "   ";
      z += MONATE[size_t(m - 1)];
      for (Dezimal w : {DGAWert(o.dgaWerte, 1, m), DGAWert(o.dgaWerte, 2, m), dga}) ZahlAnhaengen(z, w, 16, 2);
    }
    t.Zeile(z);
  }

  t.Zeile(Lineal(o.dga));
  // The widths place both totals under the base and tax columns; wages and allowance get no total.
  std::string summen = "Summen:                 " + Zahl(summeBasis, 22, 2) + Zahl(summeSteuer, 12, 2);
  if (o.dga) summen += "   Jahressumme DGA " + Zahl(summeDGA, 42, 2);
  t.Zeile(summen);
  t.Zeile(Lineal(o.dga));
  // Municipalities of sites: each one's share, as the XML file declares it.
  if (gemeinden.size() > 1 || !gemeinden[0].eigene) {
    t.Zeile(Links("Aufteilung auf die Gemeinden:", 35) + "Bemessungs-   Kommunal-");
    t.Zeile(Links("GemKz PLZ  Gemeinde", 37) + "Grundlage      steuer");
    for (const Gemeindesummen& g : gemeinden)
      t.Zeile(Links(g.gemeindeKz + " " + g.plz + " " + g.ort, 34) + Zahl(g.Jahr(g.basis), 12, 2) +
              Zahl(g.Jahr(g.steuer), 12, 2));
    t.Zeile(Strich('_', 58));
  }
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
  // The XML file follows a report that was really written, so no declaration is left without its
  // printed counterpart.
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
  // The list has at least one entry, so the writer derives its totals from it. A label is passed
  // when there are several municipalities, to tell them apart in messages.
  for (const Gemeindesummen& g : gemeinden)
    x.gemeinden.push_back({g.gemeindeKz, g.plz, g.ort, g.Jahr(g.basis), g.Jahr(g.steuer),
                           gemeinden.size() > 1 ? g.bezeichnung : ""});
  x.finanzamtNr = o.dg.FinanzamtNr;
  x.steuerNr = o.dg.SteuerNr;
  x.uebermittlerStNr = o.dg.UebermittlerStNr;
  // If the values are refused or writing fails, the path stays empty and the reason joins the
  // messages; the finished report remains.
  erg.xmlDatei = KommStXMLSchreiben(x, erg.meldungen);
  return erg;
}

}  // namespace tessra
