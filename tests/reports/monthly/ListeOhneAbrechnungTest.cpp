/*
 * Checks the list of employees without a payroll run in a period and the dialogs that follow from
 * it. ListeOhneAbrechnung returns a state, the missing numbers and a question;
 * ListeOhneAbrechnungPruefen turns these into callbacks, which Ablauf records in order. The last
 * test goes one level up, to the payslip and the transfer list, which run this check before they
 * print.
 */
#include <gtest/gtest.h>

#include "reports/monthly/ListeOhneAbrechnung.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "reports/monthly/Ueberweisungsliste.h"
#include "tests/reports/monthly/MonatsFixture.h"

namespace tessra::test {
namespace {

using ListeOhneAbrechnungTest = MonatsberichtTest;

TEST_F(ListeOhneAbrechnungTest, ListeUndFrageWieVonHandGeschrieben) {
  Fixture();
  auftrag.von = auftrag.bis = 2;
  OhneAbrechnungErgebnis e = ListeOhneAbrechnung(auftrag, 0);
  GleichWie(Bericht(), Erwartet("liste_ohne_abrechnung"));
  EXPECT_EQ(e.stand, OhneAbrechnungErgebnis::Stand::Fehlend);
  EXPECT_EQ(e.fehlende, (std::vector<int32_t>{1, 2}));  // 3 is deregistered
  EXPECT_EQ(e.frage,
            "HINWEIS: Für die Dienstnehmer mit Personal Nr.: 1, 2,  wurde im Zeitraum 2/2022 keine Abrechnung "
            "erfasst! DETAILS ANZEIGEN ?");
}

TEST_F(ListeOhneAbrechnungTest, GenannteAbgemeldeteNummerWirdGeprueftUndLangerNameNichtGekuerzt) {
  Fixture();
  // Only the start is moved; the end stays at March from SetUp, which gives the 1-3/2022 in the
  // question.
  auftrag.von = 1;
  auftrag.persNr = 3;
  OhneAbrechnungErgebnis e = ListeOhneAbrechnung(auftrag, 1);
  EXPECT_EQ(e.frage,
            "Für die Dienstnehmer mit Personal Nr.: 3,  wurde im Zeitraum 1-3/2022 keine Abrechnung erfasst! "
            "DETAILS ANZEIGEN ?");
  std::string r = Bericht();
  // The text after the last ruled line is the single employee row; the 3 skips the hyphen, CR and
  // LF that end the rule.
  EXPECT_EQ(r.substr(r.rfind("-\r\n") + 3), "           3 Ausgetretene-Mitarbeiterin-mit-Doppelnamen Austritt 31.12.2021\r\n");
}

TEST_F(ListeOhneAbrechnungTest, EinTeillaufImZeitraumGenuegt) {
  PersonalSatz p;
  p.SetzePersNr(1);
  Schreibe<PersonalSatz>("PER", {p});
  // Only a partial run in February 2022 exists, and the period is January to March. One run of any
  // kind in one of the months is enough, so nobody is missing.
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 2, 2022, 1, 3), Lauf(1, 3, 2021, 0, 3)});
  auftrag.von = 1;
  EXPECT_EQ(ListeOhneAbrechnung(auftrag, 0).stand, OhneAbrechnungErgebnis::Stand::AlleErfasst);
  auftrag.von = auftrag.bis = 3;  // March 2021 is another year
  EXPECT_EQ(ListeOhneAbrechnung(auftrag, 0).fehlende, std::vector<int32_t>{1});
}

// The dialogs the window shows, in order.
struct Ablauf {
  std::vector<std::string> schritte;
  bool antwort = true;
  OhneAbrechnungDialog Dialog() {
    // The last 18 characters are exactly "DETAILS ANZEIGEN ?", so the cases need not repeat the
    // whole question. A question shorter than that would make substr throw. The callbacks hold a
    // pointer to this Ablauf, which must outlive the check and must not be moved meanwhile.
    return {[this](const std::string& f) { schritte.push_back("Frage: " + f.substr(f.size() - 18)); return antwort; },
            [this](const std::string& m) { schritte.push_back("Meldung: " + m); },
            [this] { schritte.push_back("Liste zeigen"); }, [this] { schritte.push_back("Liste schliessen"); }};
  }
};

TEST_F(ListeOhneAbrechnungTest, DialogeJeModusUndAntwort) {
  Fixture();
  const std::string frage = "Frage: DETAILS ANZEIGEN ?";
  struct Fall { int monat, modus; bool antwort; std::vector<std::string> schritte; };
  // February has no runs, March has one for employees 1 and 2. With a yes, mode 0 shows the list,
  // waits on a message and closes it, while mode 1 leaves it open. With nobody missing, mode 0
  // stays silent and mode 1 says so.
  std::vector<Fall> faelle = {
      {2, 0, true, {frage, "Liste zeigen", std::string("Meldung: ") + MELDUNG_LISTE_SCHLIESSEN, "Liste schliessen"}},
      {2, 1, true, {frage, "Liste zeigen"}},
      {2, 0, false, {frage}},
      {3, 0, true, {}},
      {3, 1, true, {std::string("Meldung: ") + MELDUNG_ALLE_ERFASST}},
  };
  for (const Fall& f : faelle) {
    auftrag.von = auftrag.bis = f.monat;
    Ablauf a;
    a.antwort = f.antwort;
    // True means the check could be made, even if runs are missing and the answer was no.
    EXPECT_TRUE(ListeOhneAbrechnungPruefen(auftrag, f.modus, a.Dialog()));
    EXPECT_EQ(a.schritte, f.schritte) << f.monat << " " << f.modus << " " << f.antwort;
  }
}

TEST_F(ListeOhneAbrechnungTest, BelegteDateiIstNieAlleErfasst) {
  Fixture();
  for (const char* ext : {"ABR", "PER"}) {
    // Held for one pass only: the destructor frees ABR before PER is taken, so each pass meets
    // exactly one busy file.
    Satzdatei sperre(Dateiname(auftrag.stem, ext), 1, Satzdatei::Art::Aendern);
    Ablauf a;
    EXPECT_FALSE(ListeOhneAbrechnungPruefen(auftrag, 1, a.Dialog())) << ext;
    // The std::string makes this a comparison of text; two const char* would compare addresses.
    EXPECT_EQ(a.schritte, std::vector<std::string>{std::string("Meldung: ") +
                                                   (ext == std::string("ABR") ? MELDUNG_ABR_BELEGT
                                                                              : MELDUNG_PER_BELEGT)});
  }
}

TEST_F(ListeOhneAbrechnungTest, FehlendeAbrechnungsdateiHeisstNiemandHatEinenLauf) {
  Fixture();
  // An absent file counts as one without runs, unlike a busy file, which ends the check with a
  // message.
  std::filesystem::remove(Dateiname(auftrag.stem, "ABR"));
  EXPECT_EQ(ListeOhneAbrechnung(auftrag, 1).fehlende, (std::vector<int32_t>{1, 2}));
}

TEST_F(ListeOhneAbrechnungTest, VorpruefungPrueftDenMonatDenDerBerichtDruckt) {
  Fixture();
  auftrag.persNr = 1;
  auftrag.von = 2;
  auftrag.bis = 3;  // employee 1 has March, not February: the payslip prints February only
  Ablauf a;
  a.antwort = false;
  BerichtErgebnis e = LohnabrechnungMitVorpruefung(auftrag, a.Dialog());
  EXPECT_EQ(a.schritte, (std::vector<std::string>{std::string("Meldung: ") + MELDUNG_LOHNZETTEL_EIN_MONAT,
                                                  "Frage: DETAILS ANZEIGEN ?"}));
  // The one-month message went through the dialog and is not handed over a second time in the
  // result.
  EXPECT_TRUE(e.meldungen.empty());
  EXPECT_EQ(Bericht(), "");  // no run in February

  // Stays locked to the end of the test, so the transfer list's check fails after its one-month
  // message and no question is asked.
  Satzdatei sperre(Dateiname(auftrag.stem, "ABR"), AbrechnungsSatz::GROESSE, Satzdatei::Art::Aendern);
  Ablauf b;
  e = UeberweisungslisteMitVorpruefung(auftrag, 1, b.Dialog());
  EXPECT_EQ(b.schritte, (std::vector<std::string>{std::string("Meldung: ") + MELDUNG_EIN_ABRECHNUNGSMONAT,
                                                  std::string("Meldung: ") + MELDUNG_ABR_BELEGT}));
  EXPECT_FALSE(e.geschrieben);  // the report did not run
}

}  // namespace
}  // namespace tessra::test
