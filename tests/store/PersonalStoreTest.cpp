/*
 * Drives the record store through real files and checks three things after a call: the result
 * code, the messages gathered in `meldungen`, and the content of the file, read back by number, by
 * record or as raw bytes. A test sets up its file with Schreibe, so it decides the order of the
 * records, duplicates included. Messages pile up from call to call, so a test clears them before
 * it compares an exact list. Output arguments start with a marker such as 77 or -1, which shows
 * whether a call wrote to them or left them alone.
 */
#include <gtest/gtest.h>

#include <sys/file.h>
#include <fcntl.h>

#include "tests/hilfen/StoreFixture.h"
#include "store/Personal.h"
#include "store/StandorteUnit.h"

using namespace tessra;
using tessra::test::StoreTest;
namespace fs = std::filesystem;

using PersonalStore = StoreTest;

TEST_F(PersonalStore, EinfuegenInAufsteigenderReihenfolge) {
  Schreibe<PersonalSatz>("PER", {});
  for (int nr : {5, 2, 9, 3}) {
    // Without the clear, the second round would find two messages and the exact comparison below
    // would fail.
    meldungen.clear();
    EXPECT_EQ(SatzSpeichern(stem, "PER", DN(nr)), Ergebnis::Erledigt);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Datensatz wurde hinzugefügt!"});
  }
  // Saved as 5, 2, 9, 3 but stored as 2, 3, 5, 9: an insert puts the record at its place by number
  // instead of appending it.
  EXPECT_EQ(Nummern(), (std::vector<int>{2, 3, 5, 9}));
  EXPECT_FALSE(fs::exists(Datei("TMP")));

  // Without confirmation, and a number that exists is silently not inserted.
  meldungen.clear();
  EXPECT_EQ(SatzEinfuegen(stem, "PER", DN(4), false), Ergebnis::Erledigt);
  // The duplicate shows in the return value alone, even with confirmation asked for, so a caller
  // has to check the result.
  EXPECT_EQ(SatzEinfuegen(stem, "PER", DN(4, "Zweiter"), true), Ergebnis::Abgelehnt);
  EXPECT_TRUE(meldungen.empty());
  EXPECT_EQ(Nummern(), (std::vector<int>{2, 3, 4, 5, 9}));

  // Number 0 is refused with a message, unlike a duplicate, and the five records stay as they are.
  EXPECT_EQ(SatzEinfuegen(stem, "PER", DN(0), true), Ergebnis::Abgelehnt);
  EXPECT_EQ(Letzte(),
            "Schlüssel mit Wert: 0 kann nicht angelegt werden! Drücken Sie bitte den Button [ Neu ] bevor Sie "
            "Daten eines neuen Dienstnehmers eingeben.");
  EXPECT_EQ(Nummern().size(), 5u);
}

TEST_F(PersonalStore, ErsetzenAnOrtUndStelle) {
  Schreibe<PersonalSatz>("PER", {DN(2), DN(3), DN(9)});
  // Three records of 2420 bytes make 7260. The same size afterwards shows that record 3 was
  // overwritten and not appended.
  auto groesse = fs::file_size(Datei("PER"));
  EXPECT_EQ(SatzSpeichern(stem, "PER", DN(3, "Neu")), Ergebnis::Erledigt);
  EXPECT_TRUE(meldungen.empty());  // a replace confirms nothing
  EXPECT_EQ(fs::file_size(Datei("PER")), groesse);
  EXPECT_FALSE(fs::exists(Datei("TMP")));
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen(stem, "PER", 3, s));
  EXPECT_EQ(s.FamName(), "Neu");
  EXPECT_EQ(Nummern(), (std::vector<int>{2, 3, 9}));
}

TEST_F(PersonalStore, DoppelteNummernLetzterTrefferGewinnt) {
  // Number 4 stands at positions 1 and 2 with different names, so the name tells which of the two
  // a call picked.
  Schreibe<PersonalSatz>("PER", {DN(1), DN(4, "Erster"), DN(4, "Zweiter"), DN(7)});
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen(stem, "PER", 4, s));
  EXPECT_EQ(s.FamName(), "Zweiter");

  // The change must hit the same copy a read returns, the last one. If it went to the first, a
  // later read would still give the old name.
  EXPECT_EQ(SatzAendern(stem, "PER", DN(4, "Geändert")), Ergebnis::Erledigt);
  std::string r = Roh("PER");
  // Reads by position, because a look-up by number reaches just the last duplicate. Record 2
  // starts at byte 2 * 2420 = 4840.
  auto name = [&](int i) { return PersonalSatz(reinterpret_cast<const uint8_t*>(r.data()) + i * 2420).FamName(); };
  EXPECT_EQ(name(1), "Erster");
  EXPECT_EQ(name(2), "Geändert");

  int anzahl = -1;
  EXPECT_EQ(SatzLoeschen(stem, "PER", 4, true, anzahl, false), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 2);
  EXPECT_EQ(Nummern().size(), 4u);  // only counted
  EXPECT_TRUE(meldungen.empty());
  // Deleting removes both copies of number 4, not just the one that reads return, so 1 and 7
  // remain.
  EXPECT_EQ(SatzLoeschen(stem, "PER", 4, true, anzahl, true), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 2);
  EXPECT_EQ(Letzte(), "Dienstnehmer wurde gelöscht!");
  EXPECT_EQ(Nummern(), (std::vector<int>{1, 7}));
  EXPECT_FALSE(fs::exists(Datei("TMP")));

  meldungen.clear();
  // Finding nothing to delete still counts as Erledigt. The count of 0 and the message tell the
  // caller.
  EXPECT_EQ(SatzLoeschen(stem, "PER", 4, false, anzahl, false), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(Letzte(), "Kein Dienstnehmer mit dieser PersonalNr vorhanden!");
}

TEST_F(PersonalStore, ErsetzenEinesVerschwundenenSatzesFuegtEin) {
  Schreibe<PersonalSatz>("PER", {DN(2), DN(9)});
  // A change whose number is not in the file falls back to an insert in sorted order: 5 lands
  // between 2 and 9.
  EXPECT_EQ(SatzAendern(stem, "PER", DN(5)), Ergebnis::Erledigt);
  EXPECT_EQ(Nummern(), (std::vector<int>{2, 5, 9}));
}

TEST_F(PersonalStore, NaechsteNummerUndNummerVorhanden) {
  int32_t n = 77;
  // A missing file gives the same result and message as a locked one, and the output number keeps
  // its 77.
  EXPECT_EQ(NaechsteNummer(stem, "PER", n), Ergebnis::Belegt);  // missing file
  EXPECT_EQ(n, 77);
  EXPECT_EQ(Letzte(), "Datei wird von einer anderen Anwendung verwendet");
  Schreibe<PersonalSatz>("PER", {});
  EXPECT_EQ(NaechsteNummer(stem, "PER", n), Ergebnis::Erledigt);
  EXPECT_EQ(n, 1);
  Schreibe<PersonalSatz>("PER", {DN(2), DN(3), DN(9)});
  // The next number is the highest plus one, 9 + 1 = 10. The gaps at 1 and 4 to 8 are not filled.
  EXPECT_EQ(NaechsteNummer(stem, "PER", n), Ergebnis::Erledigt);
  EXPECT_EQ(n, 10);
  bool da = false;
  EXPECT_EQ(NummerVorhanden(stem, "PER", 3, da), Ergebnis::Erledigt);
  EXPECT_TRUE(da);
  // `da` is still true from the call before, so the false below proves that it was written.
  EXPECT_EQ(NummerVorhanden(stem, "PER", 4, da), Ergebnis::Erledigt);
  EXPECT_FALSE(da);
  EXPECT_TRUE(SatzVorhanden(stem, "PER", 9));
  EXPECT_FALSE(SatzVorhanden(stem, "PER", 1));
}

TEST_F(PersonalStore, BelegteDateiAendertNichts) {
  SetzeSperrWartezeit(std::chrono::milliseconds(10));  // busy without the full wait
  Schreibe<PersonalSatz>("PER", {DN(2), DN(3)});
  std::string vorher = Roh("PER");
  // A flock lock belongs to the open file description, so this separate descriptor blocks the
  // store even within the same process.
  int fremd = ::open(Datei("PER").c_str(), O_RDWR);
  ASSERT_EQ(::flock(fremd, LOCK_EX), 0);  // another user holds the file

  EXPECT_FALSE(DateiFrei(Datei("PER").string()));
  EXPECT_EQ(SatzSpeichern(stem, "PER", DN(5)), Ergebnis::Belegt);
  EXPECT_EQ(SatzAendern(stem, "PER", DN(3)), Ergebnis::Belegt);
  EXPECT_EQ(SatzEinfuegen(stem, "PER", DN(4), true), Ergebnis::Belegt);
  EXPECT_EQ(meldungen, std::vector<std::string>(3, "Datei wird von einer anderen Anwendung verwendet"));
  int anzahl = 9;
  // A record that is there is never said to be missing: the file is busy.
  EXPECT_EQ(SatzLoeschen(stem, "PER", 2, true, anzahl, true), Ergebnis::Belegt);
  // The count is reset from 9 to 0 although the file is busy, so a caller must look at the result
  // before taking 0 as "not found".
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(Letzte(), "Datei wird von einer anderen Anwendung verwendet");
  PersonalSatz s = DN(42);
  EXPECT_FALSE(SatzLesen(stem, "PER", 2, s));
  EXPECT_EQ(s.PersNr(), 42);  // the caller's record is unchanged
  // A bool cannot tell a busy file from a missing record: number 2 is in the file, yet the answer
  // is false. NummerVorhanden returns an Ergebnis for that.
  EXPECT_FALSE(SatzVorhanden(stem, "PER", 2));
  EXPECT_EQ(Roh("PER"), vorher);

  ::close(fremd);
  EXPECT_TRUE(DateiFrei(Datei("PER").string()));
  EXPECT_FALSE(DateiFrei(""));
  EXPECT_FALSE(DateiFrei(Datei("XYZ").string()));
}

TEST_F(PersonalStore, ReservierteBytesBleibenErhalten) {
  PersonalSatz s = DN(3);
  // Written by raw offset, with a nonzero value so that a zeroed byte would show. A save that
  // rebuilt the record from its named fields would lose them; 2419 is the last byte of the record.
  for (size_t off : {55u, 60u, 219u, 490u, 903u, 1189u, 1858u, 1900u, 2419u}) s.Daten()[off] = 0xA5;
  Schreibe<PersonalSatz>("PER", {s});
  PersonalSatz gelesen;
  ASSERT_TRUE(SatzLesen(stem, "PER", 3, gelesen));
  gelesen.SetzeOrt("Graz");
  EXPECT_EQ(SatzSpeichern(stem, "PER", gelesen), Ergebnis::Erledigt);
  PersonalSatz wieder;
  ASSERT_TRUE(SatzLesen(stem, "PER", 3, wieder));
  for (size_t off : {55u, 60u, 219u, 490u, 903u, 1189u, 1858u, 1900u, 2419u}) EXPECT_EQ(wieder.Daten()[off], 0xA5) << off;
  EXPECT_EQ(wieder.Ort(), "Graz");
}

TEST(Krankenkasse, Text) {
  // The code is looked up as a number but shown as text: "011" finds carrier 11 and keeps its
  // zero, "K 11" loses the letter and the blank, and an empty code is shown as 0.
  const std::pair<const char*, const char*> faelle[] = {
      {"15", "15 - Steiermärkische Gebietskrankenkasse"},
      {"", "0 - (kein gültiger Code gespeichert)"},
      {"K 11", "11 - Wiener Gebietskrankenkasse"},
      {"99", "99 - (kein gültiger Code gespeichert)"},
      {"011", "011 - Wiener Gebietskrankenkasse"},
      // Too long for a number: no carrier, no failure.
      {"123456789012345678901234567890", "123456789012345678901234567890 - (kein gültiger Code gespeichert)"},
      // Long names are not cut.
      {"74", "74 - KFG \u2013 Kranken- und Unfallfürsorgeträger der OÖ Gemeinden"},
      {"5", "5 - Versicherungsanstalt der österreichischen Eisenbahnen"},
  };
  for (auto [code, text] : faelle) EXPECT_EQ(KrankenkasseText(code), text) << code;
}

TEST_F(PersonalStore, StandortLesen) {
  StandortSatz s;
  s.SetzePersNr(77);
  EXPECT_FALSE(StandortLesen(stem, "STO", 1, s));  // no file
  EXPECT_EQ(s.StandortNr(), 77);

  // Number 1 stands at positions 0 and 2 with different towns, so "Wels" proves that the last
  // match is taken.
  PersonalSatz a = DN(1), b = DN(2), c = DN(1);
  a.SetzeOrt("Linz");
  c.SetzeOrt("Wels");
  // A site record shares the employee layout and reads some fields under another meaning: this
  // text comes back as Gemeindekennzahl, the number of children as AnzahlBeschaeftigte and the
  // bank account number as Hausnummer.
  c.SetzeAustrittsDatum("40101");
  c.SetzeAnzahlKinder(12);
  c.SetzeBankKtoNr("7a");
  Schreibe<PersonalSatz>("STO", {a, b, c});
  ASSERT_TRUE(StandortLesen(stem, "STO", 1, s));
  EXPECT_EQ(s.StandortOrt(), "Wels");  // last match
  EXPECT_EQ(s.Gemeindekennzahl(), "40101");
  EXPECT_EQ(s.AnzahlBeschaeftigte(), 12);
  EXPECT_EQ(s.Hausnummer(), "7a");
  // A copy of the whole record, to show that a failed look-up changes no part of the caller's
  // record.
  StandortSatz unveraendert = s;
  EXPECT_FALSE(StandortLesen(stem, "STO", 3, s));
  EXPECT_EQ(s, unveraendert);
}

TEST_F(PersonalStore, AlleSaetzeLesen) {
  EXPECT_FALSE(PersonalSaetzeLesen(stem, "PER").has_value());
  Schreibe<PersonalSatz>("PER", {DN(1), DN(2)});
  auto alle = PersonalSaetzeLesen(stem, "PER");
  ASSERT_TRUE(alle.has_value());
  ASSERT_EQ(alle->size(), 2u);
  EXPECT_EQ((*alle)[1].FamName(), "DN2");
}

TEST(PersonalSatzNeu, Vorgaben) {
  PersonalSatz s = PersonalSatz::Neu(12);
  EXPECT_EQ(s.PersNr(), 12);
  EXPECT_EQ(s.SozialeStellung(), 3);
  EXPECT_EQ(s.Staat(), "A");
  EXPECT_EQ(s.AdresseLand(), "A");
  EXPECT_EQ(s.Beitragsgruppe(), "D1");
  EXPECT_EQ(s.UrlaubsAnspruch(), Dezimal(25));
  EXPECT_EQ(s.mVERG(), "1");
  EXPECT_EQ(s.ArtDesLohnzettels(), 1);
  EXPECT_TRUE(s.Angestellter() && s.KU() && s.WF() && s.IE());
  EXPECT_FALSE(s.Arbeiter() || s.LK() || s.SW() || s.NB());
}

#include "platform/Attrappen.h"

TEST(StoreMeldungen, GehenUeberDenMeldungsdienst) {
  attrappe::TestDienste d;
  // With the target set to null, messages go to the dialog service, here the test double `d`,
  // which must exist before the message is sent.
  SetzeStoreMeldungsZiel(nullptr);
  StoreMeldung("Datensatz wurde hinzugefügt!");
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"Datensatz wurde hinzugefügt!"});
}

TEST_F(PersonalStore, KeineNaechsteNummerNachDerHoechsten) {
  // 2147483647 is the largest int32_t, so highest plus one would overflow. The call is refused and
  // `n` keeps its 77, although lower numbers are free.
  Schreibe<PersonalSatz>("PER", {DN(5), DN(2147483647)});
  int32_t n = 77;
  EXPECT_EQ(NaechsteNummer(stem, "PER", n), Ergebnis::Abgelehnt);
  EXPECT_EQ(n, 77);
  EXPECT_EQ(Letzte(),
            "Es gibt keine nächste Personalnummer: Die höchste mögliche Nummer 2147483647 ist bereits vergeben.");
}
