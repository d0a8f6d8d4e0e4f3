// Contribution bases and positions of a payroll run in the monthly notification.
#include "elda/MBGMBasen.h"

#include <gtest/gtest.h>

#include <functional>

#include "store/Eingabe.h"

namespace tessra {
namespace {

// Takes only text that AusText can parse, with a decimal comma where there are decimals, because
// the result is dereferenced directly.
Dezimal D(const char* t) { return *Dezimal::AusText(t); }

// "AB 2000,00: T01 +18,12 362,40 | A01 -1 -20,00" — basis, then each position's rate sign,
// rate and signed amount.
std::string Kurz(const std::vector<MBGMBasis>& basen) {
  // The order of bases and positions is part of the string, so a reordering fails a test just as a
  // wrong amount does. The rate sign comes from its own field, while the amount brings its sign
  // along in its text. An empty vector gives an empty string.
  std::string s;
  for (const MBGMBasis& b : basen) {
    if (!s.empty()) s += " / ";
    s += b.code + " " + b.betrag.Text(2) + ":";
    for (size_t i = 0; i < b.positionen.size(); ++i) {
      const MBGMPosition& p = b.positionen[i];
      s += std::string(i ? " |" : "") + " " + p.code + " " + p.satzVorzeichen + p.satz.KurzText() + " " +
           p.betrag.Text(2);
    }
  }
  return s;
}

// The callback runs last, so a case can override any default set here, such as the group, the year
// or a rate.
AbrechnungsSatz Lauf(std::function<void(AbrechnungsSatz&)> setzen) {
  AbrechnungsSatz a;
  a.SetzeMonat(4);
  a.SetzeJahr(2022);
  // The bad-weather cases depend on this group: B001 leads to Z06 at 7,65, whereas B138 gives Z11
  // at 3,35 and B040 gives Z11 at 7,65.
  a.SetzemBSGR("B001");
  a.SetzemBGMSatzLfd(D("18,12"));
  a.SetzemBGMSatzSZ(D("17,12"));
  setzen(a);
  return a;
}

std::string Flags(std::initializer_list<int> gesetzt) {  // 1 = A07 .. 12 = Z10
  ZuAbschlaege z{};
  // Numbers are 1-based and must stay within 1 to 12, since k - 1 is used as the index unchecked.
  // Flags({3}) sets index 2, which is A09; flags not listed stay off.
  for (int k : gesetzt) z[size_t(k - 1)] = true;
  return ZuAbschlaegeKennung(z);
}

struct Fall {
  const char* name;
  std::function<void(AbrechnungsSatz&)> setzen;
  std::string erwartet;
  bool freierDN = false;
  MBGMBeschaeftigung art = MBGMBeschaeftigung::Regulaer;
  // Selects only the table of values passed to MBGMBasen. The run has a year of its own, so a 2023
  // case also calls SetzeJahr(2023) in its callback.
  int jahr = 2022;
};

TEST(MBGMBasen, BasenUndPositionen) {
  // Each row sets only the fields it is about. Amounts left at 0 must produce no basis, so an
  // expected string also proves which bases are absent. In the rounding row, 18 % of 0,25 is 0,045
  // and becomes 0,05, while 0,5 % of it is 0,00125 and becomes 0,00 without a minus.
  const Fall faelle[] = {
      {"Deckel der allgemeinen Grundlage, dann die SZ-Ueberschreitung dazu",
       [](auto& a) {
         // The 6000 is capped at 5670 first, and the 120 is added after the cap, giving 5790. The
         // same 120 leaves the special payment, so SZ is 1000 - 120 = 880. Adding before capping
         // would lose it.
         a.SetzeSVBeitragsgrundlage(6000);
         a.SetzeSVBeitragsGrundlageSonderzahlung(1000);
         a.SetzeueberMaxSVBeitrGrdlSZ(120);
       },
       "AB 5790,00: T01 +18,12 1049,15 / SZ 880,00: T02 +17,12 150,66"},
      {"Freier Dienstnehmer: hoeherer Deckel",
       [](auto& a) { a.SetzeSVBeitragsgrundlage(6000); }, "AB 6000,00: T01 +18,12 1087,20", true},
      {"Sonderzahlung 2023 gedeckelt",
       [](auto& a) { a.SetzeSVBeitragsGrundlageSonderzahlung(12000); a.SetzeJahr(2023); },
       "SZ 11700,00: T02 +17,12 2003,04", false, MBGMBeschaeftigung::Regulaer, 2023},
      {"Geringes Einkommen N25c, ohne fiktive Grundlage",
       [](auto& a) { a.SetzeSVBeitragsgrundlage(1500); a.SetzeAMPFG_RueckVerrGruppe("N25c"); },
       "AB 1500,00: T01 +18,12 271,80 | A01 -1 -15,00"},
      {"N25c mit fiktiver Grundlage: A01 auf eigener Basis AZ",
       [](auto& a) {
         // The notional 100 raises the base for T01 to 1600, but the low-income reduction still
         // counts on the real 1500. One basis cannot carry both amounts, hence the separate AZ.
         a.SetzeSVBeitragsgrundlage(1500);
         a.SetzefiktiveBMG(100);
         a.SetzeAMPFG_RueckVerrGruppe("N25c");
       },
       "AB 1600,00: T01 +18,12 289,92 / AZ 1500,00: A01 -1 -15,00"},
      {"Altersteilzeit SA ueber SZ, N25b",
       [](auto& a) {
         // SZ takes the higher 3000 for T02, while A02 is worked out on the 2000 actually set as
         // special payment: 2 % of 2000 is 40,00. That is why A02 moves to a basis SA.
         a.SetzeSVBeitragsGrundlageSonderzahlung(2000);
         a.SetzeSA_SZ_Altersteilzeit(3000);
         a.SetzeAMPFG_RueckVerrGruppe_SZ("N25b");
       },
       "SZ 3000,00: T02 +17,12 513,60 / SA 2000,00: A02 -2 -40,00"},
      {"Altersteilzeit mit A09: SZ wird angehoben, keine SA-Basis",
       [](auto& a) {
         // Same amounts and group as the previous case; the A09 flag alone makes the difference.
         // A09 counts on the raised 3000 (1,2 % is 36,00), and A02 disappears together with its SA
         // basis.
         a.SetzeSVBeitragsGrundlageSonderzahlung(2000);
         a.SetzeSA_SZ_Altersteilzeit(3000);
         a.SetzeAMPFG_RueckVerrGruppe_SZ("N25b");
         a.SetzeZuAbschlaege(Flags({3}));
       },
       "SZ 3000,00: T02 +17,12 513,60 | A09 -1,2 -36,00"},
      {"Lehrling N25d mit Zuschlaegen und Abschlaegen",
       [](auto& a) {
         // The current pay and the special payment have separate groups: N25d yields A04 on AB,
         // N25e yields A05 on SZ. Of the four flags, A11, A12 and Z05 apply to both bases, but Z10
         // only to SZ.
         a.SetzeSVBeitragsgrundlage(1000);
         a.SetzeSVBeitragsGrundlageSonderzahlung(500);
         a.SetzeAMPFG_RueckVerrGruppe("N25d");
         a.SetzeAMPFG_RueckVerrGruppe_SZ("N25e");
         a.SetzeZuAbschlaege(Flags({5, 6, 11, 12}));
       },
       "AB 1000,00: T01 +18,12 181,20 | A04 -1,2 -12,00 | A11 -3 -30,00 | A12 -6 -60,00 | Z05 +0,8 8,00"
       " / SZ 500,00: T02 +17,12 85,60 | A05 -0,2 -1,00 | A11 -3 -15,00 | A12 -6 -30,00 | Z05 +0,8 4,00 |"
       " Z10 +0,75 3,75"},
      {"Fallweise Beschaeftigung mit Z01: keine Z01 auf AB und SZ, eigene Basis SO",
       [](auto& a) {
         // Z01 is charged once on the sum, 16,4 % of 100 + 20 = 19,68. In regular employment the
         // same flag puts Z01 directly on AB.
         a.SetzeSVBeitragsgrundlage(100);
         a.SetzeSVBeitragsGrundlageSonderzahlung(20);
         a.SetzeZuAbschlaege(Flags({10}));
       },
       "AB 100,00: T01 +18,12 18,12 / SZ 20,00: T02 +17,12 3,42 / SO 120,00: Z01 +16,4 19,68", false,
       MBGMBeschaeftigung::Fallweise},
      {"Weitere Abschlaege auf AB und SZ",
       [](auto& a) {
         a.SetzeSVBeitragsgrundlage(1000);
         a.SetzeSVBeitragsGrundlageSonderzahlung(100);
         a.SetzeZuAbschlaege(Flags({4, 7, 8, 9}));
       },
       "AB 1000,00: T01 +18,12 181,20 | A10 -6,1 -61,00 | A13 -6 -60,00 | A14 -2,4 -24,00 | A15 -11,4 -114,00"
       " / SZ 100,00: T02 +17,12 17,12 | A10 -6,1 -6,10 | A13 -6 -6,00 | A14 -2,4 -2,40 | A15 -11,4 -11,40"},
      {"Regulaer mit Z01", [](auto& a) { a.SetzeSVBeitragsgrundlage(100); a.SetzeZuAbschlaege(Flags({10})); },
       "AB 100,00: T01 +18,12 18,12 | Z01 +16,4 16,40"},
      {"Unbezahlter Urlaub: T03 mit gemindertem Satz",
       [](auto& a) {
         // The 400 of unpaid leave moves out of AB, leaving 600, and is charged under T03 at 18,12
         // - 1,5 = 16,62. The reduction does not touch T01. A08 follows both bases, Z10 only UU.
         a.SetzeSVBeitragsgrundlage(1000);
         a.SetzeUU_BeitrGrdlUnbezUrlaub(400);
         a.SetzeKuLkWfMinderung(D("1,5"));
         a.SetzeZuAbschlaege(Flags({2, 12}));
       },
       "AB 600,00: T01 +18,12 108,72 | A08 -1,2 -7,20 / UU 400,00: T03 +16,62 66,48 | A08 -1,2 -4,80 |"
       " Z10 +0,75 3,00"},
      {"Vorsorge, Zuschlag, Service-Entgelt, Aufloesungsabgabe, Einmalzahlung",
       [](auto& a) {
         // For BV and BB the contribution is given and the basis is derived from it: 15,30 / 1,53
         // % = 1000 and 1,25 / 2,5 % = 50. The one-off payment of 200 is taken out of AB, which
         // turns negative here because there is no current pay, and reappears as BE; the two T01
         // amounts cancel out.
         a.SetzeBMVGbetrag(D("15,30"));
         a.SetzeMVzuschlag(D("1,25"));
         a.SetzeServiceEntgelt_eCard(D("12,95"));
         a.SetzeAA_Aufloesungsabgabe(D("131"));
         a.SetzeBE_BeitragspflEinmalzahlung(200);
       },
       "AB -200,00: T01 +18,12 -36,24 / BV 1000,00: V01 +1,53 15,30 / BB 50,00: Z04 +2,5 1,25 /"
       " SE 12,95: Z02 +100 12,95 / AA 131,00: Z03 +100 131,00 / BE 200,00: T01 +18,12 36,24"},
      {"Schlechtwetter: Klasse 1 (Lehrling)",
       [](auto& a) { a.SetzemBSGR("B138"); a.SetzeSW_DiffBeitrGrundl(100); }, "SW 100,00: Z11 +3,35 3,35"},
      {"Schlechtwetter: Klasse 2", [](auto& a) { a.SetzemBSGR("B040"); a.SetzeSW_DiffBeitrGrundl(100); },
       "SW 100,00: Z11 +7,65 7,65"},
      {"Schlechtwetter: Klasse 0 und Entwicklungshelfer",
       [](auto& a) { a.SetzeSW_DiffBeitrGrundl(100); a.SetzeEH_DiffBeitrGrundl(50); },
       "SW 100,00: Z06 +7,65 7,65 / EH 50,00: Z07 +22,8 11,40"},
      {"Fehlende Beschaeftigtengruppe: Tarifsaetze zaehlen 0",
       [](auto& a) { a.SetzemBSGR("  "); a.SetzeSVBeitragsgrundlage(1000); a.SetzeSVBeitragsGrundlageSonderzahlung(10); },
       "AB 1000,00: T01 +0 0,00 / SZ 10,00: T02 +0 0,00"},
      {"Alles 0: keine Basis", [](auto&) {}, ""},
      {"Rundung halb weg von 0 je Position",
       [](auto& a) { a.SetzeSVBeitragsgrundlage(D("0,25")); a.SetzemBGMSatzLfd(D("18")); a.SetzeZuAbschlaege(Flags({1})); },
       "AB 0,25: T01 +18 0,05 | A07 -0,5 0,00"},
  };
  for (const Fall& f : faelle) {
    // Every case starts from a new run, so no setting carries over to the next one.
    AbrechnungsSatz a = Lauf(f.setzen);
    MBGMWerte w = MBGMWerteFuer(f.jahr == 2023 ? Ausgabe2023() : Ausgabe2022());
    EXPECT_EQ(Kurz(MBGMBasen(a, f.freierDN, f.art, w)), f.erwartet) << f.name;
  }
}

TEST(MBGMBasen, VorzeichenUndBezeichnungen) {
  AbrechnungsSatz a = Lauf([](auto& a) {
    a.SetzeSVBeitragsgrundlage(2000);
    a.SetzeSVBeitragsGrundlageSonderzahlung(100);
    a.SetzeAMPFG_RueckVerrGruppe("N25c");
    a.SetzeZuAbschlaege(Flags({6}));
  });
  auto basen = MBGMBasen(a, false, MBGMBeschaeftigung::Regulaer, MBGMWerteFuer(Ausgabe2022()));
  const MBGMPosition& t01 = basen[0].positionen[0];
  EXPECT_EQ(t01.betrag, D("362,40"));
  EXPECT_FALSE(t01.negativ);
  EXPECT_EQ(t01.satzDezimalen, 2);
  const MBGMPosition& a01 = basen[0].positionen[1];
  EXPECT_EQ(a01.satzVorzeichen, '-');
  EXPECT_TRUE(a01.negativ);
  // The general basis keeps its own spelling of the A12 label.
  EXPECT_EQ(basen[0].positionen[2].bezeichnung, "A12 AV Entfall Pensiosanspruch (IE-freie DV)");
  EXPECT_EQ(basen[1].positionen[1].bezeichnung, "A12 AV Entfall Pensionsanspruch (IE-freie DV)");
  // A negative base under a "+" rate: the rate sign stays, the amount sign follows the amount.
  a.SetzeSVBeitragsgrundlage(-100);
  // Copied by value because the vector is a temporary that ends with this statement. Only the base
  // of the run has changed, so AB with T01 is still at index 0.
  MBGMPosition neg = MBGMBasen(a, false, MBGMBeschaeftigung::Regulaer, MBGMWerteFuer(Ausgabe2022()))[0].positionen[0];
  EXPECT_EQ(neg.satzVorzeichen, '+');
  EXPECT_TRUE(neg.negativ);
}

// The month's runs of one tariff as one block: bases summed and capped as the month's, positions
// on the sums; the low-income group of the last run, the special payments' group of the run that
// pays them; a flag of any run; the leave days of an exit's leave compensation once.
TEST(MBGMBasen, MonatswerteDerLaeufeEinesTarifs) {
  // These values give the ceilings expected below: 30 x 195,00 = 5850,00, and with 14 leave days
  // 44 x 195,00 = 8580,00. Counting those days twice would allow 11310,00 and let the full sum of
  // 9290,15 through uncapped.
  const MBGMWerte w = MBGMWerteFuer(Ausgabe2023());
  // Takes the runs by value and stores pointers to the vector's elements, so the loop needs a
  // reference and the vector must not grow afterwards. The order of the list matters, as the last
  // run decides the low-income group.
  auto kurz = [&](std::vector<AbrechnungsSatz> laeufe) {
    std::vector<const AbrechnungsSatz*> z;
    for (AbrechnungsSatz& a : laeufe) {
      a.SetzeJahr(2023);
      z.push_back(&a);
    }
    return Kurz(MBGMBasen(MBGMMonatswerte(z), false, MBGMBeschaeftigung::Regulaer, w));
  };
  auto teil = [](int nr, std::function<void(AbrechnungsSatz&)> setzen) {
    return Lauf([&](AbrechnungsSatz& a) {
      a.SetzeTeilabrechnung(nr);
      setzen(a);
    });
  };
  // Main run and a partial run with a special payment, both with the provision.
  EXPECT_EQ(kurz({teil(0, [](auto& a) { a.SetzeSVBeitragsgrundlage(4800); a.SetzeBMVGbetrag(D("73,44")); }),
                  teil(1, [](auto& a) { a.SetzeSVBeitragsGrundlageSonderzahlung(2500); a.SetzeBMVGbetrag(D("38,25")); })}),
            "AB 4800,00: T01 +18,12 869,76 / SZ 2500,00: T02 +17,12 428,00 / BV 7300,00: V01 +1,53 111,69");
  // The month's ceiling on the sum of its current pay (30 x 195,00).
  EXPECT_EQ(kurz({teil(0, [](auto& a) { a.SetzeSVBeitragsgrundlage(4000); }),
                  teil(1, [](auto& a) { a.SetzeSVBeitragsgrundlage(3000); })}),
            "AB 5850,00: T01 +18,12 1060,02");
  // One cent of each run's rounding is not the block's: 18,12 % of 0,25 twice is 0,09, not 0,10.
  EXPECT_EQ(kurz({teil(0, [](auto& a) { a.SetzeSVBeitragsgrundlage(D("0,25")); }),
                  teil(1, [](auto& a) { a.SetzeSVBeitragsgrundlage(D("0,25")); })}),
            "AB 0,50: T01 +18,12 0,09");
  // Groups: the month's bracket of the last run, the special payments' of the run paying them.
  EXPECT_EQ(kurz({teil(0, [](auto& a) {
                    // Only this run sets the Z05 flag, yet Z05 is expected on both merged bases.
                    // Its N25a must give way to the N25c of the last run, so A01 counts on the
                    // whole 1800 + 300 + 0 = 2100.
                    a.SetzeSVBeitragsgrundlage(1800);
                    a.SetzeAMPFG_RueckVerrGruppe("N25a");
                    a.SetzeZuAbschlaege(Flags({11}));
                  }),
                  teil(1, [](auto& a) {
                    a.SetzeSVBeitragsgrundlage(300);
                    a.SetzeSVBeitragsGrundlageSonderzahlung(1000);
                    a.SetzeAMPFG_RueckVerrGruppe("N25c");
                    a.SetzeAMPFG_RueckVerrGruppe_SZ("N25b");
                  }),
                  teil(2, [](auto& a) { a.SetzeSVBeitragsgrundlage(0); a.SetzeAMPFG_RueckVerrGruppe("N25c"); })}),
            "AB 2100,00: T01 +18,12 380,52 | A01 -1 -21,00 | Z05 +0,8 16,80"
            " / SZ 1000,00: T02 +17,12 171,20 | A02 -2 -20,00 | Z05 +0,8 8,00");
  // Leave compensation at the exit: both runs carry its 14 days; the ceiling grows by them once.
  EXPECT_EQ(kurz({teil(0, [](auto& a) { a.SetzeSVBeitragsgrundlage(D("6290,15")); a.SetzeUrlaubsersatzTage(14); }),
                  teil(1, [](auto& a) { a.SetzeSVBeitragsgrundlage(D("3000")); a.SetzeUrlaubsersatzTage(14); })}),
            "AB 8580,00: T01 +18,12 1554,70");
}

TEST(MBGMBasen, Z05SatzNachMonatUndJahr) {
  // The rate changes with April 2019 and April 2021, so the months on either side of both are
  // covered. January and March of later years guard against comparing the month without the year:
  // 1/2022 must stay at 0,8.
  struct { int monat, jahr; const char* satz; } faelle[] = {
      {3, 2019, "0,35"}, {4, 2019, "0,5"}, {1, 2020, "0,5"}, {3, 2021, "0,5"},
      {4, 2021, "0,8"},  {1, 2022, "0,8"}, {3, 2022, "0,8"}, {3, 2023, "0,8"}, {12, 2023, "0,8"}};
  for (auto f : faelle) EXPECT_EQ(Z05Satz(f.monat, f.jahr), D(f.satz)) << f.monat << "/" << f.jahr;
}

// A first argument of 0 means regular employment whatever the second is. Otherwise the second
// decides: 0 and 7 give Fallweise, 20 gives KuerzerAlsMonat.
TEST(MBGMBasen, BeschaeftigungsArt) {
  EXPECT_EQ(MBGMBeschaeftigungsArt(0, 0), MBGMBeschaeftigung::Regulaer);
  EXPECT_EQ(MBGMBeschaeftigungsArt(5, 0), MBGMBeschaeftigung::Fallweise);
  EXPECT_EQ(MBGMBeschaeftigungsArt(7, 7), MBGMBeschaeftigung::Fallweise);
  EXPECT_EQ(MBGMBeschaeftigungsArt(5, 20), MBGMBeschaeftigung::KuerzerAlsMonat);
  EXPECT_EQ(MBGMBeschaeftigungsArt(0, 20), MBGMBeschaeftigung::Regulaer);
}

}  // namespace
}  // namespace tessra
