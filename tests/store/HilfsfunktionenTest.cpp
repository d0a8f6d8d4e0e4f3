/*
 * Checks the helpers between typed input, packed text and files: character filters, wage lines,
 * fixed-width number and text columns, date texts, path names and file copying. Most tests walk a
 * table of input and expected output and print the input on failure. Packing and unpacking are run
 * against each other, so both sides must agree on the column positions. Two tests touch state
 * outside themselves, the test clock and a temporary directory, and put it back at their end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Uhr.h"
#include "store/Datumstexte.h"
#include "store/Eingabe.h"
#include "store/Feldformate.h"
#include "store/FmxUtils.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {
Dezimal D(const char* t) { return *Dezimal::AusText(t); }
}

TEST(Eingabe, Filter) {
  // Carrying the function in the row lets one loop run every filter. They differ in what an empty
  // result becomes: NurZiffern gives "0", NurZiffernLeer gives "".
  struct Fall { std::string (*f)(std::string_view); const char* ein; const char* aus; };
  const Fall faelle[] = {
      {NurZiffern, "", "0"},
      {NurZiffern, "abc", "0"},
      {NurZiffern, "K 11", "11"},
      {NurZiffern, "1a2b3", "123"},
      {NurZiffernLeer, "abc", ""},
      {NurZiffernLeer, "x9y0", "90"},
      {OhneZiffern, "Hauptstraße 12", "Hauptstraße "},
      {OhneZiffern, "12", "0"},
      {NurBetragszeichen, "EUR 1.234,50-", "1.234,50-"},
      {NurBetragszeichen, "abc", "0"},
      {NurBetragszeichenNull, ",", "0"},
      {NurBetragszeichenNull, "x.", "0"},
      {NurBetragszeichenNull, "-", "0"},
      {NurBetragszeichenNull, "-3,5", "-3,5"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(f.f(f.ein), f.aus) << f.ein;
}

TEST(Eingabe, Auffuellen) {
  // The flag picks the side that is padded, true for the right; cutting keeps the first characters
  // in either case.
  EXPECT_EQ(Auffuellen("12345", 3, false, '0'), "123");
  EXPECT_EQ(Auffuellen("7", 2, false, '0'), "07");
  EXPECT_EQ(Auffuellen("ab", 4, true, '*'), "ab**");
  EXPECT_EQ(Auffuellen("", 0, true, ' '), "");
  // Characters, not bytes.
  EXPECT_EQ(Auffuellen("Größe", 6, true, '.'), "Größe.");
  // Three characters but four bytes, since ö takes two; a cut by bytes would split it.
  EXPECT_EQ(Auffuellen("Größe", 3, true, '.'), "Grö");
}

TEST(Eingabe, RundeAufCentExaktHalbWeg) {
  const std::pair<const char*, const char*> faelle[] = {
      {"2,125", "2,13"}, {"-2,125", "-2,13"}, {"2,124", "2,12"}, {"0,005", "0,01"},
      {"-0,005", "-0,01"}, {"1,0049", "1,00"},
      // The old nudge on the third decimal rounded these up.
      {"1,00499", "1,00"}, {"2,12496", "2,12"}, {"-1,00499", "-1,00"},
      {"0", "0,00"}, {"123456,785", "123456,79"}};
  for (auto [ein, aus] : faelle) EXPECT_EQ(RundeAufCent(D(ein)), D(aus)) << ein;
}

TEST(Eingabe, Getrimmt) {
  EXPECT_EQ(Getrimmt("  MUSTER \t\r\n"), "MUSTER");
  EXPECT_EQ(Getrimmt(" \t "), "");
  EXPECT_EQ(Getrimmt("a b"), "a b");
  EXPECT_EQ(Getrimmt(" Größe "), "Größe");
}

TEST(Eingabe, BGruppenKlasse) {
  // Neighbouring codes fall into different classes, B147 into 2 and B148 into 1, so the borders
  // are what these lists guard.
  for (const char* c : {"B040", "B043", "B140", "B147", "B154", "B156"}) EXPECT_EQ(BGruppenKlasse(c), 2) << c;
  for (const char* c : {"B044", "B045", "B138", "B139", "B148", "B149", "B153", "B155"})
    EXPECT_EQ(BGruppenKlasse(c), 1) << c;
  // Only the exact four-character code with a capital B counts; a shorter, longer or lower-case
  // one gives 0.
  for (const char* c : {"B001", "b040", "B999", "", "B04", "B1400"}) EXPECT_EQ(BGruppenKlasse(c), 0) << c;
}

TEST(Eingabe, Lohnzeile) {
  std::string z = PackeLohnzeile("2", "1,5", "Zulage", "10,00", true, false, true);
  // Columns: code 3, count 8, text 25, amount 8, three flags of one character, three blanks,
  // together 50. Numbers are right-aligned, the text left-aligned.
  EXPECT_EQ(z, "  2     1,5Zulage                      10,00101   ");
  EXPECT_EQ(z.size(), 50u);
  Lohnzeile l = EntpackeLohnzeile(z);
  EXPECT_EQ(l, (Lohnzeile{"2", "1,5", "Zulage", "10,00", true, false, true}));

  // Too long fields keep their first characters.
  EXPECT_EQ(PackeLohnzeile("1234", "123456789", std::string(30, 'x'), "1", false, false, false).substr(0, 11),
            "123" "12345678");

  // An empty line yields "0" even for the text, unlike the short line below, whose text is empty.
  EXPECT_EQ(EntpackeLohnzeile(""), (Lohnzeile{"0", "0", "0", "0", false, false, false}));
  // 20 characters: code and count only.
  Lohnzeile kurz = EntpackeLohnzeile(" 15   2,50-Prämie   ");
  // The text column runs from 11 to 35, so the line ends inside it and the partial "Prämie" is
  // dropped, not returned.
  EXPECT_EQ(kurz, (Lohnzeile{"15", "2,50", "", "0", false, false, false}));
  // Lone signs and blanks become "0"; a trailing minus is no sign.
  Lohnzeile z2 = EntpackeLohnzeile(PackeLohnzeile("ab", "-", "Überstunden", "12,5-", false, true, false));
  EXPECT_EQ(z2, (Lohnzeile{"0", "0", "Überstunden", "12,5", false, true, false}));
  // A flag position holding another character is off; its neighbours still count.
  Lohnzeile z4 = EntpackeLohnzeile(std::string("  1       1") + std::string(25, ' ') + "       1" + "ä1" + "1   ");
  EXPECT_EQ(z4, (Lohnzeile{"1", "1", "", "1", false, true, true}));
  // Umlauts count as one character each.
  Lohnzeile z3 = EntpackeLohnzeile(PackeLohnzeile("7", "1", "Gefahrenzulage für Höhe", "3", true, true, true));
  EXPECT_EQ(z3, (Lohnzeile{"7", "1", "Gefahrenzulage für Höhe", "3", true, true, true}));
}

TEST(Eingabe, ZuAbschlaegeKennung) {
  ZuAbschlaege f{};
  EXPECT_EQ(ZuAbschlaegeKennung(f), std::string(50, '0'));
  f[0] = f[9] = f[11] = true;  // A07, Z01, Z10
  std::string k = ZuAbschlaegeKennung(f);
  // Character n stands for flag n: 0, 9 and 11 are set, the other 47 stay '0'.
  EXPECT_EQ(k, "100000000101" + std::string(38, '0'));
  EXPECT_EQ(ZuAbschlaegeAusKennung(k), f);
  EXPECT_EQ(ZuAbschlaegeAusKennung(""), ZuAbschlaege{});
  // Only '1' switches a flag on; other characters and positions past the end are off.
  EXPECT_EQ(ZuAbschlaegeAusKennung("x1")[1], true);
  EXPECT_EQ(ZuAbschlaegeAusKennung("x1")[0], false);
}

TEST(Feldformate, ZahlFeld) {
  // The field has no decimal separator: 12,34 with two decimals is written as 1234 and filled with
  // zeros. A minus takes one of the places, and a number that does not fit leaves blanks and sets
  // the flag.
  struct Fall { const char* wert; int breite, dez; const char* aus; bool ueber; };
  const Fall faelle[] = {
      {"-12,34", 8, 2, "-0001234", false},
      {"12,34", 8, 2, "00001234", false},
      {"123456", 4, 0, "    ", true},
      {"-5", 1, 0, " ", true},
      {"-5", 2, 0, "-5", false},
      {"12,5", 6, 2, "001250", false},
      {"9,99", 4, 0, "0009", false},   // integer part, truncated
      {"-9,99", 4, 0, "-009", false},
      {"1234,567", 6, 2, "123457", false},
      {"-1234,56", 6, 2, "      ", true},
      {"0", 3, 0, "000", false},
      {"-0,001", 4, 2, "0000", false},  // rounds to zero: no sign
      {"-0,9", 3, 0, "000", false},
  };
  for (const Fall& f : faelle) {
    // Starts as the opposite of the expected result, so the test fails if ZahlFeld leaves the flag
    // unwritten in either case.
    bool u = !f.ueber;
    EXPECT_EQ(ZahlFeld(D(f.wert), f.breite, f.dez, &u), f.aus) << f.wert;
    EXPECT_EQ(u, f.ueber) << f.wert;
  }
  bool u = false;
  EXPECT_EQ(ZahlFeldOhneVorzeichen(D("-12,34"), 8, 2, &u), "00001234");
  EXPECT_FALSE(u);
  // Fits here because no place is needed for the sign; ZahlFeld blanks the same value at this
  // width.
  EXPECT_EQ(ZahlFeldOhneVorzeichen(D("-1234,56"), 6, 2, &u), "123456");
  EXPECT_FALSE(u);
  // 123456 needs six places and there are five.
  EXPECT_EQ(ZahlFeldOhneVorzeichen(D("1234,56"), 5, 2, &u), "     ");
  EXPECT_TRUE(u);
  EXPECT_EQ(ZahlFeld(D("1"), 3, 0), "001");  // the flag is optional
  // As many decimals as asked for, also beyond the six the amounts carry.
  EXPECT_EQ(ZahlFeld(D("-1,5"), 10, 8), "-150000000");
}

TEST(Feldformate, BetragSpalteUndTextFeld) {
  EXPECT_EQ(BetragSpalte(D("-1234,5"), 10, 2, false), "  -1234,50");
  // "1234,50" needs seven places, so the column is blank rather than showing a cut amount.
  EXPECT_EQ(BetragSpalte(D("1234,5"), 6, 2, false), "      ");
  EXPECT_EQ(BetragSpalte(D("2,5"), 10, 7, false), " 2,5000000");
  EXPECT_EQ(BetragSpalte(D("1"), 10, 2, true), ";      1,00");
  // The separators come on top of the width, and wider columns get more of them: one at 10, two at
  // 21, three at 31.
  EXPECT_EQ(BetragSpalte(D("1"), 21, 0, true), ";;" + std::string(20, ' ') + "1");
  EXPECT_EQ(BetragSpalte(D("1"), 31, 0, true), ";;;" + std::string(30, ' ') + "1");
  EXPECT_EQ(BetragSpalte(D("2"), 4, 1, true), "; 2,0");
  EXPECT_EQ(BetragSpalte(D("2"), 4, 1, false), " 2,0");

  // A semicolon in the text would read as a column separator, so it becomes a comma.
  EXPECT_EQ(TextFeld("a;b", 2), "a,");
  EXPECT_EQ(TextFeld("", 3), "   ");
  EXPECT_EQ(TextFeld("Straße", 8), "Straße  ");
}

TEST(Datumstexte, AusUhrUndStartdatum) {
  // The single-digit parts show that every text pads with zeros.
  SetzeTestUhr(Zeitpunkt{2023, 3, 7, 9, 5, 4, 0});
  EXPECT_EQ(DatumJJJJMMTT(), "20230307");
  EXPECT_EQ(ZeitHHMMSS(), "090504");
  EXPECT_EQ(DatumISO(), "2023-03-07");
  EXPECT_EQ(ZeitISO(), "09:05:04");
  // A time passed in wins over the clock set above: the 6th, not the 7th.
  EXPECT_EQ(DatumTTMMJJJJ(Zeitpunkt{2023, 3, 6, 23, 59, 0, 0}), "06032023");
  // Clears the fixed time, which would otherwise leak into later tests; the EXPECT checks above do
  // not return early, so this is reached after a mismatch too.
  SetzeTestUhr(std::nullopt);
}

TEST(FmxUtils, GetNameFromPfad) {
  const std::pair<const char*, const char*> faelle[] = {
      {"C:\\Daten\\MUSTER.ABR", "MUSTER"}, {"x.y.z", "x"}, {"ohne", "ohne"},
      {"C:\\Daten\\", ""}, {"a\\.b", ""}, {"/home/x/DEMO.PER", "DEMO"},
      {"a.b\\c.d", "c"}, {"", ""}};
  for (auto [ein, aus] : faelle) EXPECT_EQ(getNameFromPfad(ein), aus) << ein;
}

TEST(FmxUtils, DateiKopierenUndAttribute) {
  // The process id keeps parallel runs apart; leftovers under the same id are removed first.
  fs::path dir = fs::temp_directory_path() / ("tessra_kopie_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Ziel");
  std::string inhalt(20000, 'x');
  // One differing byte at the end of the first 8192 makes misplaced data visible in otherwise
  // uniform content.
  inhalt[8191] = 'a';
  { std::ofstream(dir / "q.dat", std::ios::binary) << inhalt; }

  DateiKopieren((dir / "q.dat").string(), (dir / "k.dat").string());
  // Given a folder as target, the copy keeps the name of its source.
  DateiKopieren((dir / "q.dat").string(), (dir / "Ziel").string());  // into the folder
  for (fs::path p : {dir / "k.dat", dir / "Ziel" / "q.dat"}) {
    std::ifstream in(p, std::ios::binary);
    std::string gelesen((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(gelesen, inhalt) << p;
  }
  try {
    // The target is a valid file, so only the source can cause this error.
    DateiKopieren((dir / "fehlt.dat").string(), (dir / "k.dat").string());
    ADD_FAILURE();
  } catch (const DateiKopierFehler& e) {
    EXPECT_EQ(std::string(e.what()), "Datei " + (dir / "fehlt.dat").string() + " kann nicht geöffnet werden");
  }
  try {
    // A missing target folder is reported, not created.
    DateiKopieren((dir / "q.dat").string(), (dir / "nein" / "k.dat").string());
    ADD_FAILURE();
  } catch (const DateiKopierFehler& e) {
    EXPECT_EQ(std::string(e.what()), "Datei " + (dir / "nein" / "k.dat").string() + " kann nicht erstellt werden");
  }

  EXPECT_TRUE(HatAttribut((dir / "Ziel").string(), faDirectory));
  EXPECT_FALSE(HatAttribut((dir / "q.dat").string(), faDirectory));
  // With mask 0 the answer is just whether the path exists.
  EXPECT_FALSE(HatAttribut((dir / "fehlt").string(), 0));
  EXPECT_TRUE(HatAttribut((dir / "q.dat").string(), 0));
  fs::remove_all(dir);
}
