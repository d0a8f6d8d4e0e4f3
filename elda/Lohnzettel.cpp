/*
 * Produces the yearly wage slips of a period: the ELDA wage slip file, the file of workplace
 * addresses and a plain list of the amounts. One pass over the payroll file adds the selected runs
 * up per employee, because the number of slips must be known before the first record is written. A
 * second pass goes through the employees in file order, and LohnzettelLauf appends slip, address
 * and list lines, which are handed to an EldaDateisatz after each employee. Reasons against
 * writing collect on the way; only a run without any replaces the target files.
 */
#include "elda/Lohnzettel.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "elda/EldaOrdnerFrage.h"
#include "elda/EldaSatz.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "reports/Berichtstext.h"
#include "store/Abrechnungsdaten.h"
#include "store/Beschaeftigung.h"
#include "store/Datumstexte.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "store/Satzdatei.h"
#include "store/StandorteUnit.h"

namespace tessra {
namespace {

// A stored amount to whole cents, an exact half to the even cent: the year totals add these.
Dezimal AufCentGerade(Dezimal wert) {
  // Raw units in one cent; the division below cuts towards zero.
  constexpr int64_t schritt = Dezimal::SKALA / 100;
  int64_t roh = wert.Roh(), cent = roh / schritt, rest = roh % schritt;
  // Doubling the remainder finds the half without a fraction: 12.5 cents stay 12, 13.5 become 14
  // and -13.5 become -14.
  int64_t doppelt = 2 * (rest < 0 ? -rest : rest);
  if (doppelt > schritt || (doppelt == schritt && cent % 2 != 0)) cent += roh < 0 ? -1 : 1;
  return Dezimal::AusCent(cent);
}

using A = AbrechnungsSatz;

// Totals of one employee over the selected runs. Except for the wage-type amounts, each run is
// rounded before it is added, so three runs of 10.004 give 30.00 and not 30.01.
struct Jahressummen {
  Dezimal brutto, sonderzahlung, szsvfrei, sonstSZ, sachbezuege, freibetr, freibetrLt, pendler, ausland, freiwillig,
      sonstSteuerfrei, landarb, ueberschreitung, bieb, svSZ, sonstSZSV, kz230, lst, lstFest, spesen, bmvgUeb,
      auslPens, fabo, kontrollBetrag, kontrollSV, gewinnSV, pendlereuro;
  Dezimal hopaTage, hopa, koun, magb, tepr;  // from the wage-type lines, not rounded

  // `s`: the run's bytes where the file reader holds them.
  void Addieren(const uint8_t* s) {
    auto c = AufCentGerade;
// One name yields both the offset and the text for the error, so the two cannot drift apart.
#define FELD(Name) A::BetragAn(s, A::Name##_Offset, #Name)  // a damaged amount names run and field
    brutto += c(FELD(Brutto));
    sonderzahlung += c(FELD(Sonderzahlung));
    szsvfrei += c(FELD(SZSVfrei));
    sonstSZ += c(FELD(SonstSZ));
    sachbezuege += c(FELD(SachbezuegeAbre));
    freibetr += c(FELD(Freibetr));
    freibetrLt += c(FELD(FreibetrLtMitteilg));
    // What NormArbeitszeit holds goes out as BPEN and also enters KZ 215, KZ 243 and KZ 245.
    pendler += c(FELD(NormArbeitszeit));
    ausland += c(FELD(AuslandsTaet));
    freiwillig += c(FELD(freiwillBeitr));
    sonstSteuerfrei += c(FELD(SonstSteuerfr));
    landarb += c(FELD(LandarbFrei));
    ueberschreitung += c(FELD(Sueberschreitung));
    // Added first and rounded once: two parts of 0.004 give 0.01 here, but nothing if each were
    // rounded alone.
    bieb += c(FELD(SV_AbzGes) + FELD(ServiceEntgelt_eCard));
    svSZ += c(FELD(SV_DN_SZ_Gesamt));
    sonstSZSV += c(FELD(SonstSZSV));
    kz230 += c(FELD(SV_DN_Gesamt) + FELD(ServiceEntgelt_eCard));
    lst += c(FELD(LstGesamt));
    // A negative amount is left out, so it cannot raise KZ 260, which is the wage tax less this
    // total.
    if (FELD(SonstSZLST) > Dezimal(0)) lstFest += c(FELD(SonstSZLST));
    spesen += c(FELD(Spesenersatz));
    bmvgUeb += c(FELD(BMVGUebertragungsBetrag));
    auslPens += c(FELD(AuslPensDG));
    fabo += c(FELD(FABObetrag));
    kontrollBetrag += c(FELD(KontrollsechstelBetrag));
    kontrollSV += c(FELD(KontrollsechstelSV));
    gewinnSV += c(FELD(GewinnbeteiligungSV));
    pendlereuro += c(A::PendlereuroGewaehrtAn(s));
#undef FELD
    // The wage-type slots of a run are numbered from 1.
    for (int i = 1; i <= 10; ++i) {
      if (s[A::LohnartOffset(i)] == 0) continue;  // empty: its length byte is 0
      const std::string zeile = TextAn(s, A::LohnartOffset(i), 50);
      if (Getrimmt(zeile).empty()) continue;
      Lohnzeile z = EntpackeLohnzeile(zeile);
      // An unreadable quantity counts as zero and drops the line. An unreadable rate only makes
      // the amount zero, so the days of code 350 are still counted.
      Dezimal anzahl = Dezimal::AusText(z.Anzahl).value_or(Dezimal());
      if (anzahl.IstNull()) continue;
      // Ten units at a rate of 3.00 under code 350 add 10 to hopaTage and 30.00 to hopa.
      Dezimal betrag = Dezimal::AusText(z.Satz).value_or(Dezimal()) * anzahl;
      std::string code = Getrimmt(z.Code);
      if (code == "350") {
        hopaTage += anzahl;
        hopa += betrag;
      } else if (code == "351") {
        koun += betrag;
      } else if (code == "352") {
        // Code 353 counts in either case, code 20 only while its Lst is off.
        magb += betrag;
      } else if (code == "353" || (code == "20" && !z.Lst)) {
        tepr += betrag;
      }
    }
  }
};

// Labels of the amounts list; all lines but the last stand alone, the last carries the amount.
const std::unordered_map<std::string_view, std::vector<const char*>>& Beschriftungen() {
  // The keys also decide what is listed: LohnzettelLauf::Betrag passes an amount to the list only
  // if its field is found here.
  static const std::unordered_map<std::string_view, std::vector<const char*>> b = {
      {"KZ 210", {"KZ 210 - Bruttobezüge gem. § 25:"}},
      {"KZ 215", {"KZ 215 - Steuerfreie Bezüge gem. § 68:"}},
      {"KZ 220", {"KZ 220 - Bezüge gem. § 67 Abs. 1 und 2:"}},
      {"BIEB", {"BIEB   - Insgesamt einbehaltene SV-Beiträge, KU, WF:"}},
      {"KZ 225", {"KZ 225 - Einbehaltene SV-Beitr. f. Bez. gem. KZ 220:"}},
      {"KZ 226",
       {"KZ 226 - Einbeh. SV-Beitr. f.Bezüge gem. § 67 ", "         Abs. 3 bis 8 (ausgen. § 67 Abs. 5 zweiter TS)",
        "         sowie § 3 Abs.1 Z 35, soweit steuerfrei", "         bzw. mit festem Steuersatz versteuert:"}},
      {"KZ 230", {"KZ 230 - Summe SV-Beiträge:"}},
      {"BAUS", {"BAUS   - Auslandstätigkeit gem. § 3 Abs. 1 Z 10:"}},
      {"BPEN", {"BPEN   - Pendlerpauschale gem. § 16 Abs. 1 Z 6:"}},
      {"BEFB", {"BEFB   - Einbeh.freiw.Beträge gem. § 16 Abs. 1 Z 3b:"}},
      {"BSTF",
       {"BSTF   - Steuerfreie bzw. mit festen Sätzen  ", "         versteuerte Bezüge gem. § 67 Abs. 3 bis 8,",
        "         vor Abzug der SV-Beiträge:"}},
      {"BSSB", {"BSSB   - Sonstige steuerfreie Bezüge:"}},
      {"KZ 243", {"KZ 243 - Summe übrige Abzüge:"}},
      {"KZ 245", {"KZ 245 - Steuerpflichtige Bezüge:"}},
      {"BIEL", {"BIEL   - Insgesamt einbehaltene Lohnsteuer:"}},
      {"BABL", {"BABL   - Abzüglich Lohnsteuer mit festen Sätzen", "         gem. § 67 Abs. 3 bis 8:"}},
      {"KZ 260", {"KZ 260 - Anrechenbare Lohnsteuer:"}},
      {"BSOB", {"BSOB   - Sonst.Bezüge gem. § 67 (2, 6, 19) lt.Tarif:"}},
      {"BFB1", {"BFB1   - Berücksichtigter Freibetrag gem. § 105:"}},
      {"BFB2", {"BFB2   - Berücksicht.Freibetr. gem. § 63 oder § 103:"}},
      {"BAUF", {"BAUF   - Bei der Aufrollung berücks. ÖGB-Beiträge:"}},
      {"BSFB", {"BSFB   - Steuerfreie Bezüge gem. § 26 Z4:"}},
      {"BUEB", {"BUEB   - eingezahlter Übertragungsbetrag BMV:"}},
      {"BAPK", {"BAPK   - Arbeitgeberbeiträge an ausländ.Pens.kassen:"}},
      {"ENTW", {"ENTW   - Entwicklungshelfer/Innen gem. § 3:"}},
      {"PREI", {"PREI   - pauschale Reiseaufwandsentschädigung:"}},
      {"BPEND", {"BPEND  - Pendler-Euro:"}},
      {"BFABO", {"BFABO  - FABO Plus Betrag:"}},
      {"HOPA", {"HOPA   - Homeoffice-Pauschale (§ 26 Z 9 lit. a):"}},
      {"KOUN", {"KOUN   - Kostenübernahme gem. § 26 Z 5 lit. b:"}},
      {"MAGB", {"MAGB   - Mitarbeitergewinnbeteiligung ", "         gemäß § 3 Abs. 1 Z 35:"}},
      {"TEPR", {"TEPR   - Teuerungsprämie gemäß § 124b Z 408:"}},
  };
  return b;
}

// A label as it is written before its amount: the lines that stand alone
// with their line ends, then the last one filled to 52 characters; converted once.
const std::string& Beschriftung(std::string_view feld) {
  // Filled on the first call by the lambda run in place, then only read.
  static const std::unordered_map<std::string_view, std::string> fertig = [] {
    std::unordered_map<std::string_view, std::string> m;
    for (const auto& [f, zeilen] : Beschriftungen()) {
      std::string& b = m[f];
      for (size_t i = 0; i + 1 < zeilen.size(); ++i) b += Nach1252(zeilen[i]) + "\r\n";
      std::string z = zeilen.back();
      // Counts characters, not UTF-8 bytes: an umlaut has two bytes, and filling by bytes would
      // shift the amount column to the left.
      size_t n = Zeichenzahl(z);
      if (n < 52) z += std::string(52 - n, ' ');
      b += Nach1252(z);
    }
    return m;
  }();
  // Throws std::out_of_range for a field without a label, so callers check Beschriftungen() first.
  return fertig.at(feld);
}

// The plain list, converted line by line into the bytes that are written.
class Betragsliste {
 public:
  // No loss is asked about here, so the list refuses nothing by itself; refusals come from the two
  // ELDA files.
  void Zeile(std::string_view z) {
    Nach1252Anhaengen(inhalt_, z);
    inhalt_ += "\r\n";
  }
  void Betrag(std::string_view feld, Dezimal wert) {
    inhalt_ += Beschriftung(feld);
    std::string zahl = wert.Text(2, '.');
    // Right-aligned in 14 columns behind the 52 of the label, 66 in all, as wide as the dashed
    // line between employees. A longer number is not cut.
    if (zahl.size() < 14) inhalt_.append(14 - zahl.size(), ' ');
    inhalt_ += zahl;
    inhalt_ += "\r\n";
  }
  const std::string& Inhalt() const { return inhalt_; }
  void Leeren() { inhalt_.clear(); }

 private:
  std::string inhalt_;
};

std::string Ziffern(std::string_view text) { return NurZiffernLeer(text); }

// The variant's file-name suffix.
std::string Endung(const std::string& satzart, bool adresse) {
  // StornoAdresse marks only the address file; the wage slip file gets no suffix for it.
  if (satzart == lohnzettelarten::Storno) return "_STO";
  if (satzart == lohnzettelarten::Korrektur) return "_KOR";
  if (satzart == lohnzettelarten::Fehlerindikator) return "_FI";
  if (adresse && satzart == lohnzettelarten::StornoAdresse) return "_STO";
  return "";
}

// Year 2023, months 1 to 12 give "20230112", with foreign work "20230112Ausland".
std::string Zeitraum(const LohnzettelOptionen& o) {
  return std::to_string(o.jahr) + Auffuellen(std::to_string(o.monatVon), 2, false, '0') +
         Auffuellen(std::to_string(o.monatBis), 2, false, '0') + (o.auslandstaetigkeit ? "Ausland" : "");
}

// Blank and "0" both mean all employees.
bool EinDN(const LohnzettelOptionen& o) {
  std::string t = Getrimmt(o.nurEinePersNr);
  return !t.empty() && t != "0";
}

// What the run keeps of an employee's selected runs: their totals and months.
struct Dienstnehmer {
  Jahressummen summen;
  // Start values the wrong way round, so that the first run sets both: runs in March and May give
  // 3 and 5. They mean nothing while mitLauf is false.
  int ersterMonat = 12, letzterMonat = 1;
  bool mitLauf = false;
};

// The three files of one run, built side by side.
class LohnzettelLauf {
 public:
  // Dates and times are turned into text once here, so header, slips and addresses agree.
  LohnzettelLauf(const LohnzettelOptionen& o, const Zeitpunkt& jetzt)
      : o_(o), dg_(o.dienstgeber), jetzt_(jetzt),
        lf_(EldaArtFuer(EldaDateiArt::Lohnzettel, o.ausgabeJahr), o.dienstgeber),
        adr_(EldaArtFuer(EldaDateiArt::Arbeitsstaette, o.ausgabeJahr), o.dienstgeber) {
    startDatum_ = o.startDatumTTMMJJJJ.empty() ? DatumTTMMJJJJ(jetzt) : o.startDatumTTMMJJJJ;
    datum_ = DatumJJJJMMTT(jetzt);
    zeit_ = ZeitHHMMSS(jetzt);
    stnr_ = Ziffern(dg_.SteuerNr);
  }

  // Comes once, before the first slip; `anzahl` must be the number of Lohnzettel calls that
  // follow.
  void Anfang(int anzahl) {
    EldaVorsatzDaten v{o_.testdaten, startDatum_, zeit_, o_.versionsDatum};
    lf_.Vorsatz(v);
    adr_.Vorsatz(v);
    liste_.Zeile("BETRAGS-FELDER DES ELEKTRONISCHEN JAHRES-LOHNZETTELS");
    liste_.Zeile(std::string(52, '='));
    liste_.Zeile("Erstellungs-Datum TTMMJJJJ: " + startDatum_);
    liste_.Zeile("Firmenbezeichnung der übermittelnden Stelle: " + dg_.Name);
    liste_.Zeile(std::string("Version Lohnzettel: ") + (o_.ausgabeJahr >= 2023 ? "25" : "24"));
    liste_.Zeile("Finanzamtsnummer: " + dg_.FinanzamtNr2);
    liste_.Zeile("Steuernummer: " + stnr_);
    liste_.Zeile("Arbeitgeber: " + dg_.Name);
    liste_.Zeile("Jahr: " + std::to_string(o_.jahr));

    lf_.Satzkopf("I1");
    lf_.Literal("I");
    lf_.Literal(std::string(13, ' '));
    // Writes 16 digits, and the record holds them twice. This record uses DVRNr2, as the record
    // head does; the employees' records use DVRNr.
    Steuerkennung(dg_.DVRNr2);
    Steuerkennung(dg_.DVRNr2);
    lf_.Literal("LZ");
    lf_.Literal(datum_);
    lf_.Literal(zeit_);
    lf_.Literal("03");
    lf_.Text(dg_.Name, 37, "Name des Dienstgebers");
    lf_.Text(dg_.Anrede, 20, "Anrede des Dienstgebers");
    lf_.Text(dg_.Strasse, 37, "Straße des Dienstgebers");
    lf_.Text(dg_.Land, 3, "Land des Dienstgebers");
    lf_.Text(dg_.PLZ, 10, "Postleitzahl des Dienstgebers");
    lf_.Text(dg_.Ort, 30, "Ort des Dienstgebers");
    lf_.Literal(std::string(11, ' '));
    lf_.Zahl(o_.jahr, 4);
    // The count of the wage slips this file carries.
    lf_.Zahl(anzahl, 7);
    lf_.Zahl(anzahl, 7);
    // 250 bytes stand before these blanks, which bring the record to 1100, the length EldaArtFuer
    // gives for header and trailer.
    lf_.Literal(std::string(850, ' '));
  }

  // Writes everything for one employee. The calls follow the record layout: Kopfteil ends at byte
  // 296, Betragsteil at 1500, the children at 3345, and the last blanks fill up to 3500.
  void Lohnzettel(const PersonalSatz& p, const Dienstnehmer& d, const std::vector<const PersonalSatz*>& kinder,
                  const std::optional<StandortSatz>& standort) {
    std::string wer = "Dienstnehmer " + std::to_string(p.PersNr()) + " " + p.FamName();
    // Set in both files before any field, or a refusal would name the employee before.
    lf_.Kontext(wer);
    adr_.Kontext(wer);
    Kopfteil(p, d);
    Betragsteil(p, d);
    int n = 0;
    for (const PersonalSatz* k : kinder) {
      // The record has 15 places for children; further ones are left out.
      if (n == 15) break;
      Kind(*k);
      ++n;
    }
    // An unused place is as wide as what Kind writes, so the bytes behind it keep their position.
    for (; n < 15; ++n) lf_.Literal(std::string(123, ' '));
    lf_.Literal(std::string(155, ' '));
    Adresse(p, d, standort);
  }

  // Must follow the last slip, because the trailer holds the record count.
  void Ende() {
    lf_.Nachsatz();
    adr_.Nachsatz();
  }

  EldaDatei& Lf() { return lf_; }
  EldaDatei& Adr() { return adr_; }
  Betragsliste& Liste() { return liste_; }

 private:
  // Tax office, tax number digits and the serial number: the employer's key in the records.
  void Steuerkennung(const std::string& dvr) {
    lf_.Zahl(Ziffern(dg_.FinanzamtNr2), 2);
    lf_.Zahl(stnr_, 7);
    lf_.Zahl(Ziffern(dvr), 7);
  }

  // Off is a blank, not "N"; fields that need "N" are written as literals.
  void Flag(bool an) { lf_.Literal(an ? "J" : " "); }

  // `tagBis` belongs to the last selected month only. With June and day 15, a last run in June
  // ends the slip on the 15th, a last run in May on 31 May.
  int EndTag(const Dienstnehmer& d) const {
    int letzter = TageImMonat(o_.jahr, d.letzterMonat);
    if (d.letzterMonat != o_.monatBis) return letzter;
    // A day beyond the month's end (31 June) is the month's last day.
    return o_.tagBis > letzter ? letzter : o_.tagBis;
  }

  // The slip's period for the employee: the months with runs, from the option's first day to
  // the last day, within the employment as "Ein-/Austritt" gives it.
  struct Zeitraum {
    // Both days are included. Inside the class this type hides the free function of the same name.
    Kalendertag von, bis;
  };
  Zeitraum Periode(const PersonalSatz& p, const Dienstnehmer& d) const {
    Zeitraum z{{o_.jahr, d.ersterMonat, o_.tagVon}, {o_.jahr, d.letzterMonat, EndTag(d)}};
    if (auto b = BeschaeftigungszeitLesen(p.EintrittsDatum())) {
      // Moves the start only to a later day still inside the period; an entry date outside it
      // changes nothing.
      if (b->eintritt && *b->eintritt > z.von && *b->eintritt <= z.bis) z.von = *b->eintritt;
      // Compared with the start as just moved, so the period cannot turn round. Runs from March to
      // June with entry on 10 March and exit on 5 June give 10.3. to 5.6.
      if (b->austritt && *b->austritt < z.bis && *b->austritt >= z.von) z.bis = *b->austritt;
    }
    return z;
  }

  // Fills the front of the record and opens the employee's block in the amounts list, so both show
  // the same period.
  void Kopfteil(const PersonalSatz& p, const Dienstnehmer& d) {
    const Zeitraum zeit = Periode(p, d);
    lf_.Satzkopf("L1");
    lf_.Literal("L");
    lf_.Literal(std::string(13, ' '));
    lf_.Zahl(Ziffern(dg_.FinanzamtNr2), 2);
    lf_.Zahl(stnr_, 7);
    lf_.Zahl(Ziffern(dg_.DVRNr), 7);
    lf_.Literal(" ");
    lf_.Literal(datum_);
    lf_.Literal(zeit_);
    lf_.Text(p.Geburtsdaten(), 30, "ELDA-Referenznummer (Geburtsdaten)");
    // A stored 0 goes out as type 1.
    lf_.Zahl(p.ArtDesLohnzettels() == 0 ? 1 : p.ArtDesLohnzettels(), 2);
    lf_.Literal(std::string(21, ' '));
    lf_.Literal(o_.satzart == lohnzettelarten::Fehlerindikator ? "J" : "N");
    lf_.Zahl(zeit.von.tag, 2);
    lf_.Zahl(zeit.von.monat, 2);
    lf_.Zahl(zeit.bis.tag, 2);
    lf_.Zahl(zeit.bis.monat, 2);
    lf_.Zahl(o_.jahr, 4);
    lf_.Zahl(p.SozialeStellung(), 1);
    // Zeros are added at the end, not in front: a missing number becomes ten zeros.
    lf_.Text(Auffuellen(p.SVNr(), 10, true, '0'), 10, "Versicherungsnummer");
    lf_.Text(p.FamName() + " " + p.Vorname(), 37, "Name");
    lf_.Literal(std::string(20, ' '));
    lf_.Text(p.Strasse(), 37, "Straße");
    lf_.Text(p.Staat(), 3, "Staat");
    lf_.Text(std::to_string(p.PLZ()), 10, "Postleitzahl");
    lf_.Text(p.Ort(), 30, "Ort");
    Flag(p.weiblich());
    Flag(!p.weiblich());
    lf_.Literal(" ");
    Flag(!p.Teilzeit());
    Flag(p.Teilzeit());
    Flag(p.Alleinverdiener());
    // Without digits the field is ten zeros, not blanks.
    lf_.Zahl(Ziffern(p.AustrittsDatum()), 10);
    Flag(p.grPendlPausch());

    liste_.Zeile(std::string(66, '-'));
    liste_.Zeile("Von " + std::to_string(zeit.von.tag) + "." + std::to_string(zeit.von.monat) + ". bis: " +
                 std::to_string(zeit.bis.tag) + "." + std::to_string(zeit.bis.monat) + "." + std::to_string(o_.jahr));
    liste_.Zeile("Versicherungsnummer: " + p.SVNr());
    liste_.Zeile("Arbeitnehmer: " + p.FamName() + " " + p.Vorname());
    liste_.Zeile("");
  }

  // An amount field: sign and ten digits of cents. `nurPlus`: the field holds "+" or a blank,
  // so a negative value cannot be written and refuses the file.
  void Betrag(const char* feld, Dezimal wert, bool nurPlus = false) {
    // The sign is judged on the rounded value, so -0.001 counts as zero and gets a blank instead
    // of "-".
    Dezimal gerundet = wert.Gerundet(2);
    if (nurPlus && gerundet < Dezimal(0))
      lf_.Ablehnen(lf_.Wer() + ": Der negative Betrag " + wert.Text(2) + " kann im Feld " + feld +
                   " nicht übermittelt werden.");
    lf_.Literal(gerundet > Dezimal(0) ? "+" : gerundet < Dezimal(0) && !nurPlus ? "-" : " ");
    // The sign already stands in front, so the amount follows without one: -12.34 gives
    // "-0000001234", zero gives a blank and ten zeros.
    lf_.Betrag(wert.Betrag(), 10, 2, false, feld);
    // The list gets the value with its sign.
    if (Beschriftungen().count(feld)) liste_.Betrag(feld, wert);
  }
  // An empty field name has no label, so the place in the record is filled and nothing is listed.
  void Null() { Betrag("", Dezimal()); }

  // The order of the calls is the record layout: each amount takes 11 bytes, and a line moved or
  // added shifts all that follows.
  void Betragsteil(const PersonalSatz& p, const Dienstnehmer& d) {
    const Jahressummen& s = d.summen;
    auto rund = AufCentGerade;
    // What is left of freibetr after the amounts named here: 500 with 120 in pendler and no others
    // leaves 380.
    const Dezimal kz215roh = s.freibetr - s.freibetrLt - s.pendler - s.ausland - s.freiwillig - s.sonstSteuerfrei -
                             s.landarb - s.magb - s.tepr;
    // Special payments the control sixth re-taxed by the tariff leave the fixed-rate ones for the
    // taxable pay, their contributions with them; contributions on a tax-free profit share lower
    // no taxable pay.
    const Dezimal kz225 = s.svSZ - s.kontrollSV, kz226 = s.sonstSZSV + s.gewinnSV,
                  bsob = s.ueberschreitung + s.kontrollBetrag, kz230 = s.kz230 + s.kontrollSV;
    const Dezimal kz243 = s.sonstSZ + p.PREI() + s.pendler + s.ausland + s.freiwillig + s.magb + s.tepr + s.sonstSteuerfrei;
    // The seven amounts taken off at the end are those kz215roh has already left out, so they
    // cancel and freibetr less freibetrLt remains. Brutto 3000, freibetr 500, pendler 120 and bieb
    // 450 give 3000 - 380 - 450 - 120 = 2050. An amount added to one of the two formulas has to be
    // added to the other.
    const Dezimal kz245 = s.brutto - p.PREI() + s.sachbezuege - kz215roh - s.bieb + kz225 + kz226 + bsob - s.pendler -
                          s.ausland - s.freiwillig - s.sonstSteuerfrei - s.magb - s.tepr - s.landarb;
    Betrag("KZ 210", rund(s.brutto + s.sonderzahlung + s.szsvfrei + s.sonstSZ + s.sachbezuege));
    // magb and tepr are summed unrounded, so this difference can hold fractions of a cent.
    Betrag("KZ 215", rund(kz215roh));
    // What leaves here returns as BSOB and so enters KZ 245: special payments of 3000 with 400
    // re-taxed give 2600 here and 400 there.
    Betrag("KZ 220", rund(s.sonderzahlung + s.szsvfrei - s.ueberschreitung - s.kontrollBetrag));
    Betrag("BIEB", s.bieb);
    Betrag("KZ 225", kz225);
    Betrag("KZ 226", kz226);
    Betrag("KZ 230", kz230);
    // As wide as one amount, which keeps the following fields in place.
    lf_.Literal(std::string(11, ' '));
    Betrag("BAUS", s.ausland);
    Betrag("BPEN", s.pendler);
    Betrag("BEFB", s.freiwillig);
    Betrag("BSTF", s.sonstSZ);
    Betrag("BSSB", s.sonstSteuerfrei);
    Betrag("KZ 243", kz243);
    Betrag("KZ 245", kz245);
    Betrag("BIEL", s.lst);
    Betrag("BABL", s.lstFest);
    Betrag("KZ 260", s.lst - s.lstFest);
    Betrag("BSOB", bsob);
    // A fixed zero that still appears in the list, because the field has a label.
    Betrag("BFB1", Dezimal());
    lf_.Literal(std::string(10, ' '));
    Betrag("BFB2", s.freibetrLt);
    Betrag("BAUF", p.Aufrollung());
    Null();
    Null();
    lf_.Literal("0000");
    Null();
    Betrag("BSFB", s.spesen);
    lf_.Literal(std::string(42, ' '));
    Steuerkennung(dg_.DVRNr);
    lf_.Literal(" ");
    // StornoAdresse leaves this blank; the error indicator has its own flag in the front part.
    lf_.Literal(o_.satzart == lohnzettelarten::Korrektur ? "K" : o_.satzart == lohnzettelarten::Storno ? "S" : " ");
    Betrag("BUEB", s.bmvgUeb);
    lf_.Literal(std::string(38, ' '));
    lf_.Zahl(p.AnzahlKinder(), 2);
    lf_.Literal(std::string(12, ' '));
    Betrag("BAPK", s.auslPens);
    lf_.Literal(p.EPAB() ? "J" : "N");
    Betrag("ENTW", p.ENTW());
    Betrag("PREI", p.PREI());
    lf_.Zahl(p.WERK(), 2);
    // What the slip's runs granted (§ 84 EStG: what payroll took into account).
    Betrag("BPEND", s.pendlereuro);
    lf_.Zahl(p.UEBMO(), 2);
    lf_.Literal(std::string(36, ' '));
    Flag(p.ERVAB());
    // The flag and the two digits after it come from the same value, so they cannot disagree.
    Flag(p.KFABO() > 0);
    lf_.Zahl(p.KFABO(), 2);
    Betrag("BFABO", s.fabo, true);
    lf_.Zahl(s.hopaTage.Ganzzahl(), 3);
    // This and the other amounts passed with `true` have no minus sign in the layout: a negative
    // total refuses the whole file.
    Betrag("HOPA", s.hopa, true);
    Betrag("KOUN", s.koun, true);
    Betrag("MAGB", s.magb, true);
    lf_.Literal("  ");
    Betrag("TEPR", s.tepr, true);
    lf_.Literal(std::string(132, ' '));
    lf_.Text("Tessra Vers. " + o_.versionsDatum, 30, "Programmversion");
    // Fills up to byte 1500, where the first child begins.
    lf_.Literal(std::string(470, ' '));
  }

  // A text slot of the children record as two digits: right-aligned and "0"-filled, or cut.
  void Zwei(const std::string& text, const char* feld) { lf_.Text(Auffuellen(text, 2, false, '0'), 2, feld); }

  // A child is held in an employee record whose fields serve other purposes: Ort, for one, goes
  // out as the date of birth. The field texts given here tell what is written, not the accessor
  // names.
  void Kind(const PersonalSatz& k) {
    lf_.Text(k.FamName(), 30, "Familienname des Kindes");
    lf_.Text(k.Vorname(), 30, "Vorname des Kindes");
    lf_.Text(k.Staat(), 3, "Staat des Kindes");
    Flag(k.Angestellter());
    lf_.Text(Auffuellen(k.SVNr(), 10, true, '0'), 10, "Versicherungsnummer des Kindes");
    lf_.Text(Auffuellen(k.Ort(), 8, true, '0'), 8, "Geburtsdatum des Kindes");
    Flag(k.Arbeiter());
    Flag(k.grPendlPausch());
    Flag(k.Alleinverdiener());
    Zwei(k.SVtraeger(), "Kinderdaten");
    Zwei(k.BankKtoNr(), "Kinderdaten");
    Zwei(k.Strasse(), "Kinderdaten");
    Zwei(k.Beruf(), "Kinderdaten");
    // Fills the place to 123 bytes, the width Lohnzettel uses for a missing child.
    lf_.Literal(std::string(30, ' '));
  }

  // Writes the employee's record in the address file. Employer values go through
  // TextDesDienstgebers, so that a bad one is reported once and not for each employee.
  void Adresse(const PersonalSatz& p, const Dienstnehmer& d, const std::optional<StandortSatz>& standort) {
    adr_.Satzkopf(o_.satzart == lohnzettelarten::StornoAdresse ? "46" : "45");
    adr_.TextDesDienstgebers(dg_.VersTraegerCode, 2, "Versicherungsträger Code (ELDA) des Dienstgebers");
    adr_.TextDesDienstgebers(dg_.BeitragskontoNr, 10, "Beitragskontonummer des Dienstgebers");
    adr_.Zahl(Ziffern(p.SVNr()), 10);
    adr_.Zahl(d.ersterMonat, 2);
    adr_.Zahl(d.letzterMonat, 2);
    adr_.Zahl(o_.jahr, 4);
    // A longer value gives its first two characters; with two or fewer the tax office number
    // stands in.
    if (Zeichenzahl(dg_.UebermittlerStNr) > 2)
      adr_.TextDesDienstgebers(ErsteZeichen(dg_.UebermittlerStNr, 2), 2, "Steuernummer des Übermittlers");
    else
      adr_.Zahl(Ziffern(dg_.FinanzamtNr2), 2);
    adr_.Zahl(Ziffern(dg_.FinanzamtNr2), 2);
    adr_.Zahl(stnr_, 7);
    // Both branches fill the same 174 bytes. If the employee's location was not found, the file is
    // already refused, so the employer's address never goes out in its place.
    if (standort) {
      const StandortSatz& s = *standort;
      adr_.Text(s.StandortStrasse(), 50, "Straße der Arbeitsstätte");
      adr_.Text(s.Hausnummer(), 5, "Hausnummer der Arbeitsstätte");
      adr_.Literal(std::string(15, ' '));
      adr_.Text(std::to_string(s.StandortPLZ()), 9, "Postleitzahl der Arbeitsstätte");
      adr_.Text(s.StandortOrt(), 40, "Ort der Arbeitsstätte");
      adr_.Text(s.Gemeindekennzahl(), 5, "Gemeindekennzahl der Arbeitsstätte");
      // A location without a name is called after its town.
      adr_.Text(Getrimmt(s.StandortName()).empty() ? s.StandortOrt() : s.StandortName(), 50,
                "Name der Arbeitsstätte");
    } else {
      // The employer's own address: a refusal names the employer's field, once for the file.
      auto [strasse, nummer] = StrasseUndHausnummer(dg_.Strasse);
      adr_.TextDesDienstgebers(strasse, 50, "Straße des Dienstgebers");
      adr_.TextDesDienstgebers(nummer, 5, "Straße des Dienstgebers");
      adr_.Literal(std::string(15, ' '));
      adr_.TextDesDienstgebers(dg_.PLZ, 9, "Postleitzahl des Dienstgebers");
      adr_.TextDesDienstgebers(dg_.Ort, 40, "Ort des Dienstgebers");
      adr_.TextDesDienstgebers(dg_.GemeindeKz, 5, "Gemeindekennzahl des Dienstgebers");
      adr_.TextDesDienstgebers(dg_.Ort, 50, "Ort des Dienstgebers");
    }
    // Literal does not fill, so a start date given in the options must already have its 8
    // characters.
    adr_.Literal(startDatum_);
    adr_.Zahl(p.PersNr(), 12);
    adr_.Literal(std::string(15, ' '));
    // Ends the record at 300 bytes, the length of this file's header and trailer.
    adr_.Text("RefNr-PersNr:" + std::to_string(p.PersNr()), 30, "Referenznummer");
  }

  // References: the options must outlive this object.
  const LohnzettelOptionen& o_;
  const DienstgeberKopf& dg_;
  Zeitpunkt jetzt_;
  std::string startDatum_, datum_, zeit_, stnr_;
  EldaDatei lf_, adr_;
  Betragsliste liste_;
};

}  // namespace

// Splits off the house number: "Hauptplatz 12a" gives "Hauptplatz" and "12a", "Hauptplatz3" gives
// "Hauptplatz" and "3".
std::pair<std::string, std::string> StrasseUndHausnummer(std::string_view strasse) {
  std::string s = Getrimmt(strasse);
  size_t anfang = s.find_last_of(' ');
  anfang = anfang == std::string::npos ? 0 : anfang + 1;
  // The cast is needed because bytes of UTF-8 umlauts can be negative as char, which isdigit does
  // not allow.
  if (anfang >= s.size() || !std::isdigit(static_cast<unsigned char>(s[anfang]))) {
    // No group of its own after a blank: the digits the text ends in ("Hauptplatz3").
    anfang = s.size();
    while (anfang > 0 && std::isdigit(static_cast<unsigned char>(s[anfang - 1]))) --anfang;
  }
  // No number found, or an empty text: the whole text is the street and "0" the number, as for "Am
  // Graben".
  if (anfang == s.size()) return {s, "0"};
  return {Getrimmt(s.substr(0, anfang)), s.substr(anfang)};
}

// Short name "abc", employee 7, all of 2023 and a correction give "abc_DN720230112_KOR.LF". The
// address report uses a fixed name in the data folder itself.
std::filesystem::path LohnzettelDateiname(const LohnzettelOptionen& o) {
  if (o.adressBericht) return o.datenordner / "tmpLFFile.dat";
  std::string name = o.kurzname + (EinDN(o) ? "_DN" + Getrimmt(o.nurEinePersNr) : "") + Zeitraum(o) +
                     Endung(o.satzart, false) + ".LF";
  return o.datenordner / "ELDA" / name;
}

// Here a "_" follows the personnel number: "abc_DN7_20230112_KOR.ADR". The address report does not
// change this name.
std::filesystem::path ArbeitsstaetteDateiname(const LohnzettelOptionen& o) {
  std::string name = o.kurzname + (EinDN(o) ? "_DN" + Getrimmt(o.nurEinePersNr) + "_" : "") + Zeitraum(o) +
                     Endung(o.satzart, true) + ".ADR";
  return o.datenordner / "ELDA" / name;
}

// Runs without dialogs: messages are returned, and `geschrieben` turns true only after the whole
// set is in place.
LohnzettelErgebnis LohnzettelElda(const LohnzettelOptionen& o) {
  LohnzettelErgebnis e;
  const Zeitpunkt jetzt = o.uhr();  // once: every record of the run carries the same moment
  const std::string stem = (o.datenordner / o.kurzname).string();

  // The personnel number becomes part of the file names: digits only.
  int32_t persNr = 0;
  if (EinDN(o)) {
    std::string t = Getrimmt(o.nurEinePersNr);
    // Nine digits at most, so stoi stays within 32 bits.
    if (NurZiffernLeer(t) != t || t.size() > 9) {
      e.meldungen.push_back("Die Personalnummer \"" + o.nurEinePersNr + "\" ist keine gültige Zahl.");
      return e;
    }
    persNr = std::stoi(t);
  }

  // The payroll file is tested first, then the employee file; the runs are
  // summed per employee as they go by, so no run is kept.
  Satzdatei abr(Dateiname(stem, o.abrechnungsEndung), AbrechnungsSatz::GROESSE, Satzdatei::Art::Auswerten);
  if (!abr.Offen()) {
    e.meldungen.push_back(MELDUNG_ABR_BELEGT);
    return e;
  }
  auto personal = PersonalSaetzeLesen(stem, "PER");
  if (!personal) {
    e.meldungen.push_back(MELDUNG_PER_BELEGT);
    return e;
  }
  std::unordered_map<int32_t, Dienstnehmer> jeDN;
  // Settles who is selected before the runs are read; a number listed twice has one entry and so
  // one set of totals.
  for (const PersonalSatz& p : *personal)
    if ((persNr == 0 || p.PersNr() == persNr) && !p.DNabgemeldet()) jeDN.try_emplace(p.PersNr());
  bool gelesen = abr.Durchlaufen([&](size_t, const uint8_t* s) {
    const int32_t jahr = I32An(s, A::Jahr_Offset), monat = I32An(s, A::Monat_Offset);
    // Both month limits are included.
    if (jahr != o.jahr || monat < o.monatVon || monat > o.monatBis) return;
    // Splits the runs in two groups: with `auslandstaetigkeit` only those with an AuslandsTaet
    // amount count, without it only those where it is zero.
    if (A::BetragAn(s, A::AuslandsTaet_Offset, "AuslandsTaet").IstNull() == o.auslandstaetigkeit) return;
    auto it = jeDN.find(I32An(s, A::PersNr_Offset));
    // Runs of employees not selected are passed over.
    if (it == jeDN.end()) return;
    Dienstnehmer& d = it->second;
    d.summen.Addieren(s);
    d.ersterMonat = std::min(d.ersterMonat, int(monat));
    d.letzterMonat = std::max(d.letzterMonat, int(monat));
    d.mitLauf = true;
  });
  if (!gelesen) {
    e.meldungen.push_back(MELDUNG_ABR_BELEGT);
    return e;
  }
  // Missing or busy: no children, as the children editor may never have been used.
  auto kinderDatei = PersonalSaetzeLesen(stem, "KIN");
  // In the children file AnzahlKinder holds the personnel number of the parent, which is the key
  // here. The pointers lead into kinderDatei, which must stay unchanged.
  std::unordered_map<int32_t, std::vector<const PersonalSatz*>> kinderJeDN;
  if (kinderDatei)
    for (const PersonalSatz& k : *kinderDatei) kinderJeDN[k.AnzahlKinder()].push_back(&k);

  // In file order; an employee listed twice gets his wage slip twice, as before.
  std::vector<std::pair<const PersonalSatz*, const Dienstnehmer*>> liste;
  for (const PersonalSatz& p : *personal) {
    auto it = jeDN.find(p.PersNr());
    // The sign-off is asked again, because of two records with one number a signed-off one would
    // otherwise use the entry of the other. Employees without a run in the period get no slip.
    if (it != jeDN.end() && it->second.mitLauf && !p.DNabgemeldet()) liste.emplace_back(&p, &it->second);
  }

  std::string meldung;
  const std::filesystem::path lf = LohnzettelDateiname(o), adr = ArbeitsstaetteDateiname(o),
                              lz = o.datenordner / LZ_TXT;
  // Asked before the folder is made, so that a refused run removes only a folder it created
  // itself.
  const bool ordnerDa = std::filesystem::is_directory(o.datenordner / "ELDA");
  if (!EldaOrdnerAnlegen(o.datenordner, meldung)) {
    e.meldungen.push_back(meldung);
    return e;
  }
  // The wage slips, their addresses and their amounts list are one set, written as the
  // employees go by under temporary names: none is replaced before all are written.
  std::optional<EldaDateisatz> satz(std::in_place,
                                    std::vector<std::filesystem::path>{lf, adr, lz, stem + ".ELZ"});
  LohnzettelLauf lauf(o, jetzt);
  // The numbers are the positions of the paths in the set above. Emptying the buffers keeps only
  // one employee's bytes in memory.
  auto ausgeben = [&] {
    satz->Schreibe(0, lauf.Lf().Inhalt());
    satz->Schreibe(1, lauf.Adr().Inhalt());
    satz->Schreibe(2, lauf.Liste().Inhalt());
    lauf.Lf().Leeren();
    lauf.Adr().Leeren();
    lauf.Liste().Leeren();
  };
  lauf.Anfang(int(liste.size()));
  ausgeben();
  // Lets `kinder` refer to an existing list for employees without children.
  static const std::vector<const PersonalSatz*> keineKinder;
  for (const auto& [p, d] : liste) {
    auto k = kinderJeDN.find(p->PersNr());
    const std::vector<const PersonalSatz*>& kinder = k == kinderJeDN.end() ? keineKinder : k->second;
    std::optional<StandortSatz> standort;
    // 0 means no location of its own; the employer's address is used then.
    if (int32_t nr = p->gehoertZuStandort(); nr != 0) {
      StandortSatz s;
      if (StandortLesen(stem, "STO", nr, s))
        standort = s;
      else
        lauf.Adr().Ablehnen("Dienstnehmer " + std::to_string(p->PersNr()) + " " + p->FamName() +
                            ": Der Standort " + std::to_string(nr) +
                            " ist in der Standortdatei nicht vorhanden. Bitte erfassen Sie den Standort.");
    }
    lauf.Lohnzettel(*p, *d, kinder, standort);
    ausgeben();
  }
  lauf.Ende();
  ausgeben();

  // A reason both files share (the employer's data) is said once.
  const std::vector<std::string> fehler = FehlerZusammen({&lauf.Lf(), &lauf.Adr()});
  // Asked only after all slips are built, so the user sees every reason at once.
  if (!fehler.empty()) {
    satz.reset();  // its temporary files go; the targets stay as they were
    std::error_code weg;
    // remove() deletes only an empty folder, so the temporary files have to be gone first. The
    // error code keeps a failure here from throwing.
    if (!ordnerDa) std::filesystem::remove(o.datenordner / "ELDA", weg);
    std::string m = "Die ELDA-Daten wurden nicht erstellt:";
    for (const std::string& f : fehler) m += "\n" + f;
    e.meldungen.push_back(m);
    return e;
  }
  if (!satz->Ersetzen(meldung)) {
    e.meldungen.push_back(meldung);
    return e;
  }
  e.dateien = {lf, adr, lz};
  e.geschrieben = true;
  e.anzahlLohnzettel = int(liste.size());
  return e;
}

// Adds the dialogs: messages are shown even when nothing was written, and the questions follow
// only after success.
LohnzettelErgebnis LohnzettelEldaAusfuehren(const LohnzettelOptionen& o) {
  LohnzettelErgebnis e = LohnzettelElda(o);
  for (const std::string& m : e.meldungen) MeldungZeigen(m);
  if (!e.geschrieben) return e;
  // The address report skips this question but not the one about the folder.
  if (!o.adressBericht && FrageJaNein(LZ_FRAGE)) DateiAusfuehren((o.datenordner / LZ_TXT).string());
  EldaOrdnerOeffnenFragen(ELDA_FRAGE_LOHNZETTEL, o.datenordner);
  return e;
}

}  // namespace tessra
