/*
 * Gives the monthly report tests a common order, data files and a way to compare reports. SetUp
 * fills auftrag with defaults for March 2022; a test then calls Fixture() to write the personnel
 * and payroll files, or writes its own records, adjusts auftrag and runs a report. Bericht() reads
 * back what was written and GleichWie holds it against the hand-written text from Erwartet().
 * Fixture() does not read auftrag, so a test may change it before or after that call.
 */
#pragma once
// A small employer for the monthly reports: a salaried employee with a main
// run, a partial run (stored before its main run), a special payment, wage
// types and an expense notes file; an hourly worker in Germany with overtime,
// night work and deductions; a deregistered employee without runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "reports/monthly/Berichtsdatei.h"
#include "store/Eingabe.h"
#include "store/Satzdatei.h"
#include "tests/hilfen/StoreFixture.h"

namespace tessra::test {

// Takes a decimal comma, as in "36,24". The result is dereferenced unchecked, so the literal must
// be a number AusText accepts.
inline Dezimal D(const char* t) { return *Dezimal::AusText(t); }

// A whole report compared byte for byte; on a difference the first differing
// line is shown.
inline void GleichWie(const std::string& ist, const std::string& soll) {
  if (ist == soll) return;
  // Ends at the first differing byte, or at the end of the shorter text if that is a prefix of the
  // other.
  size_t i = 0;
  while (i < ist.size() && i < soll.size() && ist[i] == soll[i]) ++i;
  // Searching from i - 1 keeps a difference at a line feed on the line it ends. For "a\r\nbc"
  // against "a\r\nbd", i is 4, the line feed is found at 2 and the line starts at 3.
  size_t anfang = soll.rfind('\n', i == 0 ? 0 : i - 1);
  anfang = anfang == std::string::npos ? 0 : anfang + 1;
  // Both texts agree before i, so the line start found in the expected text also fits the actual
  // one. Without a further line feed, find returns npos and substr runs to the end. The failure is
  // not fatal; the test goes on.
  ADD_FAILURE() << "differs at byte " << i << "\nexpected: [" << soll.substr(anfang, soll.find('\n', i) - anfang)
                << "]\nactual:   [" << ist.substr(anfang, ist.find('\n', i) - anfang) << "]";
}

class MonatsberichtTest : public StoreTest {
 protected:
  // Taken from the path at compile time, so the expected files are read from the source tree,
  // which must still be there when the tests run.
  static std::filesystem::path Quelle() { return std::filesystem::path(__FILE__).parent_path(); }

  void SetUp() override {
    StoreTest::SetUp();
    stem = (dir / "MUSTER").string();
    auftrag.stem = stem;
    // Tests often move only one end: von = 1 then means January to March, bis = 5 March to May.
    auftrag.von = auftrag.bis = 3;
    auftrag.jahr = 2022;
    auftrag.zeilenVorNachAdresse = 2;
    auftrag.dg.Anrede = "Firma";
    auftrag.dg.Name = "Muster GmbH";
    auftrag.dg.PLZ = "1010";
    auftrag.dg.Ort = "Wien";
    auftrag.dg.Strasse = "Ring 1";
    auftrag.berichtDatei = dir / "varn.doc";
    // Only named here; a test that needs the folder creates it.
    auftrag.programmOrdner = dir / "programm";
  }

  std::string Bericht() const { return Lesen(auftrag.berichtDatei); }
  // Binary mode keeps CR LF for the byte comparison. A file that cannot be opened reads as "", so
  // an empty result does not tell a missing report from an empty one.
  static std::string Lesen(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The expected work file, written by hand, under tests/reports/monthly/<fall>/varn.doc.
  static std::string Erwartet(const std::string& fall) { return Lesen(Quelle() / fall / "varn.doc"); }

  // teil is 0 for a main run, otherwise the number of the partial run. Amounts, names and bank
  // data are left to the caller.
  static AbrechnungsSatz Lauf(int nr, int monat, int jahr, int teil, int stellung) {
    AbrechnungsSatz a;
    a.SetzePersNr(nr);
    a.SetzeMonat(monat);
    a.SetzeJahr(jahr);
    a.SetzeTeilabrechnung(teil);
    a.SetzeSozialeStellung(stellung);
    a.SetzemBSGR("B001");
    return a;
  }

  // A run carries its own name and town beside those in the personnel record.
  static void Namen(AbrechnungsSatz& a, const char* fam, const char* vor, const char* ort) {
    a.SetzeFamName(fam);
    a.SetzeVorname(vor);
    a.SetzeOrt(ort);
  }

  // Employees 1 (salaried), 2 (hourly worker) and 3 (deregistered) with
  // their runs; the expense notes file of employee 1.
  void Fixture() {
    PersonalSatz p1;
    p1.SetzePersNr(1);
    p1.SetzeVorname("Anna");
    p1.SetzeFamName("Berger");
    p1.SetzeStrasse("Hauptstraße 5");
    p1.SetzePLZ(1010);
    p1.SetzeOrt("Wien");
    p1.SetzeSVNr("1234010180");
    p1.SetzeEintrittsDatum("01.02.2020");
    p1.Setzeweiblich(true);
    p1.SetzemBSGR("B001");
    p1.SetzeBeruf("Buchhalterin");
    PersonalSatz p2;
    p2.SetzePersNr(2);
    p2.SetzeVorname("Max");
    p2.SetzeFamName("Huber");
    p2.SetzeStrasse("Bahnweg 3");
    // Four digits together with D, the case in which Laendervorsatz adds a 0.
    p2.SetzePLZ(1234);
    p2.SetzeOrt("München");
    p2.SetzeAdresseLand("D");
    p2.SetzeSVNr("2345020290");
    p2.SetzeEintrittsDatum("  ");
    PersonalSatz p3;
    p3.SetzePersNr(3);
    p3.SetzeFamName("Ausgetretene-Mitarbeiterin-mit-Doppelnamen");
    p3.SetzeEintrittsDatum("Austritt 31.12.2021");
    p3.SetzeDNabgemeldet(true);
    Schreibe<PersonalSatz>("PER", {p1, p2, p3});

    // Employee 1: December 2021 (leave so far), partial run 1 of March stored
    // before the main run, April (outside the report).
    AbrechnungsSatz dez = Lauf(1, 12, 2021, 0, 3);
    dez.SetzeUrlaubsKontoTage(5);
    dez.SetzeZeitKontoStd(10);

    AbrechnungsSatz teil = Lauf(1, 3, 2022, 1, 3);
    Namen(teil, "Berger", "Anna", "Wien");
    teil.SetzeBank("BKAUATWW");
    teil.SetzeBankKtoNr("AT611904300234573201");
    teil.SetzeZulage(200);
    teil.SetzeBrutto(200);
    teil.SetzeBruttoGesamt(200);
    teil.SetzeSVBeitragsgrundlage(200);
    // The amounts follow from each other: 200 - 36.24 = 163.76 taxable, less 32.75 tax leaves
    // 131.01 net.
    teil.SetzeSV_AbzGes(D("36,24"));
    teil.SetzeGrundlageLST(D("163,76"));
    teil.SetzeLohnsteuerBetrag(D("32,75"));
    teil.SetzeLstGesamt(D("32,75"));
    teil.SetzeNettoBetrag(D("131,01"));
    teil.SetzeAuszahlungsbetrag(D("131,01"));
    teil.SetzeBMVGbetrag(D("3,06"));
    teil.SetzeZeitKontoStd(D("0,5"));

    AbrechnungsSatz m1 = Lauf(1, 3, 2022, 0, 3);
    Namen(m1, "Berger", "Anna", "Wien");
    m1.SetzeBank("BKAUATWW");
    m1.SetzeBankKtoNr("AT611904300234573201");
    m1.SetzeGehalt(3000);
    m1.SetzeBemerkungen("Urlaubszuschuss anteilig laut Kollektivvertrag 2022");
    m1.SetzeLohnarten(1, PackeLohnzeile("20", "2", "Kilometergeld", "10,50", true, true, true));
    // An empty row between two used ones: the reports must go on to row 3.
    m1.SetzeLohnarten(2, PackeLohnzeile("", "", "", "", false, false, false));
    m1.SetzeLohnarten(3, PackeLohnzeile("30", "1", "Prämie", "1.234,5", false, false, false));
    // 3000 salary plus 2 x 10.50; the unreadable rate in row 3 adds nothing.
    m1.SetzeBrutto(3021);
    m1.SetzeSonderzahlung(1500);
    m1.SetzeSonderZlg("Urlaubszuschuss");
    m1.SetzeBruttoGesamt(4521);
    m1.SetzeSVBeitragsgrundlage(3021);
    m1.SetzeSVBeitragsGrundlageSonderzahlung(1500);
    m1.SetzeSV_AbzGes(D("815,55"));
    m1.SetzeGrundlageLST(2500);
    m1.SetzeLohnsteuerBetrag(400);
    m1.SetzeGrundlLstSZ(1200);
    m1.SetzeLstSZ(80);
    m1.SetzeFABObetrag(125);
    // 400 + 80 - 125 = 355. Net is then 4521 - 815.55 - 355 = 3350.45, and the 50 of expenses
    // bring the payout to 3400.45.
    m1.SetzeLstGesamt(355);
    m1.SetzeNettoBetrag(D("3350,45"));
    m1.SetzeSpesenersatz(50);
    m1.SetzeAuszahlungsbetrag(D("3400,45"));
    m1.SetzeBMVGbetrag(D("46,22"));
    m1.SetzeSV_Lohn_Tage(30);
    m1.SetzeUrlaubsKontoTage(2);
    m1.SetzeZeitKontoStd(D("1,5"));

    AbrechnungsSatz apr = Lauf(1, 4, 2022, 0, 3);
    apr.SetzeUrlaubsKontoTage(1);
    apr.SetzeZeitKontoStd(3);
    // A conspicuous amount, so that April slipping into a March total shows at once.
    apr.SetzeBruttoGesamt(9999);

    // Employee 2: hourly worker, March.
    AbrechnungsSatz m2 = Lauf(2, 3, 2022, 0, 2);
    Namen(m2, "Huber", "Max", "München");
    m2.SetzeBank("RZOOAT2L");
    m2.SetzeVonDatum(1);
    m2.SetzeBisDatum(15);
    m2.SetzeSV_Lohn_Tage(15);
    m2.SetzeGehalt(15);
    m2.SetzeStundenlohn(15);
    m2.SetzeNormalstunden(160);
    m2.SetzeLohnNormalstunden(2400);
    // At 15 an hour, 10 hours at 22.50 make 225 and 2 hours at 30 make 60; with 2400 for normal
    // hours the gross is 2685.
    m2.SetzeUeberstunden50(10);
    m2.SetzeLohnGehaltUeberstunden50(225);
    m2.SetzeUeberstunden100(2);
    m2.SetzeLohnGehaltUeberstunden100(60);
    m2.SetzedavonNachtZuschl(30);
    m2.SetzeLohnarten(1, PackeLohnzeile("5", "0", "Zulage ohne Anzahl", "10,00", true, true, true));
    m2.SetzeLohnarten(2, PackeLohnzeile("7", "10", "Schmutzzulage", "1,50", true, true, true));
    m2.SetzeBrutto(2685);
    m2.SetzeBruttoGesamt(2685);
    m2.SetzeSVBeitragsgrundlage(2685);
    m2.SetzeSV_AbzGes(D("485,99"));
    m2.SetzeFreibetr(100);
    m2.SetzeNormArbeitszeit(58);
    m2.SetzeGrundlageLST(D("2141,01"));
    m2.SetzeAlleinverdiener(true);
    m2.SetzeLohnsteuerBetrag(250);
    m2.SetzeSonstSZLST(-20);
    m2.SetzeLstGesamt(230);
    m2.SetzeNettoBetrag(D("1969,01"));
    m2.SetzeServiceEntgelt_eCard(D("12,95"));
    m2.SetzeVorschuss(100);
    m2.SetzeExekution(-10);
    // 1969.01 - 12.95 - 100 + 10: the negative Exekution raises the payout.
    m2.SetzeAuszahlungsbetrag(D("1866,06"));
    m2.SetzeBMVGbetrag(D("41,08"));
    m2.SetzeZukunftssicherung(25);
    m2.SetzeKostenstelle(5);

    Schreibe<AbrechnungsSatz>("ABR", {dez, teil, m1, apr, m2});
    // Without an overwrite option copy_file throws if the target exists, so call Fixture() once
    // per test.
    std::filesystem::copy_file(Quelle() / "daten" / "MUSTER_1_Spesen.TXT", dir / "MUSTER_1_Spesen.TXT");
  }

  MonatsberichtAuftrag auftrag;
};

}  // namespace tessra::test
