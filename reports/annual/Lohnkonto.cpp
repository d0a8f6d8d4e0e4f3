#include "reports/annual/Lohnkonto.h"

#include <array>
#include <unordered_map>

#include "reports/annual/Lohnsummen.h"
#include "store/Personal.h"

namespace tessra {

namespace {

// The amounts of a run that the accounts print and the sheet sums. The first
// 23 are the columns of table 1, in their order.
enum Wert : size_t {
  Brutto, Sonderzahlung, SZSVfrei, SonstSZ, BruttoGesamt, Sachbezuege, SVFreibetrag, SVGrundlage, SVlfd,
  SVGrundlageSZ, SVSZ, SonstSZSV, SVGesamt, ECard, Freibetr, GrundlageLST, LST, LstFreibetragSZ, GrundlLstSZ,
  LstSZ, SonstSZLST, LstGesamt, Netto,
  BMVG, Krankensch, Pendlerpauschale, DbDzKommStFrei, AuslandsTaet, Diaeten, Zukunftssicherung, AuslPensDG,
  Vorschuss, Exekution, Kontrollsechstel,
  ANZAHL_WERTE
};
constexpr size_t TABELLE1 = Netto + 1;
using Werte = std::array<Dezimal, ANZAHL_WERTE>;

// Per diems and mileage of the run: the expense refund paid beside the pay and the
// reimbursement rows (per diems of codes 40, 41, ...) within it.
Dezimal DiaetenKmGeld(const Lauf& a) { return a.Spesenersatz + a.Kostenersatz; }

// The run's DB/DZ base, as the company summary sheet and the levy report take it: without the
// other special payments (severance pay and the like), none for a run over sixty.
Dezimal DbDzGrundlage(const Lauf& a) {
  return a.ueberSechzig ? Dezimal() : a.BruttoGesamt + a.SachbezuegeAbre - a.DbDzKommStFreierBetrag - a.SonstSZ;
}

// A column's total is the sum of the amounts its rows print (to the cent).
Dezimal Gedruckt(Dezimal w) { return w.Gerundet(2); }

Werte WerteDesLaufs(const Lauf& a) {
  Werte w;
  w[Brutto] = a.Brutto;
  w[Sonderzahlung] = a.Sonderzahlung;
  w[SZSVfrei] = a.SZSVfrei;
  w[SonstSZ] = a.SonstSZ;
  w[BruttoGesamt] = a.BruttoGesamt;
  w[Sachbezuege] = a.SachbezuegeAbre;
  w[SVFreibetrag] = a.SVFreibetrag;
  // Special payments over the annual ceiling move between the two bases.
  w[SVGrundlage] = a.SVBeitragsgrundlage + a.ueberMaxSVBeitrGrdlSZ - a.Sueberschreitung;
  w[SVlfd] = a.SV_DN_Gesamt;
  w[SVGrundlageSZ] = a.SVBeitragsGrundlageSonderzahlung + a.Sueberschreitung - a.ueberMaxSVBeitrGrdlSZ;
  w[SVSZ] = a.SV_DN_SZ_Gesamt;
  w[SonstSZSV] = a.SonstSZSV;
  w[SVGesamt] = a.SV_AbzGes;
  w[ECard] = a.ServiceEntgelt_eCard;
  w[Freibetr] = a.Freibetr;
  w[GrundlageLST] = a.GrundlageLST;
  w[LST] = a.LohnsteuerBetrag;
  w[LstFreibetragSZ] = a.LstFreibetragSZ;
  w[GrundlLstSZ] = a.GrundlLstSZ;
  w[LstSZ] = a.LstSZ;
  w[SonstSZLST] = a.SonstSZLST - a.Pendlereuro - a.FABObetrag;
  w[LstGesamt] = a.LstGesamt;
  w[Netto] = a.NettoBetrag - a.ServiceEntgelt_eCard;
  w[BMVG] = a.BMVGbetrag;
  w[Krankensch] = a.Krankensch;
  w[Pendlerpauschale] = a.NormArbeitszeit;
  w[DbDzKommStFrei] = a.DbDzKommStFreierBetrag;
  w[AuslandsTaet] = a.AuslandsTaet;
  w[Diaeten] = DiaetenKmGeld(a);
  w[Zukunftssicherung] = a.Zukunftssicherung;
  w[AuslPensDG] = a.AuslPensDG;
  w[Vorschuss] = a.Vorschuss;
  w[Exekution] = a.Exekution;
  w[Kontrollsechstel] = a.KontrollsechstelLst;
  return w;
}

// The employee-provision base worked back from the contribution at 1.53 %.
Dezimal MVGrundlage(Dezimal beitrag) { return beitrag * Dezimal(100) / Dezimal::AusRoh(1530000); }

const std::string KOPF_TABELLE1[] = {
    "Monat   Btto       SZ   SZSVfr    Sonst     Btto    Sachb     SVfr    SVgrd       SV   SVGrdl    SV-SZ    Sonst  "
    " SV-Ges   e-Card    Freib  LSTGrdl      LST    LSTfr   LSTgrd    LstSZ   LST      LSTges    Netto",
    "        (Details s. unten)           SZ      Ges                        Lfd      Lfd       SZ                SZ  "
    "                                                  SZ       SZ            Absetzbetr.",
    std::string(186, ' ') + "+ FABO Plus",
};
const char* const CSV_TABELLE1 =
    "Monat;Btto (Details s. unten);SZ;SZSVfrei;Sonst SZ;Btto Ges;Sachbez;SVfrei;SVgrd lfd;SV lfd;SVGrdl SZ;SV-SZ;"
    "Sonst SZ;SV-Ges;e-Card;Freib;LSTGrdl;LST;LSTfr SZ;LSTgrd SZ;LstSZ;LSTsSZ;LSTges;Netto";
const std::string KOPF_TABELLE2[] = {
    "Monat     MV       MV fw Beitr   Pausch Betriebs   Grundl Auslands   Diäten Zukunfts  a.PensK  Bemerkungen",
    "      Grundl    Beitr      §16      §16   stätte    DB DZ Tätig §3   km §26 sich. §3   §26 Z7",
};
const char* const CSV_TABELLE2 =
    "Monat;MV Grundlage;MV Beitrag;freiw Beiträge §16;Pendlerpauschale §16;Betriebsstätte;Grundlage DB DZ;"
    "Auslandstätigkeit §3;Diäten Km-Geld §26;Zukunftssich. §3;ausl.Pensionskassen §26 Z7;Bemerkungen";
const std::string KOPF_TABELLE3[] = {
    "Monat Spesen    - Vor    - Exe - fw.Btr   Auszlg   ",
    "      ersatz   schuss   kution     § 16   betrag   ",
};
const char* const CSV_TABELLE3 =
    "Monat;+Spesenersatz;-Vorschuss;-Exekution;-einbeh. freiw. Beiträge § 16;=Auszahlungsbetrag";

constexpr int BREITE = 210;

// A table line of the payroll account; in spreadsheet mode every cell gets a ";" in front.
class Reihe {
 public:
  explicit Reihe(bool csv) : csv_(csv) { z_.reserve(256); }
  // Month and the mark of a partial run; a sum line leaves both out.
  Reihe(bool csv, const Lauf& a) : Reihe(csv) {
    z_ = Ganz(a.Monat, 2);
    z_ += a.Teilabrechnung > 0 ? '*' : ' ';
  }
  Reihe& Zelle(std::string_view wert) {
    if (csv_) z_ += ';';
    z_ += wert;
    return *this;
  }
  Reihe& Betrag(Dezimal w, int breite = 9) {
    if (csv_) z_ += ';';
    ZahlAnhaengen(z_, w, breite, 2);
    return *this;
  }
  const std::string& Text() const { return z_; }

 private:
  bool csv_;
  std::string z_;
};

class Kontoseite {
 public:
  Kontoseite(Berichtstext& t, bool csv) : t_(t), csv_(csv) {}

  template <size_t N>
  void Kopf(const std::string (&zeilen)[N], const char* csvZeile) {
    t_.Zeile(Strich('_', BREITE));
    if (csv_) {
      t_.Zeile(csvZeile);
    } else {
      for (const std::string& z : zeilen) t_.Zeile(z);
    }
    t_.Zeile(Strich('_', BREITE));
  }
  Reihe Zeile(const Lauf& a) const { return Reihe(csv_, a); }
  Reihe Summe() const { return Reihe(csv_); }
  void Summenzeile(const Reihe& r) {
    t_.Zeile(Strich('_', BREITE));
    t_.Zeile(r.Text());
    t_.Zeile(Strich('=', BREITE));
  }

 private:
  Berichtstext& t_;
  bool csv_;
};

void Seitenkopf(Berichtstext& t, const LohnkontoOptionen& o, const PersonalSatz& p, bool erste) {
  if (!erste) t.Seitenvorschub();
  if (o.exportFuerExcel) t.Zeile();
  t.Zeile("LOHN / GEHALTS-KONTO");
  DienstgeberZeilen(t, o.dg);
  t.Zeile();
  t.Zeile(ZeitraumZeile(o.monatVon, o.monatBis, o.jahr));
  t.Zeile("Personal Nr: " + std::to_string(p.PersNr()));
  t.Zeile("Name: " + p.FamName() + " " + p.Vorname() + ", " + p.Ort());
  t.Zeile("Sozialversicherungsträger: " + KrankenkasseText(p.SVtraeger()));
  t.Zeile("Versicherungs-Nr: " + p.SVNr() + " Beschäftigtengruppe: " + p.mBSGR());
  t.Zeile("Info Ein-Austritt: " + p.EintrittsDatum());
}

void Kontoblatt(Berichtstext& t, const LohnkontoOptionen& o, const std::vector<const Lauf*>& laeufe) {
  Kontoseite s(t, o.exportFuerExcel);

  s.Kopf(KOPF_TABELLE1, CSV_TABELLE1);
  std::array<Dezimal, TABELLE1> summe1{};
  for (const Lauf* a : laeufe) {
    Werte w = WerteDesLaufs(*a);
    Reihe r = s.Zeile(*a);
    for (size_t k = 0; k < TABELLE1; ++k) {
      r.Betrag(w[k]);
      summe1[k] += Gedruckt(w[k]);
    }
    t.Zeile(r.Text());
  }
  Reihe summe = s.Summe();
  summe.Betrag(summe1[0], 12);
  for (size_t k = 1; k < TABELLE1; ++k) summe.Betrag(summe1[k]);
  s.Summenzeile(summe);

  s.Kopf(KOPF_TABELLE2, CSV_TABELLE2);
  Dezimal mvGrundlage, mvBeitrag, freiw, pendler, dbdz, ausland, spesen, zukunft, pens;
  for (const Lauf* a : laeufe) {
    Dezimal grundlage = MVGrundlage(a->BMVGbetrag), diaeten = DiaetenKmGeld(*a);
    mvGrundlage += Gedruckt(grundlage);
    mvBeitrag += Gedruckt(a->BMVGbetrag);
    freiw += Gedruckt(a->Krankensch);
    pendler += Gedruckt(a->NormArbeitszeit);
    ausland += Gedruckt(a->AuslandsTaet);
    spesen += Gedruckt(diaeten);
    zukunft += Gedruckt(a->Zukunftssicherung);
    pens += Gedruckt(a->AuslPensDG);
    Reihe r = s.Zeile(*a);
    r.Betrag(grundlage).Betrag(a->BMVGbetrag).Betrag(a->Krankensch).Betrag(a->NormArbeitszeit);
    r.Zelle(Ganz(a->gehoertZuStandort, 9));
    // A run over sixty owes no DB and DZ: a plain 0 and nothing to the sum.
    if (a->ueberSechzig) {
      r.Zelle(Ganz(0, 9));
    } else {
      Dezimal b = DbDzGrundlage(*a);
      dbdz += Gedruckt(b);
      r.Betrag(b);
    }
    r.Betrag(a->AuslandsTaet).Betrag(diaeten).Betrag(a->Zukunftssicherung).Betrag(a->AuslPensDG);
    t.Zeile(r.Text() + (o.exportFuerExcel ? ";" : "  ") + a->Bemerkungen);
  }
  summe = s.Summe();
  summe.Betrag(mvGrundlage, 12).Betrag(mvBeitrag).Betrag(freiw).Betrag(pendler).Zelle(Strich(' ', 9));
  summe.Betrag(dbdz).Betrag(ausland).Betrag(spesen).Betrag(zukunft).Betrag(pens);
  s.Summenzeile(summe);

  s.Kopf(KOPF_TABELLE3, CSV_TABELLE3);
  std::array<Dezimal, 5> summe3{};
  for (const Lauf* a : laeufe) {
    const std::array<Dezimal, 5> w = {a->Spesenersatz, a->Vorschuss, a->Exekution, a->Krankensch,
                                      a->Auszahlungsbetrag};
    Reihe r = s.Zeile(*a);
    for (size_t k = 0; k < w.size(); ++k) {
      r.Betrag(w[k]);
      summe3[k] += Gedruckt(w[k]);
    }
    t.Zeile(r.Text());
  }
  summe = s.Summe();
  summe.Betrag(summe3[0], 12);
  for (size_t k = 1; k < summe3.size(); ++k) summe.Betrag(summe3[k]);
  s.Summenzeile(summe);

  // The control sixth's tax is in the run's whole wage tax; said apart where there is one.
  for (const Lauf* a : laeufe)
    if (!a->KontrollsechstelLst.IstNull())
      t.Zeile("Lohnsteuer Kontrollsechstel (§ 77 Abs. 4a EStG) im Monat " + std::to_string(a->Monat) +
              (a->Teilabrechnung > 0 ? "*" : "") + ":" + Zahl(a->KontrollsechstelLst, 12, 2));
  t.Zeile("*) Teilabrechnung");
  t.Zeile("Zahltag soweit nicht anders vermerkt: laut gesetzlicher Fälligkeit (Angestellte: der Letzte des lfd "
          "Monats, Arbeiter: kollektivvertragliche Fälligkeit)");
  t.Zeile("Betriebsstätten lt Bericht \"STANDORT-DATEN\"");
  t.Zeile("Details der Lohnarten von den lfd. Bezügen sehen Sie im Bericht \"Lohnkonten-Details\"");
}

// Month totals of the summary sheet: entries 1..12 the months, 13 the period.
struct Monatssummen {
  std::array<Werte, 14> summe{};
  std::array<Dezimal, 14> ue60{};  // pay of employees over sixty that owes no DB and DZ

  void Addiere(const Lauf& a) {
    int32_t m = a.Monat;
    if (m < 1 || m > 12) return;
    Werte w = WerteDesLaufs(a);
    for (size_t k = 0; k < ANZAHL_WERTE; ++k) {
      summe[size_t(m)][k] += w[k];
      summe[13][k] += w[k];
    }
    if (a.ueberSechzig) {
      // Its DB/DZ-free part already leaves the base with everybody else's;
      // taking it off here as well would lower the other employees' base.
      Dezimal frei = a.BruttoGesamt + a.SachbezuegeAbre - a.SonstSZ - a.DbDzKommStFreierBetrag;
      ue60[size_t(m)] += frei;
      ue60[13] += frei;
    }
  }
  Dezimal Basis(size_t m) const {
    const Werte& w = summe[m];
    return w[BruttoGesamt] + w[Sachbezuege] - w[DbDzKommStFrei] - w[SonstSZ] - ue60[m];
  }
};

// A month's DB/DZ base after the allowance; this sheet takes a base below 0 as 0.
Dezimal SummenblattBasis(Dezimal basis) {
  Dezimal b = LohnsummenFreibetrag(basis);
  return b < Dezimal(0) ? Dezimal(0) : b;
}

void Summenblatt(Berichtstext& t, const LohnkontoOptionen& o, const Monatssummen& ms) {
  const bool csv = o.exportFuerExcel;
  t.Zeile("BETRIEBSSUMMENBLATT");
  DienstgeberZeilen(t, o.dg);
  t.Zeile(ZeitraumZeile(o.monatVon, o.monatBis, o.jahr));
  t.Zeile(Strich('_', BREITE));
  std::string kopf = "Bezeichnung                 ";
  kopf += csv ? ";Gesamtsumme;Monat: 1;" : "   Gesamtsumme / Monat:    1";
  for (int m = 2; m <= 12; ++m) kopf += Ganz(m, 14) + (csv ? ";" : "");
  t.Zeile(kopf);
  t.Zeile(Strich('_', BREITE));

  // The total column is the sum of the twelve month cells as they are printed, to the cent.
  auto zeile = [&](const char* label, auto wert) {
    std::string monate;
    Dezimal gesamt;
    for (size_t m = 1; m <= 12; ++m) {
      const Dezimal w = Gedruckt(wert(m));
      gesamt += w;
      ZahlAnhaengen(monate, w, 14, 2);
      if (csv) monate += ";";
    }
    std::string z = label;
    if (csv) z += ";";
    ZahlAnhaengen(z, gesamt, 14, 2);
    if (csv) z += ";";
    t.Zeile(z + monate);
  };
  auto feld = [&](const char* label, Wert w) { zeile(label, [&](size_t m) { return ms.summe[m][w]; }); };

  feld("Laufende Bezüge brutto      ", Brutto);
  feld("Sonderzahlung               ", Sonderzahlung);
  feld("Sonderzahlung SV-frei       ", SZSVfrei);
  feld("Sonstige Sonderzahlungen    ", SonstSZ);
  feld("Bruttobezüge gesamt         ", BruttoGesamt);
  feld("Sachbezüge                  ", Sachbezuege);
  feld("Sozialversicherungsfrei     ", SVFreibetrag);
  feld("Sozialversicherungsgrundlage", SVGrundlage);
  feld("SV-Beiträge lfd. Bezüge     ", SVlfd);
  feld("SV-Grundlage Sonderzahlung  ", SVGrundlageSZ);
  feld("SV-Beiträge Sonderzahlung   ", SVSZ);
  feld("SV-Beiträge sonst. Sonderzlg", SonstSZSV);
  feld("Service-Entgelt eCard       ", ECard);
  feld("SV-Beiträge DN gesamt       ", SVGesamt);
  feld("Lohnsteuerfreibeträge       ", Freibetr);
  feld("Lohnsteuergrundlage         ", GrundlageLST);
  feld("Lohnsteuer                  ", LST);
  feld("Lohnsteuer Freibetrag SZ    ", LstFreibetragSZ);
  feld("Lohnsteuergrundlage SZ      ", GrundlLstSZ);
  feld("Lohnsteuer Sonderzahlung    ", LstSZ);
  feld("LST / Absetzbetrag + FABO   ", SonstSZLST);
  if (!ms.summe[13][Kontrollsechstel].IstNull()) feld("Lohnsteuer Kontrollsechstel ", Kontrollsechstel);
  feld("Lohnsteuer gesamt           ", LstGesamt);
  feld("Netto Auszahlungsbetrag     ", Netto);
  zeile("Grundl. Mitarbeitervorsorge ", [&](size_t m) { return MVGrundlage(ms.summe[m][BMVG]); });
  feld("Mitarbeitervorsorgebeitrag  ", BMVG);
  feld("Freiwillige Beiträge § 16   ", Krankensch);
  feld("Pendlerpauschale § 16       ", Pendlerpauschale);
  // The levies take each month's base after the allowance; their total is what the months pay.
  std::array<Dezimal, 13> dbdzGrundlage{};
  for (size_t m = 1; m <= 12; ++m) dbdzGrundlage[m] = SummenblattBasis(ms.Basis(m));
  zeile("Grundlage DB DZ             ", [&](size_t m) { return ms.Basis(m); });
  zeile("Dienstgeberbeitrag          ", [&](size_t m) { return dbdzGrundlage[m] * o.dbSatz / Dezimal(100); });
  zeile("Dienstgeberzuschlag         ", [&](size_t m) { return dbdzGrundlage[m] * o.dzSatz / Dezimal(100); });
  feld("Auslandstätigkeit § 3       ", AuslandsTaet);
  feld("Diäten, KM-Geld § 26        ", Diaeten);
  feld("Zukunftssicherung § 3       ", Zukunftssicherung);
  feld("Beitr.ausl.PensK (§ 26 Z 7) ", AuslPensDG);
  feld("Vorschuss                   ", Vorschuss);
  feld("Exekution                   ", Exekution);
  t.Zeile(Strich('_', BREITE));
  t.Zeile();
}

}  // namespace

BerichtErgebnis LohnkontoDrucken(const LohnkontoOptionen& o) {
  BerichtErgebnis erg;
  Berichtstext t(o.berichtDatei);
  Auswahl auswahl = ZeitraumAuswahl(o.monatVon, o.monatBis, o.jahr, o.persNr);
  // The sheet sums the runs as they are read: each run counts once for every
  // record of its employee in the employee file, as the pages would.
  Monatssummen ms;
  std::unordered_map<int32_t, int> eintraege;
  if (o.summenblatt) {
    auswahl.personalGelesen = [&](const std::vector<PersonalSatz>& personal) {
      for (const PersonalSatz& p : personal)
        if (o.persNr == 0 || p.PersNr() == o.persNr) ++eintraege[p.PersNr()];
    };
    auswahl.jeLauf = [&](const Lauf& a) {
      auto it = eintraege.find(a.PersNr);
      if (it != eintraege.end())
        for (int i = 0; i < it->second; ++i) ms.Addiere(a);
    };
  }
  Bestand b = BestandLesen(o.stem, "PER", o.ext, auswahl, erg);
  if (b.ok && o.summenblatt) {
    Summenblatt(t, o, ms);
  } else if (b.ok) {
    LaeufeJeDN jeDN(b);
    bool erste = true;
    for (const PersonalSatz& p : b.personal) {
      if (o.persNr != 0 && p.PersNr() != o.persNr) continue;
      Seitenkopf(t, o, p, erste);
      Kontoblatt(t, o, jeDN.Von(p.PersNr()));
      erste = false;
    }
  }
  t.Abschliessen(erg);
  return erg;
}

}  // namespace tessra
