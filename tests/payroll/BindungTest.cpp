// The employee window's fields against the employee and payroll records.
#include <gtest/gtest.h>

#include "payroll/fach/AbrechnungBindung.h"
#include "payroll/fach/Lohnarten.h"
#include "payroll/fach/PersonalBindung.h"
#include "store/Eingabe.h"
#include "tests/hilfen/Hilfen.h"

namespace tessra::test {
namespace {

// Accepts any group, so that in these tests a refusal can come only from the length of the group.
bool AlleBekannt(std::string_view) { return true; }

// The number is optional, so empty text is valid. In 1237010180 the first three digits weigh 3, 7
// and 9 and give 3 + 14 + 27 = 44; the date digits weigh 5, 8, 4, 2, 1 and 6 and give 8 + 2 + 8 =
// 18. 62 modulo 11 is 7, the fourth digit. A number beginning with four zeros passes without this
// sum, but only with a full date behind them.
TEST(SVNummerPruefen, CheckDigitLengthAndCharacters) {
  struct Fall {
    const char* nr;
    bool gueltig;
  } faelle[] = {
      {"", true},
      {"0000120385", true},   // four zeros and the date of birth
      {"1237010180", true},   // weighted sum 62, remainder 7, fourth digit 7
      {"1238010180", false},  // another fourth digit
      {"123", false},
      {"0000", false},        // no date of birth behind the zeros
      {"00001", false},
      {"12370101801", false}, // too long
      {"123701018", false},   // too short
      {"123X010180", false},  // no digit where the check digit belongs
      {"1237 10180", false},
      {"0001010180", false},  // a serial of 000 does not exist
  };
  for (const Fall& f : faelle) EXPECT_EQ(SVNummerPruefen(f.nr), f.gueltig) << f.nr;
}

// The list text is the only carrier of the number: it is written behind the name and read back
// from there. Text without the marker, or with no digits behind it, gives nullopt instead of 0, so
// it cannot be mistaken for an employee.
TEST(PersonalBindung, PickListEntriesAndTheirNumbers) {
  EXPECT_EQ(PersonalListenEintrag(12, "Huber"), "Huber | Nr. 12");
  EXPECT_EQ(NummerAusListentext("Huber | Nr. 12"), 12);
  EXPECT_EQ(NummerAusListentext("Mayr-Huber | Nr. 1234"), 1234);
  EXPECT_EQ(NummerAusListentext(""), std::nullopt);
  EXPECT_EQ(NummerAusListentext("Huber"), std::nullopt);
  EXPECT_EQ(NummerAusListentext("Huber | Nr. "), std::nullopt);
}

TEST(PersonalBindung, AnEmployeeGoesIntoTheRecordAndComesBackUnchanged) {
  Formularfelder f;
  // The defaults come first, since they would overwrite values typed before them.
  NeuerDNVorbelegen(f, 7);
  EXPECT_EQ(f.Text("PersNrEdit"), "7");
  EXPECT_EQ(f.Text("UrlaubsAnspruchEdit"), "25");
  EXPECT_TRUE(f.Haken("AngestellterCheckBox"));
  f.SetzeText("FamNameEdit", "Müller");
  f.SetzeText("SVNrEdit", "1237010180");
  f.SetzeText("GehaltEdit", "2500,5");
  f.SetzeText("PLZEdit", "1010");
  f.SetzeText("VonDatumEdit", "01.03.");
  f.SetzeText("mBSGRedit", "B002");
  f.SetzeText("mVERGedit", "  ");
  f.SetzeHaken("A08_CB", true);
  f.SetzeHaken("Z10_CB", true);
  SkriptRueckfragen r;
  DNAusFormular e = DNDatenAusFormular(f, PersonalSatz(), AlleBekannt, r);
  EXPECT_TRUE(r.meldungen.empty());
  const PersonalSatz& s = e.satz;
  EXPECT_EQ(s.PersNr(), 7);
  EXPECT_EQ(s.FamName(), "Müller");
  EXPECT_EQ(s.Gehalt(), D("2500,5"));
  // Day and month are packed as day * 100 + month: "01.03." becomes 1 * 100 + 3 = 103.
  EXPECT_EQ(s.VonDatum(), 103);
  // The field held only blanks; the record gets the default "1" instead.
  EXPECT_EQ(s.mVERG(), "1");
  EXPECT_EQ(s.Geburtsdaten(), "7");  // empty: the personnel number
  EXPECT_EQ(f.Text("GeburtsdatenEdit"), "7");
  // One character per tick box in a fixed order: A08 is the second and Z10 the twelfth. Moving a
  // box in that order would change the meaning of stored records.
  EXPECT_EQ(s.ZuAbschlaege().substr(0, 12), "010000000001");

  // Loaded into a second, empty form, so a value that the loading forgets cannot be covered up by
  // what was typed into `f`.
  Formularfelder g;
  DNInFormular(s, g);
  EXPECT_EQ(g.Text("GehaltEdit"), "2500,50");
  EXPECT_EQ(g.Text("PLZEdit"), "1010");
  EXPECT_TRUE(g.Haken("A08_CB"));
  EXPECT_FALSE(g.Haken("A07_CB"));
  // Saving what was loaded gives the same record.
  EXPECT_EQ(DNDatenAusFormular(g, s, AlleBekannt, r).satz, s);
}

TEST(PersonalBindung, ReservedBytesComeFromTheEmployeesOwnRecordAndOldFieldsAreCleared) {
  PersonalSatz eigen = PersonalSatz::Neu(3);
  // Bytes 55 and 903 have no field in the window. They survive only because the employee's own
  // record is passed as the base of the new one; with an empty base they would be lost on saving.
  eigen.Daten()[55] = 0x55;
  eigen.Daten()[903] = 0x33;
  eigen.Daten()[1549] = 9;  // written empty on every save
  Formularfelder f;
  DNInFormular(eigen, f);
  f.SetzeText("FamNameEdit", "X");
  f.SetzeText("mBSGRedit", "B002");
  f.SetzeText("LandarbFreiEdit", "12,00");
  SkriptRueckfragen r;
  DNAusFormular e = DNDatenAusFormular(f, eigen, AlleBekannt, r);
  EXPECT_EQ(e.satz.Daten()[55], 0x55);
  EXPECT_EQ(e.satz.Daten()[903], 0x33);
  EXPECT_EQ(e.satz.Daten()[1549], 0);
  // The reset shows in three places that have to agree: the flag for the caller, the visible field
  // and the stored value.
  EXPECT_TRUE(e.landarbFreiZurueckgesetzt);
  EXPECT_EQ(f.Text("LandarbFreiEdit"), "0");
  EXPECT_EQ(e.satz.LandarbFrei(), Dezimal());
}

TEST(PersonalBindung, AGroupOfTheWrongLengthIsRefusedAndKept) {
  // Two, no and five characters, around the required four. The text stays in the field for
  // correction, and the new SkriptRueckfragen in each round makes the expected single message
  // exact.
  for (const char* g : {"B1", "", "B0022"}) {
    Formularfelder f;
    NeuerDNVorbelegen(f, 1);
    f.SetzeText("mBSGRedit", g);
    SkriptRueckfragen r;
    DNAusFormular e = DNDatenAusFormular(f, PersonalSatz(), AlleBekannt, r);
    EXPECT_TRUE(e.gruppeAbgelehnt) << g;
    EXPECT_EQ(r.meldungen, std::vector<std::string>{kGruppeVierZeichen});
    EXPECT_EQ(f.Text("mBSGRedit"), g);
  }
}

// Common start for the payroll record tests: a complete key (month 3, year 2022, employee 12, run
// 0) and number fields that convert. `zeilen` is a form of its own for the wage-type rows.
class AbrechnungBindungTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeAusgabeJahr(2022);
    // Clears first, because the key and the zeros below are set on top of the cleared fields.
    AbrechnungsfelderLoeschen(f, zeilen);
    f.SetzeText("MonatComboBox", "3");
    f.SetzeText("JahrComboBox", "2022");
    f.SetzeText("PersNrEdit", "12");
    f.SetzeText("AbrechngComboBox", "0");
    // Empty text is not a number, so the numeric fields get a "0" before the record is built from
    // them.
    for (const char* n : {"GehaltEdit", "StundenlohnEdit", "ZulageEdit", "FreibetrLtMitteilgEdit",
                          "NormArbeitszeitEdit", "KommPlusEdit", "LandarbFreiEdit", "SonstSteuerfrEdit",
                          "AuslandsTaetEdit", "freiwillBeitrEdit", "TeilentgeltEdit", "TageTeilentgeltEdit",
                          "FreibetragEdit", "MehrstdSatzEdit", "MehrstdZuschlagEdit", "ZukunftssicherungEdit",
                          "AuslPensDGEdit", "gehoertZuStandortEdit", "SozialeStellungEdit", "KostenstelleEdit"})
      f.SetzeText(n, "0");
  }
  // Gives nullopt when the key is incomplete, with the reason in `r`. `w` brings in calculated
  // values that are not read from the form.
  std::optional<AbrechnungsSatz> Speichern(Speicherwerte w = {}) { return AbrechnungAusFormular(f, zeilen, w, r); }
  Formularfelder f, zeilen;
  SkriptRueckfragen r;
};

TEST_F(AbrechnungBindungTest, StoredFieldsLoadBackAsTheyWereShown) {
  f.SetzeText("BruttoEdit", "2500,00");
  f.SetzeText("NettoBetragEdit", "1780,47");
  f.SetzeText("LstGesamt", "120,10");
  f.SetzeText("DN_LK_SZ_Edit", "3,50");
  f.SetzeText("SonstSZTextEdit", "Jubiläumsgeld");
  f.SetzeText("SV_Lohn_TageEdit", "15");
  f.SetzeHaken("BMVGberechnenCheckBox", true);
  f.SetzeHaken("LstBerechnen", false);
  f.SetzeHaken("KEUE_CheckBox", true);
  zeilen.SetzeText("CodeEdit2", "13");
  zeilen.SetzeText("AnzahlEdit2", "2");
  zeilen.SetzeText("TextEdit2", "Auslandsmontage steuerfrei");
  zeilen.SetzeText("SatzEdit2", "100,50");
  zeilen.SetzeHaken("SVCheck2", true);
  Speicherwerte w;
  // Never typed into `f`, so the 2000,00 seen after loading can only have come through these
  // values and the record.
  w.SVBeitragsgrundlage = D("2000");
  auto s = Speichern(w);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->BMVGberechnen(), false);  // stored inverted
  // Inverted like the flag above: the box was unticked, the record says true, and loading turns it
  // back into an unticked box.
  EXPECT_EQ(s->LstBerechnen(), true);
  EXPECT_EQ(s->VVON(), 1);

  Formularfelder g, gz;
  Formularfelder teil;
  AbrechnungsfelderLoeschen(g, gz);
  // The last argument is optional; when given, that form receives the days in its TageEdit as
  // well, here 15.
  AbrechnungInFormular(*s, g, gz, &teil);
  for (const char* n : {"BruttoEdit", "NettoBetragEdit", "LstGesamt", "DN_LK_SZ_Edit", "SonstSZTextEdit"})
    EXPECT_EQ(g.Text(n), f.Text(n)) << n;
  EXPECT_EQ(g.Text("SVBeitragsgrundlageEdit"), "2000,00");
  EXPECT_EQ(g.Text("SV_Lohn_TageEdit"), "15");
  EXPECT_EQ(teil.Text("TageEdit"), "15");
  EXPECT_TRUE(g.Haken("BMVGberechnenCheckBox"));
  EXPECT_FALSE(g.Haken("LstBerechnen"));
  EXPECT_TRUE(g.Haken("KEUE_CheckBox"));
  EXPECT_EQ(gz.Text("CodeEdit2"), "13");
  EXPECT_EQ(gz.Text("SatzEdit2"), "100,50");
  EXPECT_TRUE(gz.Haken("SVCheck2"));
  EXPECT_FALSE(gz.Haken("LstCheck2"));
}

TEST_F(AbrechnungBindungTest, LoadRules) {
  AbrechnungsSatz s = AbrechnungsSatz::Neu();
  s.SetzeSVBeitragsgrundlage(D("2000"));
  // Loading adds a negative special-payment base to the regular one: 2000 - 150 = 1850 is shown,
  // and the special-payment field shows 0,00.
  s.SetzeSVBeitragsGrundlageSonderzahlung(D("-150"));
  s.SetzeBMVGberechnen(true);  // an old record: provision not calculated
  s.SetzemBSGR("B001");
  s.SetzemERGB("E01");
  s.SetzemVERG("1");
  s.SetzemBGMSatzLfd(D("42,65"));
  s.SetzemBGMSatzSZ(D("41,15"));
  // The record holds 50 characters, but the info label below shows only the first twelve.
  s.SetzeZuAbschlaege(std::string(50, '0'));
  s.SetzeLohnarten(1, PackeLohnzeile("10", "1", "Akkordlohn", "5", true, true, true));
  zeilen.SetzeText("CodeEdit4", "99");  // row 4 of the record is empty: the row stays
  AbrechnungInFormular(s, f, zeilen);
  EXPECT_EQ(f.Text("SVBeitragsgrundlageEdit"), "1850,00");
  EXPECT_EQ(f.Text("SVBeitragsGrundlageSonderzahlungEdit"), "0,00");
  EXPECT_FALSE(f.Haken("BMVGberechnenCheckBox"));
  EXPECT_EQ(f.Text("AbrechnInfoLabel"),
            "B001 E01 VG: 1 von Tag 0 bis 0 %LFD 42,65 %SZ 41,15 AbZu 000000000000");
  EXPECT_EQ(zeilen.Text("CodeEdit1"), "10");
  EXPECT_EQ(zeilen.Text("CodeEdit4"), "99");
}

TEST_F(AbrechnungBindungTest, StoreRules) {
  // Neither 0 nor an empty text is kept as the starting day; both are stored as 1, just as a blank
  // mVERG is stored as "1".
  for (const char* vvon : {"0", ""}) {
    f.SetzeText("VVON_Edit", vvon);
    f.SetzeText("mVERGedit", "   ");
    auto s = Speichern();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->VVON(), 1);
    EXPECT_EQ(s->mVERG(), "1");
  }
  // Every one of the ten lines is written, empty rows included.
  auto s = Speichern();
  EXPECT_EQ(s->Lohnarten(10), PackeLohnzeile("0", "0", "", "0", false, false, false));
  // The key must be complete.
  for (auto [feld, text] : {std::pair{"MonatComboBox", "0"}, {"PersNrEdit", ""}, {"AbrechngComboBox", ""}}) {
    // Restores the full key, so that each case lacks exactly one part. It does not touch `r`,
    // which is why the messages are cleared separately below. A month of "0" counts as missing,
    // whereas "0" is a valid partial run and only an empty one is refused.
    SetUp();
    f.SetzeText(feld, text);
    r.meldungen.clear();
    EXPECT_FALSE(Speichern()) << feld;
    EXPECT_EQ(r.meldungen, std::vector<std::string>{kSchluesselFehlt});
  }
}

}  // namespace
}  // namespace tessra::test
