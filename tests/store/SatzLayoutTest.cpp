// Records written by the stores, checked byte by byte against the layout,
// without the accessors that wrote them.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/hilfen/StoreFixture.h"
#include "store/Abrechnungsdaten.h"
#include "store/Eingabe.h"
#include "store/Personal.h"

using namespace tessra;
using tessra::test::StoreTest;

namespace {

// Starts at the highest byte, because the lowest comes first in the file: 04 03 02 01 gives
// 0x01020304.
int32_t I32(const std::string& r, size_t off) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(r[off + i]);
  return int32_t(v);
}
// A text is a length byte followed by that many characters. The cast keeps lengths above 127 from
// turning negative.
std::string Text(const std::string& r, size_t off) { return r.substr(off + 1, uint8_t(r[off])); }
// Two uppercase digits per byte with blanks between, so a failed comparison shows the bytes as
// they lie in the file.
std::string Hex(const std::string& r, size_t off, size_t n) {
  static const char* z = "0123456789ABCDEF";
  std::string h;
  for (size_t i = 0; i < n; ++i) {
    if (i) h += ' ';
    h += z[uint8_t(r[off + i]) >> 4];
    h += z[uint8_t(r[off + i]) & 15];
  }
  return h;
}

}  // namespace

using SatzLayout = StoreTest;

TEST_F(SatzLayout, PersonalSatzAufDieByteGenau) {
  Schreibe<PersonalSatz>("PER", {});
  PersonalSatz s;
  // Four different bytes, so a wrong byte order or a shifted field would show.
  s.SetzePersNr(0x01020304);
  s.SetzeSVNr("1234010180");
  s.SetzeVorname("Jörg");
  s.SetzeFamName("Muster");
  s.SetzePLZ(8010);
  s.SetzeOrt("Graz");
  s.SetzeGeburtsdaten("REF1");
  s.SetzeFamStand("ledig");
  s.SetzeSozialeStellung(3);
  s.SetzeExekution(true);
  s.SetzeAustrittsDatum("9999");
  s.SetzeArbeiter(true);
  s.SetzeGehalt(Dezimal(25));
  s.SetzeBeitragsgruppe("D1");
  s.SetzeNB(true);
  s.SetzeZeitKonto(Dezimal(3));
  s.SetzeBemerkungen(std::string(100, 'b'));
  s.SetzeKaernten(true);
  s.SetzeFreibetrLtMitteilg(Dezimal(100));
  s.SetzeAdresseLand("D");
  s.SetzeAnzahlKinder(2);
  s.SetzeKFABO(7);
  s.SetzebeitrGrundlVorAltZeilz(Dezimal(1));
  s.SetzeFamBonusMonatl(Dezimal(30));
  s.SetzeBMVG(true);
  s.SetzeERVAB(true);
  s.SetzeSVtraeger("15");
  // One flag given as true becomes a text of 50 digits, a 1 followed by 49 zeros, as checked at
  // offset 2011.
  s.SetzeZuAbschlaege(ZuAbschlaegeKennung({true}));
  ASSERT_EQ(SatzSpeichern(stem, "PER", s), Ergebnis::Erledigt);

  std::string r = Roh("PER");
  ASSERT_EQ(r.size(), 2420u);
  EXPECT_EQ(Hex(r, 0, 4), "04 03 02 01");
  EXPECT_EQ(Text(r, 4), "1234010180");
  EXPECT_EQ(Text(r, 66), "J\xF6rg");  // Windows-1252
  EXPECT_EQ(Text(r, 117), "Muster");
  EXPECT_EQ(I32(r, 220), 8010);
  EXPECT_EQ(Text(r, 224), "Graz");
  EXPECT_EQ(Text(r, 428), "REF1");
  EXPECT_EQ(Text(r, 479), "ledig");
  EXPECT_EQ(I32(r, 492), 3);
  EXPECT_EQ(r[598], 1);
  EXPECT_EQ(Text(r, 650), "9999");
  // Reads the neighbours as well: the flag at 702 is set, and the bytes before and after it stay
  // 0.
  EXPECT_EQ(Hex(r, 701, 3), "00 01 00");
  // The first byte is the exponent, offset by 0x81, and the last holds the top of the fraction:
  // 0x85 gives 2^4 = 16, 0x48 gives 1 + 72/128 = 1.5625, and 16 * 1.5625 = 25.
  EXPECT_EQ(Hex(r, 704, 6), "85 00 00 00 00 48");  // 25
  EXPECT_EQ(Text(r, 716), "D1");
  EXPECT_EQ(Hex(r, 767, 7), "00 00 00 00 00 00 01");
  EXPECT_EQ(Hex(r, 792, 6), "82 00 00 00 00 40");  // 3
  EXPECT_EQ(uint8_t(r[798]), 100);
  EXPECT_EQ(r[902], 1);
  EXPECT_EQ(Hex(r, 928, 6), "87 00 00 00 00 48");  // 100
  EXPECT_EQ(Text(r, 985), "D");
  EXPECT_EQ(I32(r, 1192), 2);
  EXPECT_EQ(I32(r, 1228), 7);
  EXPECT_EQ(Hex(r, 1292, 6), "81 00 00 00 00 00");
  // Same exponent as 25, but 0x70 gives 1 + 112/128 = 1.875, and 16 * 1.875 = 30.
  EXPECT_EQ(Hex(r, 1412, 6), "85 00 00 00 00 70");  // 30
  EXPECT_EQ(r[1532], 1);
  EXPECT_EQ(r[1546], 1);
  EXPECT_EQ(Text(r, 1552), "15");
  EXPECT_EQ(Text(r, 2011), std::string("1").append(49, '0'));
}

TEST_F(SatzLayout, AbrechnungsSatzAufDieByteGenau) {
  Schreibe<AbrechnungsSatz>("ABR", {});
  AbrechnungsSatz a = AbrechnungsSatz::Neu();
  a.SetzeMonat(3);
  a.SetzeJahr(2023);
  a.SetzePersNr(17);
  a.SetzeTeilabrechnung(1);
  a.SetzeFamName("Muster");
  a.SetzeBeitragsgruppe("D1");
  a.SetzeGehalt(Dezimal(2));
  a.SetzeFehlstunden(Dezimal(1));
  a.SetzeBrutto(Dezimal(100));
  a.SetzeSonderZlg("Urlaubszuschuss");
  a.SetzeFreibetr(Dezimal(3));
  a.SetzeBemerkungen("Bem");
  a.SetzeAlleinverdiener(true);
  a.SetzeAuszahlungsbetrag(Dezimal(25));
  a.SetzeNBGrundlage(Dezimal(-1));
  a.SetzeNormArbeitszeit(Dezimal(2));
  a.SetzeKommPlus(Dezimal(3));
  a.SetzeKEUE(true);
  a.SetzeVorname("Ann");
  a.SetzeLohnarten(1, PackeLohnzeile("2", "1,5", "Zulage", "10,00", true, false, true));
  // The last of ten wage lines, 51 bytes apart: 1049 + 9 * 51 = 1508.
  a.SetzeLohnarten(10, "zehn");
  a.SetzeZuAbschlaege(std::string(50, '0'));
  a.SetzeVVON(1);
  a.SetzeueberMaxSVBeitrGrdlSZ(Dezimal(1));
  a.SetzeZeitKontoStd(Dezimal(30));
  a.SetzeUrlaubsKontoTage(Dezimal(-1));
  a.SetzeKuLkWfMinderung(Dezimal(100));
  // Offset 2230 is a 6-byte real reaching the end of the record.
  std::memset(a.Daten() + 2230, 0xEE, 6);
  // Clears the 0xEE bytes set above, so the zeros checked at 2230 come from this call and not from
  // a fresh record.
  a.LeereReserveFelder();
  ASSERT_EQ(AbrechnungSpeichern(stem, "ABR", a, true), Ergebnis::Abgelehnt);  // run 0 missing
  // The same record is accepted as run 0. The file then holds 2236 bytes, one record, so the
  // refused save left nothing behind.
  a.SetzeTeilabrechnung(0);
  ASSERT_EQ(AbrechnungSpeichern(stem, "ABR", a, true), Ergebnis::Erledigt);

  std::string r = Roh("ABR");
  ASSERT_EQ(r.size(), 2236u);
  EXPECT_EQ(I32(r, 4), 3);
  EXPECT_EQ(I32(r, 8), 2023);
  EXPECT_EQ(I32(r, 12), 17);
  EXPECT_EQ(Text(r, 16), "Muster");
  EXPECT_EQ(Text(r, 220), "D1");
  EXPECT_EQ(Hex(r, 272, 6), "82 00 00 00 00 00");
  EXPECT_EQ(Hex(r, 320, 6), "81 00 00 00 00 00");
  EXPECT_EQ(Hex(r, 362, 6), "87 00 00 00 00 48");
  EXPECT_EQ(Text(r, 410), "Urlaubszuschuss");
  EXPECT_EQ(Hex(r, 498, 6), "82 00 00 00 00 40");
  EXPECT_EQ(Text(r, 504), "Bem");
  EXPECT_EQ(r[612], 1);
  EXPECT_EQ(Hex(r, 638, 6), "85 00 00 00 00 48");
  // The sign is the top bit of the last byte; the rest equals the bytes of +1.
  EXPECT_EQ(Hex(r, 692, 6), "81 00 00 00 00 80");  // -1
  EXPECT_EQ(Hex(r, 858, 6), "82 00 00 00 00 00");
  EXPECT_EQ(Hex(r, 870, 6), "82 00 00 00 00 40");
  EXPECT_EQ(r[882], 1);
  EXPECT_EQ(Text(r, 998), "Ann");
  // Number and quantity are right-aligned, the name is left-aligned, and the three flags follow
  // the amount as 1, 0, 1.
  EXPECT_EQ(Text(r, 1049), "  2     1,5Zulage                      10,00101   ");
  EXPECT_EQ(Text(r, 1049 + 51 * 9), "zehn");
  EXPECT_EQ(Text(r, 1814), std::string(50, '0'));
  EXPECT_EQ(I32(r, 1916), 0);
  EXPECT_EQ(I32(r, 1932), 30);
  EXPECT_EQ(I32(r, 1944), 1);
  EXPECT_EQ(Hex(r, 1996, 6), "81 00 00 00 00 00");
  EXPECT_EQ(Hex(r, 2152, 6), "85 00 00 00 00 70");
  EXPECT_EQ(Hex(r, 2158, 6), "81 00 00 00 00 80");
  EXPECT_EQ(Hex(r, 2224, 6), "87 00 00 00 00 48");
  EXPECT_EQ(Hex(r, 2230, 6), "00 00 00 00 00 00");
}

TEST(SatzReserve, LeerenUndBehalten) {
  PersonalSatz p;
  // A nonzero fill makes both outcomes visible: cleared bytes turn 0, kept ones stay 0x11.
  std::memset(p.Daten(), 0x11, PersonalSatz::GROESSE);
  p.LeereReserveFelder();
  const uint8_t* d = p.Daten();
  for (size_t off : {703u, 934u, 1036u, 1087u, 1138u, 2062u, 2368u}) EXPECT_EQ(d[off], 0) << off;
  for (size_t off = 1208; off < 1212; ++off) EXPECT_EQ(d[off], 0) << off;
  for (size_t off = 1232; off < 1292; ++off) EXPECT_EQ(d[off], 0) << off;
  // The six bytes from 1424 to 1429 lie inside the cleared range but are kept; the list below
  // checks both ends of that gap.
  for (size_t off = 1418; off < 1532; ++off)
    if (off < 1424 || off >= 1430) {
      EXPECT_EQ(d[off], 0) << off;
    }
  for (size_t off = 1549; off < 1552; ++off) EXPECT_EQ(d[off], 0) << off;
  EXPECT_TRUE(p.LandarbFrei().IstNull());
  // Several of these lie right at the edge of a cleared range, such as 1212 after 1211 and 1292
  // after 1291, so clearing one byte too many would fail here.
  for (size_t off : {55u, 903u, 1858u, 1909u, 1960u, 1212u, 1292u, 1412u, 1424u, 1429u, 1547u, 1548u})
    EXPECT_EQ(d[off], 0x11) << off;

  AbrechnungsSatz a;
  std::memset(a.Daten(), 0x22, AbrechnungsSatz::GROESSE);
  a.LeereReserveFelder();
  // Byte 889 is kept in the middle of the cleared range from 886 to 895.
  for (size_t off = 886; off < 896; ++off)
    if (off != 889) {
      EXPECT_EQ(a.Daten()[off], 0) << off;
    }
  for (size_t off = 1990; off < 1996; ++off) EXPECT_EQ(a.Daten()[off], 0) << off;
  for (size_t off = 2230; off < 2236; ++off) EXPECT_EQ(a.Daten()[off], 0) << off;
  // 885, 1989 and 1996 border cleared ranges, and 2224 starts the last real before the cleared end
  // of the record.
  for (size_t off : {0u, 698u, 750u, 1865u, 882u, 883u, 884u, 885u, 889u, 1944u, 1948u, 1972u, 1978u, 1989u, 1996u, 2224u})
    EXPECT_EQ(a.Daten()[off], 0x22) << off;
}
