// The record layouts as tables: every accessor writes exactly the bytes of its
// row (offset and width), and the rows together with the reserved and padding
// gaps cover each record once, without overlap and without holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "store/AbrechnungsSatz.h"
#include "store/PersonalSatz.h"
#include "store/Real48.h"

using namespace tessra;

namespace {

// One expected row of a record layout. Offset and width are written out by hand in the tables, so
// a shifted constant in the record class cannot silently move the expectation along with it.
template <class S>
struct Feld {
  const char* name;
  size_t off;     // offset of the row
  size_t breite;  // bytes of the row
  // The offset the record class itself declares, to be compared with off.
  size_t accessorOff;
  std::function<void(S&)> setze;  // writes a value that touches every byte of the field
};

// A real whose six bytes are all non-zero, so the written range is visible.
const Dezimal R48_VOLL = Dezimal::AusRoh(-1234567891234);

// The name is used three times: as text for failure messages, in the class's offset constant and
// in its setter, so a row cannot mix up two fields. Storing -1 sets all four bytes to 0xFF.
#define I32F(S, Name, off) Feld<S>{#Name, off, 4, S::Name##_Offset, [](S& s) { s.Setze##Name(-1); }}
// The value must have no zero byte, because PruefeTabelle finds the written range by looking for
// non-zero bytes; a test below checks that.
#define R48F(S, Name, off) Feld<S>{#Name, off, 6, S::Name##_Offset, [](S& s) { s.Setze##Name(R48_VOLL); }}
// A flag is one byte, and true makes it non-zero.
#define BF(S, Name, off) Feld<S>{#Name, off, 1, S::Name##_Offset, [](S& s) { s.Setze##Name(true); }}
// A text takes a length byte plus kap characters. Passing kap + 5 of them forces the setter to
// cut: with kap 50 it must fill 51 bytes and leave the following field untouched.
#define TF(S, Name, off, kap) \
  Feld<S>{#Name, off, kap + 1, S::Name##_Offset, [](S& s) { s.Setze##Name(std::string(kap + 5, 'x')); }}

// Bytes that belong to no row of the table, such as padding. They have to be listed so that the
// coverage check can tell an intended gap from a forgotten field.
struct Luecke {
  size_t off, breite;
};

// Checks first each field alone, then the table as a whole. The gaps are taken by value because
// the fields are merged into them for the second part.
template <class S>
void PruefeTabelle(const std::vector<Feld<S>>& felder, std::vector<Luecke> luecken) {
  for (const Feld<S>& f : felder) {
    EXPECT_EQ(f.accessorOff, f.off) << f.name;
    // A new record for each row, so the only non-zero bytes are those this setter wrote; this
    // relies on a new record starting out as zeros.
    S s;
    f.setze(s);
    const uint8_t* d = s.Daten();
    // If the setter writes nothing, erstes stays at GROESSE and the comparison below fails,
    // instead of passing by accident.
    size_t erstes = S::GROESSE, letztes = 0;
    for (size_t i = 0; i < S::GROESSE; ++i)
      if (d[i] != 0) {
        erstes = std::min(erstes, i);
        letztes = i;
      }
    // First and last written byte must be the ends of the row. For PersNr at 0 with width 4 that
    // means erstes 0 and letztes 3.
    EXPECT_EQ(erstes, f.off) << f.name;
    EXPECT_EQ(letztes + 1, f.off + f.breite) << f.name;
  }
  // From here on fields and gaps are treated alike, as pieces that together must fill the record.
  for (const Feld<S>& f : felder) luecken.push_back({f.off, f.breite});
  // The rows need not be listed by offset; sorting puts each piece next to the one it should
  // touch.
  std::sort(luecken.begin(), luecken.end(), [](const Luecke& a, const Luecke& b) { return a.off < b.off; });
  size_t pos = 0;
  for (const Luecke& l : luecken) {
    // Each piece must begin where the one before it ended. A larger offset is a hole, a smaller
    // one an overlap: SVNr covers 4 to 54, so the gap at 55 has to follow.
    EXPECT_EQ(l.off, pos) << "hole or overlap at " << pos;
    // Continues from the piece actually found, so one wrong row does not make all later ones fail
    // as well.
    pos = l.off + l.breite;
  }
  // Also catches a record that was made longer without a row or gap for the new bytes.
  EXPECT_EQ(pos, S::GROESSE);
}

}  // namespace

TEST(LayoutTabelle, R48VollBeruehrtAlleSechsBytes) {
  // A zero first or last byte would make the real look narrower than six bytes, and every R48F row
  // would fail for the wrong reason.
  Real48Bytes b = NachReal48(R48_VOLL);
  for (uint8_t x : b) EXPECT_NE(x, 0);
}

TEST(LayoutTabelle, PersonalSatz) {
  using P = PersonalSatz;
  // Offsets here are positions in stored records, so a mismatch points at the accessor rather than
  // at the table. Texts of capacity 50 take 51 bytes, which is why an integer or real after them
  // often starts one byte later, as PLZ does at 220 after Strasse ends at 218.
  const std::vector<Feld<P>> felder = {
      I32F(P, PersNr, 0), TF(P, SVNr, 4, 50), TF(P, Vorname, 66, 50), TF(P, FamName, 117, 50),
      TF(P, Strasse, 168, 50), I32F(P, PLZ, 220), TF(P, Ort, 224, 50), TF(P, Telefon, 275, 50),
      TF(P, Bank, 326, 50), TF(P, BankKtoNr, 377, 50), TF(P, Geburtsdaten, 428, 50), TF(P, FamStand, 479, 10),
      I32F(P, SozialeStellung, 492), TF(P, Staat, 496, 50), TF(P, Beruf, 547, 50), BF(P, Exekution, 598),
      TF(P, EintrittsDatum, 599, 50), TF(P, AustrittsDatum, 650, 50), BF(P, Angestellter, 701),
      BF(P, Arbeiter, 702), R48F(P, Gehalt, 704), R48F(P, Stundenlohn, 710), TF(P, Beitragsgruppe, 716, 50),
      BF(P, KU, 767), BF(P, WF, 768), BF(P, LK, 769), BF(P, SW, 770), BF(P, EF, 771), BF(P, IE, 772),
      BF(P, NB, 773), R48F(P, NormArbeitszeit, 774), R48F(P, UrlaubsAnspruch, 780), R48F(P, RestUrlaub, 786),
      R48F(P, ZeitKonto, 792), TF(P, Bemerkungen, 798, 100), BF(P, UeberwiegNachtarbeit, 899),
      BF(P, grPendlPausch, 900), BF(P, Alleinverdiener, 901), BF(P, Kaernten, 902), R48F(P, Zulage, 904),
      R48F(P, Freibetrag, 910), R48F(P, SVFreibetr, 916), R48F(P, Sachbezuege, 922),
      R48F(P, FreibetrLtMitteilg, 928), TF(P, AdresseLand, 985, 50), I32F(P, AnzahlKinder, 1192),
      I32F(P, gehoertZuStandort, 1196), I32F(P, Kostenstelle, 1200), I32F(P, ArtDesLohnzettels, 1204),
      I32F(P, WERK, 1212), I32F(P, UEBMO, 1216), I32F(P, VonDatum, 1220), I32F(P, BisDatum, 1224),
      I32F(P, KFABO, 1228),
      // 1292: 21 x R48 in this order, two of them (zero) slots
      R48F(P, beitrGrundlVorAltZeilz, 1292), R48F(P, LandarbFrei, 1298), R48F(P, SonstSteuerfr, 1304),
      R48F(P, AuslandsTaet, 1310), R48F(P, freiwillBeitr, 1316), R48F(P, Aufrollung, 1322),
      R48F(P, Teilentgelt, 1328), R48F(P, TageTeilentgelt, 1334), R48F(P, DbDzKommStFreierBetrag, 1340),
      R48F(P, MehrstdSatz, 1346), R48F(P, MehrstdZuschlag, 1352), R48F(P, Zukunftssicherung, 1358),
      R48F(P, AuslPensDG, 1364), R48F(P, ENTW, 1370), R48F(P, PREI, 1376), R48F(P, KommPlus, 1382),
      R48F(P, BPEND, 1388), R48F(P, BSROL, 1400), R48F(P, FamBonusMonatl, 1412), R48F(P, UrlaubVerbraucht, 1424),
      // 1532: 15 flags in this order
      BF(P, BMVG, 1532), BF(P, ArbeiterNeu, 1533), BF(P, weiblich, 1534), BF(P, Teilzeit, 1535),
      BF(P, freierDN, 1536), BF(P, Geringf, 1537), BF(P, SZanspruch, 1538), BF(P, SZohneAllgBeitr, 1539),
      BF(P, ueberSechzig, 1540), BF(P, GeschaeftsFuehrer, 1541), BF(P, DNabgemeldet, 1542), BF(P, EPAB, 1543),
      BF(P, JSmanuell, 1544), BF(P, HalbPvBeitrag, 1545), BF(P, ERVAB, 1546), BF(P, PendlereuroMonatlich, 1547),
      BF(P, UrlaubVerbrauchtErfasst, 1548),
      TF(P, SVtraeger, 1552, 50),
      TF(P, mBSGR, 1603, 50), TF(P, mERGB, 1654, 50), TF(P, mREFU, 1705, 50), TF(P, mREFV, 1756, 50),
      TF(P, mVERG, 1807, 50), TF(P, StrReserve10, 1858, 50), TF(P, StrReserve011, 1909, 50),
      TF(P, StrReserve022, 1960, 50), TF(P, ZuAbschlaege, 2011, 50),
  };
  // Every stretch without an accessor, as offset and width; products give the number of slots
  // times their size. 1036 + 3 * 51 = 1189, and three more bytes lead to AnzahlKinder at 1192. A
  // new field placed in one of these stretches needs its row above and a smaller or split gap
  // here, otherwise the two overlap.
  PruefeTabelle<P>(felder, {{55, 11},
                            {219, 1},
                            {490, 2},
                            {703, 1},
                            {903, 1},
                            {934, 51},
                            {1036, 3 * 51},
                            {1189, 3},
                            {1208, 4},
                            {1232, 15 * 4},
                            {1394, 6},
                            {1406, 6},
                            {1418, 6},
                            {1430, 17 * 6},
                            {1549, 3},
                            {2062, 7 * 51},
                            {2419, 1}});
}

TEST(LayoutTabelle, AbrechnungsSatz) {
  using A = AbrechnungsSatz;
  // Same scheme as for PersonalSatz. The wage lines between Vorname, which ends at 1048, and
  // AMPFG_RueckVerrGruppe at 1559 are missing from this list because their setter takes an index,
  // which the macros cannot pass.
  const std::vector<Feld<A>> felder = {
      I32F(A, Monat, 4), I32F(A, Jahr, 8), I32F(A, PersNr, 12), TF(A, FamName, 16, 50), TF(A, Ort, 67, 50),
      TF(A, Bank, 118, 50), TF(A, BankKtoNr, 169, 50), TF(A, Beitragsgruppe, 220, 50),
      R48F(A, Gehalt, 272), R48F(A, Stundenlohn, 278), R48F(A, Zulage, 284), R48F(A, Normalstunden, 290),
      R48F(A, Mehrstunden, 296), R48F(A, Ueberstunden50, 302), R48F(A, Ueberstunden100, 308),
      R48F(A, Urlaubstunden, 314), R48F(A, Fehlstunden, 320), R48F(A, LohnNormalstunden, 326),
      R48F(A, LohnGehaltMehrstunden, 332), R48F(A, LohnGehaltUeberstunden50, 338),
      R48F(A, LohnGehaltUeberstunden100, 344), R48F(A, LohnUrlaubstunden, 350), R48F(A, LohnFehlstunden, 356),
      R48F(A, Brutto, 362), R48F(A, SVBeitragsgrundlage, 368), R48F(A, BetragDNAnteil, 374), R48F(A, DN_KU, 380),
      R48F(A, DN_WF, 386), R48F(A, DN_LK, 392), R48F(A, DN_SW, 398), R48F(A, Sonderzahlung, 404),
      TF(A, SonderZlg, 410, 50), R48F(A, SVBeitragsGrundlageSonderzahlung, 462),
      R48F(A, BetragDNAnteilSonderZ, 468), R48F(A, DN_LK_SZ, 474), R48F(A, DN_SW_SZ, 480),
      R48F(A, BruttoGesamt, 486), R48F(A, SV_AbzGes, 492), R48F(A, Freibetr, 498), TF(A, Bemerkungen, 504, 100),
      R48F(A, GrundlageLST, 606), BF(A, Alleinverdiener, 612), R48F(A, LohnsteuerBetrag, 614),
      R48F(A, NettoBetrag, 620), R48F(A, Spesenersatz, 626), R48F(A, Vorschuss, 632),
      R48F(A, Auszahlungsbetrag, 638), R48F(A, mBGMSatzSZ, 644), R48F(A, DNAnteil, 650),
      R48F(A, KUGrundlage, 656), R48F(A, WFGrundlage, 662), R48F(A, LKGrundlage, 668), R48F(A, SWGrundlage, 674),
      R48F(A, mBGMSatzLfd, 680), R48F(A, IEGrundlage, 686), R48F(A, NBGrundlage, 692),
      // 756: 18 x R48 in this order
      R48F(A, Krankensch, 756), R48F(A, SachbezuegeAbre, 762), R48F(A, LstFreibetragSZ, 768),
      R48F(A, SZSVfrei, 774), R48F(A, Sueberschreitung, 780), R48F(A, InnerhSechstel, 786),
      R48F(A, InnerhSechstelSVfrei, 792), R48F(A, SonstSZ, 798), R48F(A, SonstSZSV, 804),
      R48F(A, SonstSZLST, 810), R48F(A, SVFreibetrag, 816), R48F(A, LstGesamt, 822), R48F(A, LstSZ, 828),
      R48F(A, GrundlLstSZ, 834), R48F(A, SV_DN_Gesamt, 840), R48F(A, SV_DN_SZ_Gesamt, 846),
      R48F(A, FreibetrLtMitteilg, 852), R48F(A, NormArbeitszeit, 858), R48F(A, fiktiveBMG, 864),
      R48F(A, KommPlus, 870), BF(A, GeschaeftsFuehrer, 876), BF(A, ueberSechzig, 877), BF(A, ohneFreibSZ, 878),
      BF(A, HalbPvBeitrag, 879), BF(A, BMVGberechnen, 880), BF(A, LstBerechnen, 881), BF(A, KEUE, 882),
      BF(A, UnbareLohnarten, 883), BF(A, OhneKontrollsechstel, 884), BF(A, PendlereuroStand, 885),
      BF(A, GehaltArt, 889), TF(A, SZSVfreiText, 896, 50), TF(A, SonstSZText, 947, 50), TF(A, Vorname, 998, 50),
      TF(A, AMPFG_RueckVerrGruppe, 1559, 50), TF(A, AMPFG_RueckVerrGruppe_SZ, 1610, 50), TF(A, mBSGR, 1661, 50),
      TF(A, mERGB, 1712, 50), TF(A, mVERG, 1763, 50), TF(A, ZuAbschlaege, 1814, 50),
      I32F(A, Teilabrechnung, 1916), I32F(A, gehoertZuStandort, 1920), I32F(A, SozialeStellung, 1924),
      I32F(A, Kostenstelle, 1928), I32F(A, SV_Lohn_Tage, 1932), I32F(A, VonDatum, 1936), I32F(A, BisDatum, 1940),
      I32F(A, VVON, 1944), R48F(A, KontrollsechstelLst, 1948), R48F(A, KontrollsechstelBetrag, 1954),
      R48F(A, KontrollsechstelSV, 1960), R48F(A, GewinnbeteiligungSV, 1966), R48F(A, Pendlereuro, 1972),
      R48F(A, UrlaubsersatzSZ, 1978), R48F(A, UrlaubsersatzTage, 1984), R48F(A, ueberMaxSVBeitrGrdlSZ, 1996),
      // 2002: 38 x R48 in this order
      R48F(A, BMVGbetrag, 2002), R48F(A, Ueberstunden200, 2008), R48F(A, LohnGehaltUeberstunden200, 2014),
      R48F(A, davonNachtZuschl, 2020), R48F(A, LandarbFrei, 2026), R48F(A, SonstSteuerfr, 2032),
      R48F(A, AuslandsTaet, 2038), R48F(A, freiwillBeitr, 2044), R48F(A, Teilentgelt, 2050),
      R48F(A, TageTeilentgelt, 2056), R48F(A, DbDzKommStFreierBetrag, 2062), R48F(A, MVzuschlag, 2068),
      R48F(A, ServiceEntgelt_eCard, 2074), R48F(A, Freibetrag, 2080), R48F(A, MehrstdSatz, 2086),
      R48F(A, MehrstdZuschlag, 2092), R48F(A, BMVGUebertragungsBetrag, 2098), R48F(A, Zukunftssicherung, 2104),
      R48F(A, Ueberstunden75, 2110), R48F(A, LohnGehaltUeberstunden75, 2116), R48F(A, AuslPensDG, 2122),
      R48F(A, AMPFG_RueckVerrBetrag, 2128), R48F(A, AMPFG_RueckVerrBetrag_SZ, 2134),
      R48F(A, AMPFG_SVGrundlage, 2140), R48F(A, AMPFG_SVGrundlage_SZ, 2146), R48F(A, ZeitKontoStd, 2152),
      R48F(A, UrlaubsKontoTage, 2158), R48F(A, Exekution, 2164), R48F(A, Jahressechstel, 2170),
      R48F(A, J6_reduktion, 2176), R48F(A, UU_BeitrGrdlUnbezUrlaub, 2182), R48F(A, SA_SZ_Altersteilzeit, 2188),
      R48F(A, SW_DiffBeitrGrundl, 2194), R48F(A, EH_DiffBeitrGrundl, 2200), R48F(A, AA_Aufloesungsabgabe, 2206),
      R48F(A, BE_BeitragspflEinmalzahlung, 2212), R48F(A, FABObetrag, 2218), R48F(A, KuLkWfMinderung, 2224),
  };
  // The ten wage lines at 1049 + 51 x (i - 1).
  std::vector<Feld<A>> mitLohnarten = felder;
  for (int i = 1; i <= 10; ++i)
    mitLohnarten.push_back(Feld<A>{"Lohnarten", 1049 + 51 * size_t(i - 1), 51, A::LohnartOffset(i),
                                   [i](A& s) { s.SetzeLohnarten(i, std::string(55, 'x')); }});
  // The real at 2230 ends the record; it is zero on every save.
  PruefeTabelle<A>(mitLohnarten, {{0, 4},
                                  {271, 1},
                                  {461, 1},
                                  {605, 1},
                                  {613, 1},
                                  {698, 51},
                                  {749, 1},
                                  {750, 6},
                                  {886, 3},
                                  {890, 6},
                                  {1865, 51},
                                  {1990, 6},
                                  {2230, 6}});
}

// A location is stored in the layout of a personnel record, with some slots holding other things.
// The bytes are laid out by hand at fixed offsets, so the test does not depend on the setters of
// PersonalSatz.
TEST(LayoutTabelle, StandortSatzLiestDieSlotsDesPersonalSatzes) {
  PersonalSatz p;
  // Full record size, filled with zeros, so slots not set below read as empty text or 0.
  std::string roh(PersonalSatz::GROESSE, '\0');
  // Writes the length byte and then the characters. It replaces as many bytes as it inserts, so
  // the buffer keeps its size and later offsets stay right; the texts must fit the 50 characters
  // of a slot and be plain ASCII, as nothing is converted here.
  auto text = [&](size_t off, const std::string& t) {
    roh[off] = char(t.size());
    roh.replace(off + 1, t.size(), t);
  };
  // Low byte first, whatever the machine's own order: 4020 is 0x0FB4 and becomes B4 0F 00 00.
  auto i32 = [&](size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i) roh[off + size_t(i)] = char(v >> (8 * i));
  };
  i32(0, 7);
  text(66, "Chefin");
  // In a personnel record this is the slot of FamName.
  text(117, "Filiale Nord");
  text(168, "Hauptplatz");
  i32(220, 4020);
  text(224, "Linz");
  // The slot of Bank in a personnel record, read below as KommunalsteuerNr; 377, there BankKtoNr,
  // is read as Hausnummer.
  text(326, "KSt-123");
  text(377, "12a");
  // The slot of AustrittsDatum, here read as Gemeindekennzahl.
  text(650, "40101");
  // The slot of AnzahlKinder, here the number of people employed.
  i32(1192, 25);
  // The constructor receives a bare pointer without a length, so the buffer behind it has to hold
  // a complete record.
  StandortSatz s(reinterpret_cast<const uint8_t*>(roh.data()));
  EXPECT_EQ(s.StandortNr(), 7);
  EXPECT_EQ(s.Geschaeftsfuehrer(), "Chefin");
  EXPECT_EQ(s.StandortName(), "Filiale Nord");
  EXPECT_EQ(s.StandortStrasse(), "Hauptplatz");
  EXPECT_EQ(s.StandortPLZ(), 4020);
  EXPECT_EQ(s.StandortOrt(), "Linz");
  EXPECT_EQ(s.KommunalsteuerNr(), "KSt-123");
  EXPECT_EQ(s.Hausnummer(), "12a");
  EXPECT_EQ(s.Gemeindekennzahl(), "40101");
  EXPECT_EQ(s.AnzahlBeschaeftigte(), 25);
  // Matches the PersonalSatz table above, whose last gap is the single byte at 2419.
  EXPECT_EQ(s.Groesse(), 2420u);
}
