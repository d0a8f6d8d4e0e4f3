/*
 * Checks the employer address file: the byte layout of its fixed 4,136-byte records, and the
 * functions that insert, change and read them. Records are kept in ascending order of their
 * number, taken as unsigned. Creating refuses a number that exists, while changing replaces it or
 * inserts it if it is new. The layout tests work on records in memory; the others go through files
 * in the test folder, the last one with two processes at once.
 */
#include "store/AdresseBearb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "platform/Attrappen.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/hilfen/Testordner.h"

using namespace tessra;
using AdresseTest = tessra::test::Ordner;

using tessra::test::Satz1;

// Texts are stored as a length byte followed by the characters: byte 166 holds 11 and "Muster
// GmbH" starts at 167. Numbers have the low byte first, so 1010 is 242 at 572 and 3 at 573 (3 *
// 256 + 242). Characters take a single byte each, with \xD6 for the umlaut.
TEST_F(AdresseTest, FelderAnIhrenOffsets) {
  AdressSatz s = Satz1();
  const uint8_t* b = s.Daten();
  EXPECT_EQ(s.Groesse(), 4136u);
  EXPECT_EQ(b[166], 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 167), 11), "Muster GmbH");
  EXPECT_EQ(b[3574] | b[3575] << 8, 1);
  EXPECT_EQ(b[572] | b[573] << 8, 1010);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 1873), 6), "DVR123");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 1954), 5), "90001");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 2035), 9), "123456789");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 3088), 2), "07");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 1144), 8), "\xD6GK Wien");
}

TEST_F(AdresseTest, ErsterSpeicherFuegtHinterSatzNullEinZweiterErsetzt) {
  // A blank record has number 0 and stands first in the file. The new record goes behind it,
  // giving 2 * 4136 = 8272 bytes.
  AdressSatz leer;
  Schreiben("MUSTER.ADR", std::string(reinterpret_cast<const char*>(leer.Daten()), 4136));
  EXPECT_FALSE(AdresseVorhanden("MUSTER", 1));
  EXPECT_EQ(AdresseNeu("MUSTER", Satz1()), AdressErgebnis::Gespeichert);
  EXPECT_EQ(Groesse("MUSTER.ADR"), 8272u);
  EXPECT_TRUE(AdresseVorhanden("MUSTER", 1));
  EXPECT_EQ(AdresseNeu("MUSTER", Satz1()), AdressErgebnis::SchonVorhanden);

  AdressSatz zwei = Satz1();
  zwei.SetzeText(AdressSatz::Name, "Neu AG");
  EXPECT_EQ(AdresseAendern("MUSTER", zwei), AdressErgebnis::Gespeichert);
  auto saetze = AdressenLesen("MUSTER");
  ASSERT_EQ(saetze->size(), 2u);
  EXPECT_EQ((*saetze)[0].NummerWert(), 0);
  EXPECT_EQ((*saetze)[1].Text(AdressSatz::Name), "Neu AG");
  EXPECT_FALSE(Da("MUSTER.TMD"));
}

TEST_F(AdresseTest, EinfuegenOrdnetVorzeichenlosUndMeldet) {
  Schreiben("MUSTER.ADR", "");
  AdressSatz s;
  // The numbers arrive unsorted, and -1 must land last because its bits read as 65535; a signed
  // comparison would put it first.
  for (int16_t n : {int16_t(5), int16_t(-1), int16_t(2)}) {
    s.SetzeNummer(n);
    EXPECT_EQ(AdresseNeu("MUSTER", s), AdressErgebnis::Gespeichert);
  }
  auto saetze = AdressenLesen("MUSTER");
  ASSERT_EQ(saetze->size(), 3u);
  EXPECT_EQ((*saetze)[0].NummerWert(), 2);
  EXPECT_EQ((*saetze)[1].NummerWert(), 5);
  EXPECT_EQ((*saetze)[2].NummerWert(), -1);  // 65535 unsigned

  s.SetzeNummer(0);
  EXPECT_EQ(AdresseNeu("MUSTER", s), AdressErgebnis::NummerNull);
  EXPECT_EQ(AdressMeldung(AdressErgebnis::NummerNull), "Adresse mit Nummer: 0 kann nicht angelegt werden!");
  EXPECT_EQ(AdresseNeu("FEHLT", Satz1()), AdressErgebnis::DateiFehlt);
  EXPECT_EQ(AdresseAendern("FEHLT", Satz1()), AdressErgebnis::DateiFehlt);
  EXPECT_EQ(AdressMeldung(AdressErgebnis::DateiFehlt), "Dienstgeber-Daten nicht verfügbar!");
  EXPECT_FALSE(Da("FEHLT.ADR"));
}

// The record as a table: every field row writes exactly its bytes, and the rows
// with the reserved and padding rows cover the 4,136 bytes once, without holes.
TEST(AdressSatzLayout, JedeZeileAnIhremPlatzUndLueckenlos) {
  struct Zeile {
    size_t off, breite;
    int feld;  // AdressSatz::Feld, or -1 for reserved and padding
  };
  // Marks for the two number fields, which have their own setters; they are negative so as not to
  // collide with a text field's value.
  const int PLZ = -2, NUMMER = -3;
  std::vector<Zeile> zeilen = {
      {0, 4, -1},       {4, 81, AdressSatz::Anrede},     {85, 81, -1},
      {166, 81, AdressSatz::Name},      {247, 162, -1},  {409, 81, AdressSatz::Strasse},
      {490, 81, AdressSatz::Land},      {571, 1, -1},    {572, 4, PLZ},
      {576, 81, AdressSatz::Ort},       {657, 81, AdressSatz::Telefon1}, {738, 81, AdressSatz::Telefon2},
      {819, 81, AdressSatz::Telefon3},  {900, 162, -1},  {1062, 81, AdressSatz::Fax1},
      {1143, 81, AdressSatz::Fax2},     {1224, 81, AdressSatz::VersTraegerCode}, {1305, 567, -1},
      {1872, 81, AdressSatz::Bank},     {1953, 81, AdressSatz::Blz}, {2034, 81, AdressSatz::BankKonto},
      {2115, 4 * 243, -1},              {3087, 81, AdressSatz::Notiz}, {3168, 405, -1},
      {3573, 1, -1},                    {3574, 2, NUMMER}, {3576, 18, -1}, {3594, 2, -1},
      {3596, 20, -1},                   {3616, 60, -1},  {3676, 405, -1}, {4081, 1, -1},
      {4082, 2, -1},                    {4084, 30, -1},  {4114, 20, -1}, {4134, 2, -1},
  };
  size_t pos = 0;
  for (const Zeile& z : zeilen) {
    // Each row must start where the one before ended, for instance 4 + 81 = 85. Reserved rows only
    // move the position on.
    EXPECT_EQ(z.off, pos) << "hole or overlap at " << pos;
    pos = z.off + z.breite;
    if (z.feld == -1) continue;
    AdressSatz s;
    if (z.feld == PLZ) {
      // -1 sets every bit, so all four bytes differ from zero and the full width shows up in the
      // scan below.
      s.SetzePlz(-1);
    } else if (z.feld == NUMMER) {
      s.SetzeNummer(-1);
    } else {
      // More than the capacity: the text is cut to 80 and stays inside its 81 bytes.
      EXPECT_FALSE(s.SetzeText(AdressSatz::Feld(z.feld), std::string(90, 'x')));
      EXPECT_EQ(s.Text(AdressSatz::Feld(z.feld)), std::string(80, 'x'));
    }
    // A fresh record is all zeros, so the first and last non-zero bytes bound what the setter
    // wrote. For a text these are the length byte 80 and the 80th character, 81 bytes together.
    size_t erstes = AdressSatzGroesse, letztes = 0;
    for (size_t i = 0; i < s.Groesse(); ++i)
      if (s.Daten()[i] != 0) {
        erstes = std::min(erstes, i);
        letztes = i;
      }
    EXPECT_EQ(erstes, z.off) << z.off;
    EXPECT_EQ(letztes + 1, z.off + z.breite) << z.off;
  }
  EXPECT_EQ(pos, AdressSatzGroesse);
  // The window's fields are exactly the record's sixteen fields (Plz apart).
  EXPECT_EQ(AdressTextfelder().size(), 15u);
}


// Only the file name is cut to 13 characters; a folder in front of the stem stays whole, so a
// report given the data folder with the stem reads the employer record.
TEST(AdressDateiName, KuerztNurDenDateinamen) {
  // "MUSTERFIRMA1.ADR" has 16 characters; the first 13 end with the dot, so the extension is lost.
  EXPECT_EQ(AdressDatei("MUSTERFIRMA1"), std::filesystem::path("MUSTERFIRMA1."));
  EXPECT_EQ(AdressDatei("/daten/eine/lange/ablage/DEMO"), std::filesystem::path("/daten/eine/lange/ablage/DEMO.ADR"));
}

TEST_F(AdresseTest, ZweiProzesseVerlierenKeineAenderung) {
  // Both insert their own records at once; every stored one must be in the file.
  Schreiben("MUSTER.ADR", std::string(reinterpret_cast<const char*>(Satz1().Daten()), AdressSatzGroesse));
  auto einfuegen = [](int16_t von) {
    int fehler = 0;
    for (int16_t n = von; n < von + 25; ++n) {
      AdressSatz s;
      s.SetzeNummer(n);
      // AdresseAendern inserts here, as none of these numbers is in the file yet.
      fehler += AdresseAendern("MUSTER", s) == AdressErgebnis::Gespeichert ? 0 : 1;
    }
    return fehler;
  };
  pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  // _exit ends the child at once, so it neither runs the remaining tests nor cleans up the folder
  // that the parent still uses.
  if (kind == 0) ::_exit(einfuegen(200) == 0 ? 0 : 1);
  EXPECT_EQ(einfuegen(10), 0);
  int status = 0;
  ::waitpid(kind, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto alle = AdressenLesen("MUSTER");
  ASSERT_TRUE(alle);
  std::set<int> nummern;
  for (const AdressSatz& s : *alle) nummern.insert(s.NummerWert());
  // Record 1, 25 from the parent (10 to 34) and 25 from the child (200 to 224) make 51; a lost
  // update would lower the count.
  EXPECT_EQ(nummern.size(), 51u);
}
