/*
 * Prints two reports around one shared wage table: the payslips of a month and the payroll-account
 * details of a period. Both collect their runs in the callback of BerichtsdatenLesen and write
 * them afterwards in the order of the employee file, the payslips from kept records, the details
 * from text laid out during reading. A payslip runs from letter head and run data through wage
 * table, gross pay and deductions to the employer's contributions and, with partial runs, the
 * totals so far. Its sections come in a fixed-column layout or with semicolons. Faulty wage lines
 * end up in one closing message.
 */
#include "reports/monthly/Lohnabrechnung.h"

#include <algorithm>
#include <array>

#include "payroll/fach/Abrechnung.h"
#include "platform/Text1252.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

std::string Wt(const std::string& fest, const std::string& csv, bool c) { return c ? csv : fest; }

// A row of quantity, rate and amount: the label to 12, then 12, 9 and 10.
std::string Mengenzeile(const std::string& festLabel, const std::string& csvLabel, bool csv, Dezimal menge,
                        Dezimal satz, Dezimal betrag) {
  if (csv) return csvLabel + Betrag(menge, 12) + ";" + Betrag(satz, 9) + ";" + Betrag(betrag, 10);
  // The three numbers end at columns 24, 33 and 43, under Anzahl, Satz and EUR of the table
  // heading.
  return Feld(festLabel, 12) + Betrag(menge, 12) + Betrag(satz, 9) + Betrag(betrag, 10);
}

// One kind of overtime: the run's getters for hours and amount, and the surcharge as a share of
// the hourly wage, 1 for 100 % and 2 for 200 %.
struct Ueberstundenart {
  const char* label;
  Dezimal (AbrechnungsSatz::*stunden)() const;
  Dezimal (AbrechnungsSatz::*betrag)() const;
  Dezimal faktor;
};

// The labels are 12 characters long, blanks included, because the table prints them unpadded in
// front of the hours. A new entry needs the same width or its numbers leave their columns.
const std::array<Ueberstundenart, 4>& Ueberstundenarten() {
  static const std::array<Ueberstundenart, 4> arten = {{
      {"Überstd 50% ", &AbrechnungsSatz::Ueberstunden50, &AbrechnungsSatz::LohnGehaltUeberstunden50,
       Dezimal::AusRoh(500000)},
      {"Überstd 75% ", &AbrechnungsSatz::Ueberstunden75, &AbrechnungsSatz::LohnGehaltUeberstunden75,
       Dezimal::AusRoh(750000)},
      {"Übstd  100% ", &AbrechnungsSatz::Ueberstunden100, &AbrechnungsSatz::LohnGehaltUeberstunden100, 1},
      {"Übstd  200% ", &AbrechnungsSatz::Ueberstunden200, &AbrechnungsSatz::LohnGehaltUeberstunden200, 2},
  }};
  return arten;
}

// Lines kept in memory, one "\n" after each, to be written out later.
struct Zeilenpuffer {
  // BerichtLohnkontenDetails splits this text at "\n" again, so a line handed in must not contain
  // one itself.
  std::string text;
  // Has the same form as the call on Berichtstext, which lets the templates below write to either
  // of them.
  void Zeile(std::string_view z = "") {
    text += z;
    text += '\n';
  }
};

// A remark of up to 50 characters on one line, a longer one split after 50.
template <class Text>
void Bemerkung(Text& t, const std::string& text, const std::string& folgeVorsatz, const char* auf,
               const char* zu) {
  if (Zeichenzahl(text) <= 50) {
    t.Zeile(auf + text + zu);
    return;
  }
  // The cut is made by characters and the rest taken by the bytes of the first part, so an umlaut
  // at the cut stays whole. A remark of 70 characters gives 50 and a hyphen, then 20; the rest is
  // not split again.
  std::string vorne = ErsteZeichen(text, 50);
  t.Zeile(auf + vorne + "-");
  t.Zeile(folgeVorsatz + text.substr(vorne.size()) + zu);
}

}  // namespace

// Blanks and trailing hyphens are stripped before one hyphen is added, so "D", "D-" and "D - " all
// give "D-". A blank country gives no prefix at all.
std::string Laendervorsatz(const std::string& gespeichert, int32_t plz) {
  std::string land = Getrimmt(gespeichert);
  while (!land.empty() && land.back() == '-') land = Getrimmt(land.substr(0, land.size() - 1));
  if (land.empty()) return "";
  // The postcode is a number and has lost its leading zero, while German postcodes have five
  // digits: 1067 with "D" comes out as D-01067.
  return land + "-" + (land == "D" && plz > 0 && plz < 10000 ? "0" : "");
}

namespace {

// The wage table of a run from its heading to "Brutto lfd. Bezüge", shared by
// the payslip and the payroll-account details; `bemerkung` writes the remark
// in its place.
template <class Text>
void LohnartenTabelle(Text& t, const AbrechnungsSatz& r, const PersonalSatz* dn, bool csv,
                      LohnartenPruefung& lohnarten, const std::function<void()>& bemerkung) {
  if (csv) {
    t.Zeile(" ");
    t.Zeile("Lohnart;Anzahl;Satz;EUR;Gesamt EUR");
  } else {
    t.Zeile(Strich('-', 56));
    t.Zeile("Lohnart           Anzahl     Satz       EUR   Gesamt EUR");
    t.Zeile(Strich('-', 56));
  }
  // Each field converted once: a year of runs goes through here.
  const Dezimal gehalt = r.Gehalt(), lohnNormal = r.LohnNormalstunden(), zulage = r.Zulage(),
                mehr = r.LohnGehaltMehrstunden(), mehrZuschlag = r.MehrstdZuschlag();
  if (!gehalt.IstNull()) {
    static const char* fest[] = {"Bezüge:", "Lehrlingsentschädigung:", "Lohn:", "Gehalt:"};
    static const char* zelle[] = {"Bezüge                 ;;;", "Lehrlingsentschädigung ;;;",
                                  "Lohn                   ;;;", "Gehalt                 ;;;"};
    int s = r.SozialeStellung();
    // A position outside 1 to 3 falls back to the neutral label at index 0, which also keeps the
    // index within both arrays.
    int k = s >= 1 && s <= 3 ? s : 0;
    // The payroll-account details pass no employee. There a run with neither a stored kind nor
    // amounts for hours is shown as a fixed salary.
    if (GehaltIstStundenlohn(r, dn))  // a rate, in the rate's column: the hours carry the pay
      t.Zeile(csv ? "Stundenlohn;;" + Betrag(gehalt, 9) : Feld("Stundenlohn:", 24) + Betrag(gehalt, 9));
    else
      t.Zeile(csv ? zelle[k] + Betrag(gehalt, 12) : Feld(fest[k], 31) + Betrag(gehalt, 12));
    if (!csv && !r.BE_BeitragspflEinmalzahlung().IstNull())
      t.Zeile("Beitragspflichtige Einmalzlg.: " + Betrag(r.BE_BeitragspflEinmalzahlung(), 12));
  }
  if (lohnNormal > 0)
    t.Zeile(Mengenzeile("Normalstd:", "Normalstd  ;", csv, r.Normalstunden(), gehalt, lohnNormal));
  if (zulage > 0)
    t.Zeile(Wt(Feld("Sonstige Bezüge:", 31), "Sonstige Bezüge;;;", csv) + Betrag(zulage, 12));
  if (!r.Bemerkungen().empty()) bemerkung();
  if (mehr > 0)
    t.Zeile(Mengenzeile("Mehrstd:", "Mehrstd    ;", csv, r.Mehrstunden(), r.MehrstdSatz(), mehr));
  if (!mehrZuschlag.IstNull())
    t.Zeile(csv ? "mit Mehrstunden-Zuschlag %:;;" + Betrag(mehrZuschlag, 5)
                : "(mit Mehrstunden-Zuschlag:  " + Betrag(mehrZuschlag, 5) + " %)");
  Dezimal stundenlohn = r.Stundenlohn();
  for (const Ueberstundenart& u : Ueberstundenarten()) {
    Dezimal betrag = (r.*u.betrag)();
    if (!(betrag > 0)) continue;
    Dezimal stunden = (r.*u.stunden)();
    std::string label = u.label;
    // The amount in the main row is the one stored with the run; these two are worked out again to
    // explain it, and nothing here compares them. At 20.00 an hour, 3 hours at 50 % show 60.00 and
    // 30.00.
    Dezimal grund = stundenlohn * stunden, zuschlag = stundenlohn * stunden * u.faktor;
    if (csv) {
      t.Zeile(label + ";" + Betrag(stunden, 12) + ";" + Betrag(stundenlohn, 9) + ";" + Betrag(betrag, 10));
      t.Zeile("  (Grundbetrag:;" + Betrag(grund, 10) + ";Zuschlag: ;" + Betrag(zuschlag, 12) + ")");
    } else {
      t.Zeile(label + Betrag(stunden, 12) + Betrag(stundenlohn, 9) + Betrag(betrag, 10));
      t.Zeile("  (Grundbetrag:" + Betrag(grund, 9) + " Zuschlag: " + Betrag(zuschlag, 8) + ")");
    }
  }
  if (Dezimal nacht = r.davonNachtZuschl(); nacht > 0) {
    if (csv) {
      t.Zeile("davon Zuschläge für Nachtarbeit:;;;" + Betrag(nacht, 12));
    } else {
      // This surcharge is worked out from the 100 % overtime hours, while the tax-free part in the
      // next row is the stored amount. The semicolon layout shows the stored amount alone.
      t.Zeile("(davon Zuschlag Nachtarbeit § 68:" + Betrag(stundenlohn * r.Ueberstunden100(), 10) + ")");
      t.Zeile("(steuerfrei für Nachtarbeit § 68:" + Betrag(nacht, 10) + ")");
    }
  }
  if (Dezimal urlaub = r.LohnUrlaubstunden(); urlaub > 0)
    t.Zeile(Mengenzeile("UrlaubStd:", "UrlaubStd  ;", csv, r.Urlaubstunden(), gehalt, urlaub));
  if (Dezimal fehl = r.LohnFehlstunden(); fehl > 0)
    t.Zeile(Mengenzeile("FehlStd:", "FehlStd    ;", csv, r.Fehlstunden(), gehalt, fehl));
  if (Dezimal svFrei = r.SVFreibetrag(); csv && svFrei > 0)
    t.Zeile("davon sozialversicherungsfrei:;;;" + Betrag(svFrei, 12));
  // Non-cash rows are benefits in kind of the run and a 212 row a notional SV
  // base, outside its gross pay, whatever their sign; a run stored while they
  // were still paid out holds them in its gross pay, and there they stay.
  using Art = LohnartenPruefung::Art;
  // The rows are collected first because they are printed in up to three places. Calling Lesen
  // again for each group would note the same faulty line several times.
  std::vector<std::pair<LohnartWerte, Art>> zeilen;
  for (int i = 1; i <= 10; ++i) {
    LohnartWerte l = lohnarten.Lesen(r, i);
    // A count that did not convert is 0 as well, so such a line is missing from the table and
    // appears only in the closing message.
    if (l.leer || l.anzahl.IstNull()) continue;
    const Art art = LohnartenPruefung::ArtDerZeile(r, l.code);
    zeilen.emplace_back(std::move(l), art);
  }
  auto zeile = [&](const LohnartWerte& l) {
    t.Zeile(l.text);
    if (csv)
      t.Zeile(" Code: " + Ganz(l.code, 3) + "; " + Betrag(l.anzahl, 12) + "; " + Betrag(l.satz, 8) + ";" +
              Betrag(l.anzahl * l.satz, 9));
    else
      t.Zeile(" Code: " + Ganz(l.code, 3) + "  " + Betrag(l.anzahl, 12) + " " + Betrag(l.satz, 8) + " " +
              Betrag(l.anzahl * l.satz, 9));
  };
  // The heading waits for the first matching row, so a group without rows leaves nothing on the
  // slip. Within a group the rows keep their stored order.
  auto gruppe = [&](Art art, const char* ueberschrift) {
    bool erste = true;
    for (const auto& [l, a] : zeilen) {
      if (a != art) continue;
      if (erste && ueberschrift) t.Zeile(ueberschrift);
      erste = false;
      zeile(l);
    }
  };
  // These rows stand above the rule because the total below includes them; the other two groups
  // follow after the total.
  gruppe(Art::Brutto, nullptr);
  if (csv)
    t.Zeile(" ");
  else
    t.Zeile(Strich('-', 56));
  t.Zeile(Wt(Feld("Brutto lfd. Bezüge:", 44), "Brutto lfd. Bezüge; ;;;", csv) + Betrag(r.Brutto(), 12));
  gruppe(Art::Sachbezug, "Sachbezüge (unbar, nicht ausbezahlt):");
  gruppe(Art::FiktiveGrundlage, "Fiktive SV-Beitragsgrundlage (nicht ausbezahlt):");
}

// One employee's leave in days and time account in hours. The Monat values cover the printed
// month, the Bisher values everything up to and including it, earlier years too.
struct Konten {
  Dezimal urlaubMonat, zeitMonat, urlaubBisher, zeitBisher;
};

// Running totals over one employee's runs of the month, from the main run on.
struct Summen {
  Dezimal brutto, sv, lst, netto, auszahlung;
};

// Writes one slip after another into the same text, so one object has to serve the whole report:
// it remembers whether a page was begun and gathers the faults of every slip. It keeps references
// to the order and the text, and both must outlive it.
class Lohnzettel {
 public:
  Lohnzettel(const MonatsberichtAuftrag& a, Berichtstext& t) : a_(a), t_(t), csv_(a.exportFuerExcel) {
    // The setting is held between 1 and the maximum. It applies to the fixed layout only; the
    // semicolon layout has its own 4 and 6 blank lines around the address.
    n_ = std::clamp(a.zeilenVorNachAdresse, 1, MAX_ZEILEN_VOR_NACH_ADRESSE);
  }

  void Schreiben(const PersonalSatz& p, const AbrechnungsSatz& r, const Konten& k, bool briefkopf,
                 const Summen* summen) {
    // Without a letter head there is no page break either, so a partial run continues below the
    // slip before it. The null pointer for `summen` means that no totals are printed.
    if (briefkopf) Briefkopf(p);
    Kopf(p, r, k);
    LohnartenTabelle(t_, r, &p, csv_, lohnarten_, [&] {
      Bemerkung(t_, r.Bemerkungen(), csv_ ? "" : " ", "(", ")");
    });
    Brutto(r);
    Abzuege(p, r);
    Dienstgeberbeitraege(r);
    if (summen) Summenblock(r, *summen);
    erster_ = false;
  }
  LohnartenPruefung& Lohnarten() { return lohnarten_; }

 private:
  void Z(const std::string& s) { t_.Zeile(s); }
  void Z(const std::string& fest, const std::string& csv) { t_.Zeile(csv_ ? csv : fest); }

  void Briefkopf(const PersonalSatz& p) {
    const DienstgeberKopf& dg = a_.dg;
    if (csv_) {
      // In the semicolon layout the first slip starts in the very first row. The fixed layout puts
      // a blank line at the top of each letter, the first included.
      if (!erster_) {
        t_.Seitenvorschub();
        Z("");
      }
    } else {
      if (!erster_) t_.Seitenvorschub();
      Z("");
    }
    Z(Getrimmt(dg.Anrede).empty() ? dg.Name : dg.Anrede + " " + dg.Name);
    Z(dg.PLZ + " " + dg.Ort + " " + dg.Strasse);
    std::string e = csv_ ? "" : "     ";
    Leerzeilen(t_, csv_ ? 4 : n_);
    Z(e + (p.weiblich() ? "Frau" : "Herrn"));
    Z(e + p.Vorname() + " " + p.FamName());
    Z(e + p.Strasse());
    Z(e + Laendervorsatz(p.AdresseLand(), p.PLZ()) + std::to_string(p.PLZ()) + " " + p.Ort());
    Leerzeilen(t_, csv_ ? 6 : n_);
  }

 private:
  void Kopf(const PersonalSatz& p, const AbrechnungsSatz& r, const Konten& k) {
    const DienstgeberKopf& dg = a_.dg;
    std::string monat = std::to_string(r.Monat()) + " / " + std::to_string(r.Jahr());
    if (r.Teilabrechnung() == 0) {
      Z("L O H N - / G E H A L T S A B R E C H N U N G");
      if (csv_) {
        Z("Dienstgeber ;" + dg.Anrede + " " + dg.Name);
        Z(" ;" + dg.PLZ + " " + dg.Ort + ", " + dg.Strasse);
        Z("");
      }
      Z("Abrechnungsmonat: " + monat, "Abrechnungsmonat ;" + monat);
    } else {
      // A partial run can follow on the same page, so a blank line sets it apart.
      Z("");
      Z("T E I L - A B R E C H N U N G : " + std::to_string(r.Teilabrechnung()),
        "T E I L - A B R E C H N U N G  ;" + std::to_string(r.Teilabrechnung()));
      Z("Abrechnungsmonat: " + monat, "Abrechnungsmonat ;" + monat);
    }
    // Either day may be missing: 5 and 20 give "Von Tag 5 bis 20", the end alone gives " bis 20".
    if (r.VonDatum() > 0 || r.BisDatum() > 0)
      Z((r.VonDatum() > 0 ? "Von Tag " + std::to_string(r.VonDatum()) : "") +
        (r.BisDatum() > 0 ? " bis " + std::to_string(r.BisDatum()) : ""));
    Z("PersonalNr: " + std::to_string(r.PersNr()), "PersonalNr ;" + std::to_string(r.PersNr()));
    Z("BIC (BLZ/Bank): " + r.Bank(), "BIC (BLZ/Bank) ;" + r.Bank());
    Z(Feld("IBAN (Konto):", 16) + r.BankKtoNr(), "IBAN (Konto) ;" + r.BankKtoNr());
    Z("Beschäftigtengruppe: " + r.mBSGR(), "Beschäftigtengruppe ;" + r.mBSGR());
    if (!csv_) {
      Z(Feld("SV-Nummer:", 16) + p.SVNr());
      if (!Getrimmt(p.EintrittsDatum()).empty()) Z(Feld("Info Ein-/Austritt:", 21) + p.EintrittsDatum());
    }
    static const char* stellung[] = {"", "Lehrling", "Arbeiter", "Angestellter"};
    int s = r.SozialeStellung();
    std::string st = Ganz(s, 1) + " = " + (s >= 1 && s <= 3 ? stellung[s] : "");
    Z("Soziale Stellung: " + st, "Soziale Stellung: ;" + st);
    if (csv_) {
      Z("Urlaub:    ;" + Betrag(k.urlaubMonat, 12) + ";Summe: ;" + Betrag(k.urlaubBisher, 12));
      Z("Zeitkonto: ;" + Betrag(k.zeitMonat, 12) + ";Summe: ;" + Betrag(k.zeitBisher, 12));
    } else {
      Z("Urlaub   :" + Betrag(k.urlaubMonat, 12) + " Gesamt: " + Betrag(k.urlaubBisher, 12));
      Z("Zeitkonto:" + Betrag(k.zeitMonat, 12) + " Gesamt: " + Betrag(k.zeitBisher, 12));
    }
    if (r.SV_Lohn_Tage() > 0)
      Z(Feld("SV/Lst. Tage:", 18) + std::to_string(r.SV_Lohn_Tage()), "SV/Lst. Tage:;" + std::to_string(r.SV_Lohn_Tage()));
  }

  // A label of 31 characters (fixed) or its cells, and an amount in 12.
  void Z31(const char* fest, const char* csv, Dezimal betrag) {
    // 31 and 12 characters end at column 43, under EUR. Z44 ends at 56, under Gesamt EUR, so the
    // choice between the two decides the column of an amount.
    t_.Zeile((csv_ ? std::string(csv) : Feld(fest, 31)) + Betrag(betrag, 12));
  }
  // A label of 44 characters (fixed) or its cells, and an amount in 12.
  void Z44(const std::string& fest, const std::string& csv, Dezimal betrag) {
    // The fixed label must arrive at its full 44 characters, because it comes either from Feld or
    // from Abzug, which sets the minus sign as the last of them. Z31 does its own padding.
    t_.Zeile((csv_ ? csv : fest) + Betrag(betrag, 12));
  }
  // 43 blanks and 13 signs underline just the right-hand column of the 56.
  void Doppelstrich() { Z(std::string(43, ' ') + std::string(13, '='), " "); }

  void Brutto(const AbrechnungsSatz& r) {
    auto sonder = [&](const std::string& text, Dezimal betrag) {
      // The label is text stored with the run, and the amount alone decides: a payment of 0 is
      // left out even when its label is filled.
      if (!betrag.IstNull()) Z44(Auffuellen(text, 44, true, ' '), text + ";;;;", betrag);
    };
    sonder(r.SonderZlg(), r.Sonderzahlung());
    sonder(r.SZSVfreiText(), r.SZSVfrei());
    sonder(r.SonstSZText(), r.SonstSZ());
    Z44(Feld("Brutto gesamt:", 44), "Brutto gesamt; ;;;", r.BruttoGesamt());
    Doppelstrich();
  }

  void Abzuege(const PersonalSatz& p, const AbrechnungsSatz& r) {
    // The run's benefits in kind hold its notional SV base too: each is named for what it is, and
    // printed whatever its sign (a correction may be negative).
    const Dezimal fiktiv = lohnarten_.Summe(r, LohnartenPruefung::Art::FiktiveGrundlage);
    // With 1300.00 stored and a notional row of 300.00, the slip shows 1000.00 here and 300.00 in
    // the next row.
    if (Dezimal sach = r.SachbezuegeAbre() - fiktiv; !sach.IstNull()) Z31("Sachbezüge:", "Sachbezüge;;;", sach);
    if (!fiktiv.IstNull()) Z31("Fiktive SV-Grundlage:", "Fiktive SV-Grundlage;;;", fiktiv);
    Z("");
    if (r.SVFreibetrag() > 0) Z31("SV-Freibeträge:", "SV-Freibeträge;;;", r.SVFreibetrag());
    if (!csv_) {
      // As the mBGM and the payroll account report them: special payments above the sixth as
      // special payments, the current base within the month's ceiling.
      const GemeldeteSVGrundlagen g = SVGrundlagenWieGemeldet(
          r.SVBeitragsgrundlage(), r.SVBeitragsGrundlageSonderzahlung(), r.Sueberschreitung(), r.ueberMaxSVBeitrGrdlSZ());
      Z44(Feld("SV Beitragsgrundlage lfd:", 44), "", g.lfd);
      if (!g.sz.IstNull()) Z44(Feld("SV Beitragsgrundlage SZ:", 44), "", g.sz);
    } else if (!r.ServiceEntgelt_eCard().IstNull()) {
      // The semicolon layout names the e-card fee among the deductions here; the fixed layout does
      // so below the net amount.
      Z("Service-Entgelt e-Card ;;;;-" + Betrag(r.ServiceEntgelt_eCard(), 12));
    }
    Z44(Abzug("SV-Abzüge gesamt"), "SV-Abzüge gesamt;;;;-", r.SV_AbzGes());
    // NormArbeitszeit supplies the commuter allowance, which is contained in Freibetr. It is taken
    // out of the allowances so that the two rows add up again: 150.00 with 60.00 in it prints as
    // 90.00 and 60.00.
    Dezimal pendler = r.NormArbeitszeit(), frei = r.Freibetr();
    if (pendler > 0) {
      if (frei > 0) Z31("LST-Freibeträge:", "LST-Freibeträge ;;;", frei - pendler);
      Z31("Pendlerpauschale:", "Pendlerpauschale ;;;", pendler);
    } else if (frei > 0) {
      Z31("LST-Freibeträge:", "LST-Freibeträge ;;;", frei);
    }
    Z31("LST-Grundlage lfd:", "LST-Grundlage lfd ;;;", r.GrundlageLST());
    if (r.Alleinverdiener()) Z("Alleinverdiener");
    Z31("Lohnsteuerbetrag lfd:", "Lohnsteuerbetrag lfd ;;;", r.LohnsteuerBetrag());
    if (!r.GrundlLstSZ().IstNull())
      Z31("LST-Grundlage Sonderzahlungen: ", "LST-Grundlage Sonderzahlungen ;;;", r.GrundlLstSZ());
    if (!r.LstSZ().IstNull()) Z31("Lohnsteuerbetrag Sonderzahlg.: ", "Lohnsteuerbetrag Sonderzahlg. ;;;", r.LstSZ());
    // The tax typed on other special payments, and the credits: the commuter euro and one typed.
    const Dezimal sonstLst = r.SonstSZLSTOhnePendlereuro(),
                  absetz = Min(sonstLst, Dezimal()) - r.PendlereuroGewaehrt();
    // The sign separates tax from credit. With 10.00 typed and a commuter euro of 4.00, the rows
    // show 10.00 and -4.00; with -10.00 typed there is one row of -14.00.
    if (sonstLst > 0) Z31("Lohnsteuer sonst. Sonderzahlg.:", "Lohnsteuer sonst. Sonderzahlg. ;;;", sonstLst);
    if (absetz < 0) Z31("Absetzbetrag Lohnsteuer:", "Absetzbetrag Lohnsteuer ;;;", absetz);
    if (!r.KontrollsechstelLst().IstNull())
      Z31("Lohnsteuer Kontrollsechstel:", "Lohnsteuer Kontrollsechstel ;;;", r.KontrollsechstelLst());
    // The bonus is negated for print because it lowers the tax.
    if (!r.FABObetrag().IstNull()) Z31("Familienbonus Plus:", "Familienbonus Plus ;;;", -r.FABObetrag());
    Z(std::string(56, '-'), " ");
    // The run's whole wage tax, after the family bonus: the figure the net
    // pay was computed with, in both layouts.
    Z44(Abzug("Lohnsteuer:"), "Lohnsteuer ;;;; -", r.LstGesamt());
    Z44(Feld("NettoBetrag:", 44), "NettoBetrag ;;;;", r.NettoBetrag());
    Doppelstrich();
    if (!csv_ && !r.ServiceEntgelt_eCard().IstNull())
      Z44(Abzug("Service-Entgelt e-Card:"), "", r.ServiceEntgelt_eCard());
    if (r.Spesenersatz() > 0) Notiz(p, "_Spesen.TXT", r.Spesenersatz(), true);
    if (!r.Vorschuss().IstNull()) Notiz(p, "_Vorschuss.TXT", r.Vorschuss(), false);
    if (!r.Exekution().IstNull()) Z44(Abzug("Exekution:"), "Exekution ;;;; -", r.Exekution());
    if (r.Krankensch() > 0)
      Z44(Abzug("Einbehaltene freiwillige Beiträge:"), "Einbehaltene freiwillige Beiträge ;;;;-", r.Krankensch());
    // The payout is the figure stored with the run and is not summed up from the rows above.
    Z44(Feld("Auszahlungsbetrag:", 44), "Auszahlungsbetrag ;;;;", r.Auszahlungsbetrag());
    Z(std::string(56, '='), " ");
  }

  // The employee's notes file in place of the label of the expense refund or
  // the advance.
  void Notiz(const PersonalSatz& p, const char* endung, Dezimal betrag, bool spesen) {
    std::string roh;
    // For employee 17 the expense note is <stem>_17_Spesen.TXT. When it cannot be read, the
    // built-in labels further down are used.
    if (DateiInhalt(a_.stem + "_" + std::to_string(p.PersNr()) + endung, roh)) {
      std::vector<std::string> zeilen = FremdtextZeilen(roh);
      // The last line is held back because the semicolon layout puts the amount behind it. If the
      // file ends with a line end, that last line is empty and the amount stands alone.
      for (size_t i = 0; i + 1 < zeilen.size(); ++i) Z(zeilen[i]);
      if (csv_) {
        Z(zeilen.back() + (spesen ? " ;;;;" : ";;;; -") + Betrag(betrag, 12));
      } else {
        Z(zeilen.back());
        // A note can have any length, so the amount gets a row of its own here and still ends at
        // column 56. An advance carries its minus at character 44, as Abzug would place it.
        Z((spesen ? std::string(44, ' ') : std::string(43, ' ') + "-") + Betrag(betrag, 12));
      }
      return;
    }
    if (csv_) {
      if (spesen) {
        Z("Spesenersatz");
        Z(" ;;;;" + Betrag(betrag, 12));
      } else {
        Z("Vorschuss ;;;; -" + Betrag(betrag, 12));
      }
    } else {
      Z44(spesen ? Feld("Spesenersatz:", 44) : Abzug("Vorschuss:"), "", betrag);
    }
  }

  void Dienstgeberbeitraege(const AbrechnungsSatz& r) {
    if (csv_) {
      Z("BMVG-Beitrag ; " + Betrag(r.BMVGbetrag(), 12));
      return;
    }
    // 37 and 6 characters end at column 43: the employer's contributions stand beside the pay and
    // change no total of the slip.
    Z(Feld("BMVG-Beitrag:", 37) + Betrag(r.BMVGbetrag(), 6));
    if (!r.Zukunftssicherung().IstNull())
      Z(Feld("Zukunftssicherung gem § 3:", 37) + Betrag(r.Zukunftssicherung(), 6));
    if (!r.AuslPensDG().IstNull()) {
      Z("Arbeitgeberbeiträge an ausländische");
      Z(Feld("   Pensionskassen (§ 26 Z 7):", 37) + Betrag(r.AuslPensDG(), 6));
    }
  }

  // The totals include the run just printed: after a main run of 2000.00 gross and a first partial
  // run of 300.00, the block shows 2300.00.
  void Summenblock(const AbrechnungsSatz& r, const Summen& s) {
    Z("");
    std::string teil = std::to_string(r.Teilabrechnung());
    Z("S U M M E N - bis Teil-Abrechnung " + teil, "S U M M E N - bis Teil-Abrechnung ; ;" + teil);
    Z(std::string(56, '-'), " ");
    auto zeile = [&](const char* label, Dezimal betrag) {
      Z44(Feld(std::string(label) + ":", 44), std::string(label) + " ;;;;", betrag);
    };
    zeile("Brutto Gesamtbetrag", s.brutto);
    zeile("Sozialversicherung Gesamtbetrag", s.sv);
    zeile("Lohnsteuer Gesamtbetrag", s.lst);
    zeile("Netto Gesamtbetrag", s.netto);
    zeile("Auszahlungsbetrag gesamt", s.auszahlung);
    Z(std::string(56, '='), " ");
  }

  const MonatsberichtAuftrag& a_;
  Berichtstext& t_;
  bool csv_;
  int n_;
  // Stays true until the first slip is finished and keeps a page break from opening the report.
  bool erster_ = true;
  LohnartenPruefung lohnarten_;
};

}  // namespace

// The order is a copy because the period may be shortened. The balances need runs of all earlier
// years, so they are added up during the single pass, while only the selected runs are kept as
// records.
BerichtErgebnis BerichtLohnabrechnung(MonatsberichtAuftrag a) {
  BerichtErgebnis e;
  if (AufEinenMonat(a)) e.meldungen.push_back(MELDUNG_LOHNZETTEL_EIN_MONAT);
  std::unordered_map<int32_t, Konten> konten;
  AbrechnungenJeDN laeufe;
  Auswahl zeitraum = Zeitraum(a);
  Berichtseingang ein = BerichtsdatenLesen(
      a,
      [&](const uint8_t* s) {
        int32_t m = I32An(s, AbrechnungsSatz::Monat_Offset), j = I32An(s, AbrechnungsSatz::Jahr_Offset);
        // For March 2024, a run of November 2023 or January 2024 counts in `bisher` alone, one of
        // March in both, and one of April in neither.
        bool monat = j == a.jahr && m == a.von, bisher = j < a.jahr || (j == a.jahr && m <= a.von);
        if (monat || bisher) {
          // The balances are filled before the Zeitraum selection is asked, so they also include
          // runs that a given cost centre keeps off the slips.
          Konten& k = konten[I32An(s, AbrechnungsSatz::PersNr_Offset)];
          Dezimal urlaub = AbrechnungsSatz::BetragAn(s, AbrechnungsSatz::UrlaubsKontoTage_Offset, "UrlaubsKontoTage"),
                  zeit = AbrechnungsSatz::BetragAn(s, AbrechnungsSatz::ZeitKontoStd_Offset, "ZeitKontoStd");
          if (monat) k.urlaubMonat += urlaub, k.zeitMonat += zeit;
          if (bisher) k.urlaubBisher += urlaub, k.zeitBisher += zeit;
        }
        if (zeitraum.lauf(s)) laeufe.Aufnehmen(s);
      },
      e);
  Berichtstext t(a.berichtDatei);
  Lohnzettel zettel(a, t);
  for (const PersonalSatz& p : ein.personal) {
    Summen summen;
    bool teilFlag = false, ersterDesDN = true;
    for (const AbrechnungsSatz& r : laeufe.Von(p.PersNr())) {
      // Adding comes before printing so that the totals block covers the current run. Von delivers
      // the main run first, which makes the sums grow in the order of the slips.
      summen.brutto += r.BruttoGesamt();
      summen.sv += r.SV_AbzGes();
      summen.lst += r.LstGesamt();
      summen.netto += r.NettoBetrag();
      summen.auszahlung += r.Auszahlungsbetrag();
      // Once set, the flag holds for the employee's remaining runs; a main run on its own gets no
      // totals.
      if (r.Teilabrechnung() > 0) teilFlag = true;
      // An employee's first payslip always opens a letter of its own.
      zettel.Schreiben(p, r, konten[p.PersNr()], r.Teilabrechnung() == 0 || ersterDesDN, teilFlag ? &summen : nullptr);
      ersterDesDN = false;
    }
  }
  t.Abschliessen(e);
  // The table fills the collector while slips are written, so it is complete only after the last
  // one.
  if (std::string m = zettel.Lohnarten().Meldung(); !m.empty()) e.meldungen.push_back(m);
  return e;
}

// The period is not shortened here: each selected run of von..bis gets its own table.
BerichtErgebnis BerichtLohnkontenDetails(const MonatsberichtAuftrag& a) {
  BerichtErgebnis e;
  Berichtstext t(a.berichtDatei);
  t.Zeile("Lohnkonten-Details");
  t.Zeile("enthält Details über die Lohnarten der lfd. Bezüge");
  t.Zeile();
  DienstgeberZeilen(t, a.dg);
  t.Zeile();
  t.Zeile(ZeitraumZeile(a.von, a.bis, a.jahr));
  // Each run's table is written while the payroll file is read, and put in
  // place under its employee afterwards: a year of runs is not kept in memory.
  struct Teil {
    int32_t monat, teilabrechnung;
    std::string text;
  };
  std::unordered_map<int32_t, std::vector<Teil>> teile;
  LohnartenPruefung lohnarten;
  Auswahl zeitraum = Zeitraum(a);
  Berichtseingang ein = BerichtsdatenLesen(
      a,
      [&](const uint8_t* s) {
        if (!zeitraum.lauf(s)) return;
        AbrechnungsSatz r(s);
        Zeilenpuffer z;
        z.Zeile();
        if (r.Teilabrechnung() > 0) z.Zeile("Teil-Abrechnung " + std::to_string(r.Teilabrechnung()));
        z.Zeile("Abrechnungsmonat: " + std::to_string(r.Monat()) + " / " + std::to_string(r.Jahr()));
        LohnartenTabelle(z, r, nullptr, false, lohnarten, [&] {
          z.Zeile("Bemerkungen: ");
          Bemerkung(z, r.Bemerkungen(), " ", "", "");
        });
        // Month and partial-run number are kept beside the finished text because the sort below
        // needs them and the payroll file need not be in that order.
        teile[r.PersNr()].push_back({r.Monat(), r.Teilabrechnung(), std::move(z.text)});
      },
      e);
  for (const PersonalSatz& p : ein.personal) {
    t.Zeile();
    t.Zeile(Strich('=', 56));
    t.Zeile("P E R S O N A L - N R . : " + std::to_string(p.PersNr()));
    t.Zeile(Strich('=', 56));
    t.Zeile("Name: " + p.FamName() + " " + p.Vorname() + ", " + p.Ort());
    auto it = teile.find(p.PersNr());
    // An employee without a run in the period still keeps the heading and name, unlike in the
    // payslip report, where nothing is printed for them.
    if (it == teile.end()) continue;
    // Gives the same order as AbrechnungenJeDN does for the payslips, again without comparing
    // years, since the selection covers one year.
    std::stable_sort(it->second.begin(), it->second.end(), [](const Teil& x, const Teil& y) {
      return std::pair(x.monat, x.teilabrechnung) < std::pair(y.monat, y.teilabrechnung);
    });
    // Hands the stored text over line by line: "a\n\nb\n" becomes "a", an empty line and "b".
    // Nothing follows the last "\n", so the loop ends there without adding a blank line.
    for (const Teil& z : it->second)
      for (size_t von = 0, bis; (bis = z.text.find('\n', von)) != std::string::npos; von = bis + 1)
        t.Zeile(std::string_view(z.text).substr(von, bis - von));
  }
  t.Abschliessen(e);
  if (std::string m = lohnarten.Meldung(); !m.empty()) e.meldungen.push_back(m);
  return e;
}

}  // namespace tessra
