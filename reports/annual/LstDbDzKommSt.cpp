#include "reports/annual/LstDbDzKommSt.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include "platform/Text1252.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

// The eight amounts summed per employee; the first six are printed.
enum Betrag : size_t { Brutto, Sonderzahlung, SZSVfrei, SonstSZ, LstGesamt, Sachbezuege, DbDzFrei, KommPlus, ANZAHL };
using Betraege = std::array<Dezimal, ANZAHL>;

const std::string KOSTENSTELLE = "F Ü R   K O S T E N S T E L L E   N R. ";
const std::string KALKULATORISCH = "NUR FÜR KALKULATORISCHE ZWECKE";

// An employee's runs of the period.
struct Summen {
  Betraege betraege{};
  int32_t erster = 12, letzter = 0;
  Dezimal ue60;
  Dezimal svLfd;  // current-pay contribution bases, for the threshold of the levy on marginal employees

  void Addiere(const Lauf& a) {
    const Betraege werte = {a.Brutto,  a.Sonderzahlung, a.SZSVfrei,
                            a.SonstSZ, a.LstGesamt,     a.SachbezuegeAbre,
                            a.DbDzKommStFreierBetrag, a.KommPlus};
    for (size_t k = 0; k < ANZAHL; ++k) betraege[k] += werte[k];
    // The run's own flag: a run from before the sixtieth birthday stays liable.
    if (a.ueberSechzig)
      ue60 += a.Brutto + a.Sonderzahlung + a.SZSVfrei + a.SachbezuegeAbre - a.DbDzKommStFreierBetrag;
    svLfd += a.SVBeitragsgrundlage;
    erster = std::min(erster, a.Monat);
    letzter = std::max(letzter, a.Monat);
  }
};

std::string SechsBetraege(const Betraege& b) {
  std::string z;
  for (size_t k = Brutto; k <= Sachbezuege; ++k) z += Zahl(b[k], 12, 2);
  return z;
}

// The cost-centre field holds digits only; a number too large for any cost
// centre selects nothing.
int64_t KostenstellenNummer(const std::string& text) {
  if (text.empty()) return 0;
  std::string ziffern = NurZiffern(text);
  int64_t n = 0;
  auto [p, ec] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), n);
  return ec == std::errc() ? n : -1;
}

}  // namespace

Dezimal GeringfuegigeGrenzwert(int ausgabeJahr) {
  return ausgabeJahr >= 2023 ? Dezimal::AusCent(75137) : Dezimal::AusCent(72878);
}

BerichtErgebnis LstDbDzKommStDrucken(const LstDbDzKommStOptionen& o) {
  BerichtErgebnis erg;
  Berichtstext t(o.berichtDatei);
  if (o.dbSatz < Dezimal(0) || o.dzSatz < Dezimal(0) || o.kommStSatz < Dezimal(0)) {
    erg.meldungen.push_back("DB, DZ und Kommunalsteuersätze dürfen nicht < 0 sein!");
    t.Abschliessen(erg);  // empty, so no earlier report is shown as this one
    return erg;
  }
  const int64_t kst = KostenstellenNummer(o.kostenstelle);

  // Each employee's amounts are summed as the runs are read.
  std::unordered_map<int32_t, Summen> jeDN;
  Auswahl auswahl = ZeitraumAuswahl(o.monatVon, o.monatBis, o.jahr, 0, kst);
  auswahl.jeLauf = [&](const Lauf& a) { jeDN[a.PersNr].Addiere(a); };
  Bestand b = BestandLesen(o.stem, "PER", o.ext, auswahl, erg);
  if (!b.ok) {
    // Without the records there is nothing to transfer: no list of zeros that could be taken for one.
    t.Abschliessen(erg);
    return erg;
  }

  t.Zeile("LOHNSTEUER, DB, DZ, KOMMUNALSTEUER");
  if (!o.kostenstelle.empty()) {
    t.Zeile(Strich('_', 80));
    t.Zeile(KOSTENSTELLE + o.kostenstelle);
    t.Zeile(KALKULATORISCH);
    t.Zeile(Strich('_', 80));
  }
  DienstgeberZeilen(t, o.dg);
  t.Zeile("Finanzamt / Steuernummer: " + o.dg.SteuerNr);
  t.Zeile(Strich('_', 72));
  t.Zeile("für Monat/Jahr: " + std::to_string(o.monatVon) + "/" + std::to_string(o.jahr));
  t.Zeile(Strich('_', 72));
  t.Zeile("Name und Vorname Beschäftigtengruppe  Beitr.Zeit     lfd.Nr.         EUR");
  t.Zeile("      Brutto   SonderZlg  SZ SV-frei    sonst SZ  Lohnsteuer Sachbez/Trg");
  t.Zeile(Strich('_', 72));

  Betraege summen{};
  Dezimal ue60;         // pay of runs over sixty that owes no DB and DZ
  Dezimal geringfuegig;  // the month's current-pay bases of the marginal employees
  const Summen keine;
  for (const PersonalSatz& p : b.personal) {
    auto it = jeDN.find(p.PersNr());
    const Summen& s = it == jeDN.end() ? keine : it->second;
    const Betraege& dn = s.betraege;
    const int32_t erster = s.erster, letzter = s.letzter;
    ue60 += s.ue60;
    if (p.Geringf()) geringfuegig += s.svLfd;
    if (!(dn[Brutto] + dn[Sonderzahlung] + dn[SZSVfrei] + dn[SonstSZ] + dn[LstGesamt] + dn[Sachbezuege]).IstNull()) {
      std::string vorname = p.Vorname();
      if (Zeichenzahl(vorname) <= 11) {
        vorname = Auffuellen(vorname, 12, false, ' ');
      } else {
        vorname = ErsteZeichen(vorname, 11);
        vorname.insert(0, 1, ' ');
      }
      t.Zeile(Auffuellen(p.FamName(), 12, false, ' ') + vorname + " " + Rechts(p.mBSGR(), 11) + " " +
              Ganz(letzter == 0 ? 0 : erster, 3) + "-" + Ganz(letzter, 2) + "/" + Ganz(o.jahr, 4) +
              Ganz(p.PersNr(), 12));
      t.Zeile(SechsBetraege(dn));
      t.Zeile(Strich('-', 72));
    }
    for (size_t k = 0; k < ANZAHL; ++k) summen[k] += dn[k];
  }
  t.Zeile("Summen:");
  t.Zeile(SechsBetraege(summen));
  t.Zeile(Strich('=', 72));

  // Wage sums; other special payments and the wage tax are in neither.
  const Dezimal dbdz =
      summen[Brutto] + summen[Sonderzahlung] + summen[SZSVfrei] + summen[Sachbezuege] - summen[DbDzFrei];
  Dezimal komm = dbdz + summen[KommPlus];
  t.Zeile(Strich('_', 72));
  t.Zeile("LOHNSUMME für DB, DZ, Kommunalsteuer ");
  t.Zeile("          = Bruttozahlungen + SonderZahlungen");
  t.Zeile("          + SV-freie SonderZlg + Sachbezüge");
  t.Zeile("          - DB, DZ, KommSt-freie Bezüge: ");
  t.Zeile("          Lohnsumme DB, DZ                              " + Zahl(dbdz, 16, 2));
  t.Zeile("          Lohnsumme Kommunalsteuer                      " + Zahl(komm, 16, 2));
  if (dbdz > Dezimal(0) && ue60 > Dezimal(0)) {
    t.Zeile("          - DB und DZ -freie Bezüge älterer Dienstnehmer: " + Zahl(ue60, 14, 2));
    t.Zeile("            (ergibt Basis für DB und DZ s. weiter unten)");
  }
  t.Zeile();

  // The over-sixty pay leaves the DB/DZ sum before the allowance is tested, so
  // the allowance applies to the sum the levies are actually due on.
  Dezimal frei = dbdz > Dezimal(0) ? Max(Dezimal(0), Min(ue60, dbdz)) : Dezimal(0);
  Dezimal basis = dbdz - frei;
  if (kst == 0)
    t.Zeile("Bei Bruttolohnsumme von höchst. " + Zahl(FREIBETRAG_GRENZE, 8, 2) + " abzgl. Freibetrag     -" +
            Zahl(FREIBETRAG, 8, 2));
  if (kst == 0 && !o.ohneFreibetrag) {
    basis = LohnsummenFreibetrag(basis);
    komm = LohnsummenFreibetrag(komm);
  }
  if (o.ohneFreibetrag) t.Zeile("Freibetrag vom Benutzer deaktiviert (Getrennte Berechnung von Filialen)");

  if (basis > Dezimal(0)) t.Zeile("          ergibt Basis DB, DZ                          " + Zahl(basis, 17, 2));
  if (komm > Dezimal(0)) {
    t.Zeile("          Basis Kommunalsteuer                         " + Zahl(komm, 17, 2));
  } else {
    t.Zeile();
    t.Zeile("          Basis Kommunalsteuer ist <= 0");
    t.Zeile("          daher wird keine Kommunalsteuer berechnet.");
    t.Zeile("          Basis Kommunalsteuer ( " + Zahl(komm, 17, 2) + ")");
  }
  t.Zeile(Strich('_', 72));
  t.Zeile();

  t.Zeile("Ü B E R W E I S U N G S L I S T E :");
  if (!o.kostenstelle.empty()) {
    t.Zeile(KALKULATORISCH);
    t.Zeile(KOSTENSTELLE + o.kostenstelle);
  }
  t.Zeile(Strich('_', 72));
  t.Zeile("An das Finanzamt zu entrichten:");
  Dezimal gesamt;
  if (basis > Dezimal(0)) {
    Dezimal db = CentGeradeGerundet(basis * o.dbSatz / Dezimal(100));
    Dezimal dz = CentGeradeGerundet(basis * o.dzSatz / Dezimal(100));
    t.Zeile("                DB              " + Zahl(o.dbSatz, 4, 2) + " % von " + Zahl(basis, 12, 2) + " =" +
            Zahl(db, 15, 2));
    t.Zeile("                DZ              " + Zahl(o.dzSatz, 4, 2) + " % von " + Zahl(basis, 12, 2) + " =" +
            Zahl(dz, 15, 2));
    gesamt = db + dz;
  }
  t.Zeile("                Lohnsteuer:                              " + Zahl(summen[LstGesamt], 15, 2));
  gesamt += CentGeradeGerundet(summen[LstGesamt]);
  t.Zeile(Strich(' ', 57) + Strich('-', 15));
  t.Zeile("                Gesamt:                                  " + Zahl(gesamt, 15, 2));
  if (o.kontierung) {
    t.Zeile();
    for (const std::string& z : KontierungDbDz(o.kontierungsOrte)) t.Zeile(z);
  }
  t.Zeile(Strich('_', 72));

  if (komm > Dezimal(0)) {
    t.Zeile("An das Gemeinde-/Stadtamt bzw. Magistrat zu entrichten:");
    t.Zeile("                Kommunalsteuer  " + Zahl(o.kommStSatz, 4, 2) + " % von " + Zahl(komm, 12, 2) + " =" +
            Zahl(komm * o.kommStSatz / Dezimal(100), 15, 2));
    if (o.kontierung) {
      t.Zeile();
      t.Zeile(KontierungKommunalsteuer(o.kontierungsOrte));
    }
    t.Zeile(Strich('_', 72));
  }

  const Dezimal dga = (o.wochen * o.dnWien - o.dgaAbzugWochen) * o.dgaBeitrag;
  if (o.dga) {
    t.Zeile("DGA Dienstgeberabgabe (U-Bahn-Steuer) - nur für Wien!");
    t.Zeile("                DGA: (" + Zahl(o.wochen, 4, 2) + " Wochen * " + Zahl(o.dnWien, 3, 0) + " DN - " +
            Zahl(o.dgaAbzugWochen, 4, 2) + " Wo) * " + Zahl(o.dgaBeitrag, 2, 2) + " = " + Zahl(dga, 9, 2));
  }
  // The marginal employees' bases above 1.5 times the marginal-earnings limit owe the levy on
  // marginal employees to the social insurance (supplement Z01), whatever the Vienna levy is.
  const Dezimal grenze = GeringfuegigeGrenzwert(o.ausgabeJahr);
  if (geringfuegig > grenze)
    t.Zeile("                ACHTUNG! Dienstgeberabgabe für geringfügig Beschäftigte Grenzwert =" + Zahl(grenze, 11, 2));
  if (o.dga) {
    if (o.kontierung) {
      t.Zeile();
      t.Zeile(KontierungDGA(o.kontierungsOrte));
    }
    t.Zeile(Strich('_', 72));
  }
  if (o.kontierung)
    for (const std::string& z : KontenlisteLohnsteuer(o.kontierungsOrte, o.dga)) t.Zeile(z);

  t.Abschliessen(erg);
  return erg;
}

}  // namespace tessra
