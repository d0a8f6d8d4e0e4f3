// Record layer of the ELDA files: record head, header and trailer, fields, reference value,
// the folder question.
#include "elda/EldaSatz.h"

#include <gtest/gtest.h>

#include "tests/hilfen/Dialogskript.h"
#include "elda/EldaOrdnerFrage.h"

namespace tessra {
namespace {

// The five-digit DVRNr2 and the carrier code 15 end up in every record head as "0012345" and "15".
// The umlauts in name and street make a byte count on UTF-8 text differ from the field widths.
DienstgeberKopf Kopf() {
  DienstgeberKopf dg;
  dg.Name = "Bäckerei Groß GmbH";
  dg.PLZ = "8010";
  dg.Ort = "Graz";
  dg.Strasse = "Hauptstraße 1";
  dg.Telefon = "0316 1234";
  dg.DVRNr2 = "12345";
  dg.VersTraegerCode = "15";
  return dg;
}

// Date and time stand back to back from offset 30 of the header, the version text from offset 171.
EldaVorsatzDaten Vorsatz(bool test = false) { return {test, "07032022", "090503", "2022.12.14"}; }

TEST(EldaSatz, VorsatzUndNachsatzDerMBGM) {
  EldaDatei d(EldaArtFuer(EldaDateiArt::MBGM, 2022), Kopf());
  d.Vorsatz(Vorsatz(true));
  for (int i = 0; i < 3; ++i) {
    d.Satzkopf("BS");
    d.Literal("AB");
  }
  d.Nachsatz();
  ASSERT_TRUE(d.Fehler().empty());
  const std::string& f = d.Inhalt();
  // Umlauts are one byte each: the header is exactly 326 characters followed by CR LF.
  ASSERT_EQ(f.substr(326, 2), "\r\n");
  std::string v = f.substr(0, 326);
  // The head is type "00", running number "0000001", "ED", the serial number padded to seven
  // digits and the carrier code: 2 + 7 + 2 + 7 + 2 = 20 characters.
  EXPECT_EQ(v.substr(0, 20), "000000001ED001234515");
  EXPECT_EQ(v.substr(20, 4), "TMMB");
  EXPECT_EQ(v.substr(24, 6), "      ");
  EXPECT_EQ(v.substr(30, 14), "07032022090503");
  // The literal is split because a hex escape takes every hex digit that follows: "\xE4c" would be
  // read as one character. The name has 18 characters, so 27 blanks fill the field of 45.
  EXPECT_EQ(v.substr(44, 45), "B\xE4" "ckerei Gro\xDF GmbH" + std::string(27, ' '));
  EXPECT_EQ(v.substr(89, 3), "A  ");
  EXPECT_EQ(v.substr(92, 7), "8010   ");
  EXPECT_EQ(v.substr(119, 30), "Hauptstra\xDF" "e 1" + std::string(17, ' '));
  EXPECT_EQ(v.substr(149, 2), "02");
  EXPECT_EQ(v.substr(171, 70), "2022.12.14" + std::string(60, ' '));
  EXPECT_EQ(v.substr(241), std::string(85, ' '));
  // Three records and the trailer: the trailer is number 5 and counts 5; no line end at the end.
  std::string n = f.substr(f.size() - 326);
  EXPECT_EQ(n.substr(0, 26), "990000005ED001234515000005");
  EXPECT_EQ(n.substr(26), std::string(300, ' '));
  // Each small record is a head of 20 plus the literal of 2, then CR LF.
  EXPECT_EQ(f.size(), 326 + 2 + 3 * (22 + 2) + 326u);
  EXPECT_EQ(f.back(), ' ');
}

TEST(EldaSatz, KopffeldUndSeriennummer) {
  DienstgeberKopf dg = Kopf();
  dg.VersTraegerCode = "";
  dg.DVRNr2 = "1234567";
  EldaDatei mbgm(EldaArtFuer(EldaDateiArt::MBGM, 2023), dg);
  mbgm.Satzkopf("PS");
  EXPECT_EQ(mbgm.Inhalt(), "PS0000001ED1234567  ");  // empty carrier code: two blanks
  EldaDatei lf(EldaArtFuer(EldaDateiArt::Lohnzettel, 2023), dg);
  lf.Vorsatz(Vorsatz());
  // With the same empty carrier code, this kind of file carries "94" where the mBGM has two
  // blanks.
  EXPECT_EQ(lf.Inhalt().substr(18, 2), "94");
  EXPECT_EQ(lf.Inhalt().substr(149, 2), "25");
  // The line end comes with the next record, not with its own: a lone header is 1100 characters,
  // not 1102. That is why the trailer ends the file without one.
  EXPECT_EQ(lf.Inhalt().size(), 1100u);
  EXPECT_EQ(EldaArtFuer(EldaDateiArt::Lohnzettel, 2022).version, "24");
  EXPECT_EQ(EldaArtFuer(EldaDateiArt::Versichertenmeldung, 2022).laenge, 619u);

  // A serial number of more than seven digits would be cut to another number: refused.
  dg.DVRNr2 = "123456789";
  // The error is there after construction, before any record is begun.
  EldaDatei zuLang(EldaArtFuer(EldaDateiArt::MBGM, 2022), dg);
  ASSERT_EQ(zuLang.Fehler().size(), 1u);
  EXPECT_NE(zuLang.Fehler()[0].find("123456789"), std::string::npos);
}

TEST(EldaSatz, FelderInWindows1252) {
  EldaDatei d(EldaArtFuer(EldaDateiArt::MBGM, 2022), Kopf());
  d.Kontext("Dienstnehmer 7 Müller");
  // Text is padded with blanks or cut to its width, counted in characters: "Überlänge" at width 4
  // leaves "Über". Numbers get leading zeros, and a too long digit string keeps its first digits,
  // 123456 becoming 1234.
  d.Text("Jörg", 6, "Vorname");
  d.Text("Überlänge", 4, "Familienname");
  d.Zahl(7, 3);
  d.Zahl("123456", 4);
  // The sign takes one of the 11 places: -12,5 with two decimals is "-" and 0000001250. Without a
  // sign, 18,12 with three decimals fills six places as 018120.
  d.Betrag(*Dezimal::AusText("-12,5"), 11, 2, true, "VSUM");
  d.Betrag(*Dezimal::AusText("18,12"), 6, 3, false, "Satz");
  EXPECT_EQ(d.Inhalt(), "J\xF6rg  \xDC" "ber0071234-0000001250018120");
  EXPECT_TRUE(d.Fehler().empty());
  // A character the code page cannot hold is refused, naming the employee and the field.
  d.Text("Łukasz", 10, "Vorname");
  // Unlike text, an amount is not cut: "-" and 1250 need five places and only three are given.
  d.Betrag(*Dezimal::AusText("-12,5"), 3, 2, true, "VSUM");
  ASSERT_EQ(d.Fehler().size(), 2u);
  EXPECT_EQ(d.Fehler()[0],
            "Dienstnehmer 7 Müller: Das Feld Vorname (Łukasz) enthält Zeichen, die in der ELDA-Datei nicht "
            "darstellbar sind.");
  EXPECT_NE(d.Fehler()[1].find("VSUM"), std::string::npos);
}

TEST(EldaSatz, Referenzwert) {
  Zeitpunkt t{2022, 3, 5, 9, 4, 7};
  // The name is filled with "-" to ten characters and the number to four digits, but date and time
  // parts get no leading zeros: 5 March 2022, 9:04:07 gives 202235-947.
  EXPECT_EQ(ReferenzwertBilden("Muster", 7, false, t), "Muster----0007-202235-947");
  // A five-digit number keeps its first four digits, so 12345 and 12346 yield the same part.
  EXPECT_EQ(ReferenzwertBilden("Ab", 12345, false, t), "Ab--------1234-202235-947");
  // The cut to ten counts "ü" as one character although it has two bytes in UTF-8.
  EXPECT_EQ(ReferenzwertBilden("Müllerhofstätter", 7, true, Zeitpunkt{2022, 11, 21, 23, 59, 0}),
            "Müllerhofs-VR-0007-20221121-23590");
}

class EldaOrdner : public ::testing::Test {
 protected:
  test::Dialogskript skript;
};

TEST_F(EldaOrdner, FrageOeffnetDenOrdnerNurBeiJaUndKurzemPfad) {
  // 74 characters is the longest path accepted, measured before "/ELDA" is appended.
  std::string pfad74 = "/" + std::string(73, 'x');
  skript.Ja();
  EldaOrdnerOeffnenFragen(ELDA_FRAGE_MBGM, pfad74);
  ASSERT_EQ(skript.dienste.shell.Aufrufe.size(), 1u);
  EXPECT_EQ(skript.dienste.shell.Aufrufe[0].ziel, pfad74 + "/ELDA");

  skript.Ja();
  // At 75 characters a yes leads to a message instead of the folder, so the number of shell calls
  // stays at 1.
  EldaOrdnerOeffnenFragen(ELDA_FRAGE_MBGM, pfad74 + "y");
  EXPECT_EQ(skript.dienste.shell.Aufrufe.size(), 1u);
  skript.Nein();
  EldaOrdnerOeffnenFragen(ELDA_FRAGE_VERSICHERTENMELDUNG, "/daten");
  EXPECT_EQ(skript.dienste.shell.Aufrufe.size(), 1u);
  auto t = skript.texte();
  // Three questions and the message about the long path, which comes third.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0], ELDA_FRAGE_MBGM);
  EXPECT_EQ(t[2], "Der Verzeichnis-Pfad ist zu lang, öffnen Sie das Verzeichnis manuell: " + pfad74 + "y/ELDA");
  EXPECT_NE(std::string(ELDA_FRAGE_MBGM).find("übermitteln?  Prüfen"), std::string::npos);
  EXPECT_NE(std::string(ELDA_FRAGE_VERSICHERTENMELDUNG).find("übermitteln? Prüfen"), std::string::npos);
}

}  // namespace
}  // namespace tessra
