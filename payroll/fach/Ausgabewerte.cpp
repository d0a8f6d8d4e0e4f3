/*
 * Holds the fixed rates, ceilings, tax brackets and credits of the 2022 and 2023 editions and
 * hands them out by payroll year. The constant tables are written without their wage-type
 * catalogue; the first call of Ausgabe2022 or Ausgabe2023 copies the table, adds the catalogue and
 * keeps the result for the rest of the program. AusgabewerteFuer chooses between the two, and
 * PendlerErhoehung reads the month range stored in a table. Values are positional, so their order
 * must follow the members of the structs in the header.
 */
#include "payroll/fach/Ausgabewerte.h"

#include "payroll/fach/Bruch.h"
#include "payroll/fach/Lohnarten.h"

namespace tessra {
namespace {

// Beschäftigtengruppen: DN current, DG current, DN special, DG special, Kärnten.
constexpr Satzzeile kSaetze2022[] = {
    {"B001 B002 B024 B501 B502", 18.12_d, 21.13_d, 17.12_d, 20.63_d, false},
    {"B004 B005 B007 B008 B014 B204", 17.62_d, 21.13_d, 17.12_d, 20.63_d, false},
    {"B010 B030 B060 B061 B110 B135 B160 B161", 0.00_d, 1.20_d, 0.00_d, 1.20_d, false},
    {"B012 B022 B025 B052 B054 B103 B108", 17.12_d, 20.63_d, 17.12_d, 20.63_d, false},
    {"B013 B202 B206 B301 B303 B305", 17.62_d, 21.03_d, 17.12_d, 20.53_d, false},
    {"B015 B028 B511", 14.12_d, 17.53_d, 14.12_d, 17.53_d, false},
    {"B016 B021 B023 B026 B027 B207 B212 B253 B271 B273 B311 B312 B550 B551 B552 B553 B554 B555 B556 B557 B558 B561 B562 B564 B565 B566 B567 B568 B569 B570 B571 B573 B575 B577 B578 B580 B901 B902 B903 B904 B905 B911 B912 B913 B917 B918 B919 B920 B921 B922 B923 B924 B925 B926 B927 B928 B929 B990 B991 B992", 17.12_d, 20.53_d, 17.12_d, 20.53_d, false},
    {"B029", 7.87_d, 8.58_d, 6.87_d, 8.08_d, false},
    {"B031", 7.37_d, 8.58_d, 6.87_d, 8.08_d, false},
    {"B032", 6.87_d, 7.98_d, 6.87_d, 7.98_d, false},
    {"B040 B042 B144", 14.20_d, 16.25_d, 14.20_d, 16.25_d, false},
    {"B041 B043 B145", 17.20_d, 19.25_d, 17.20_d, 19.25_d, false},
    {"B044 B045 B138 B148 B153", 13.12_d, 15.43_d, 13.12_d, 15.43_d, false},
    {"B051 B053 B102 B107 B510", 17.62_d, 20.63_d, 17.12_d, 20.63_d, false},
    {"B100 B203 B252 B275 B276 B304", 17.62_d, 20.53_d, 17.12_d, 20.53_d, false},
    {"B101 B106 B151 B152", 17.87_d, 20.63_d, 17.12_d, 20.63_d, true},
    {"B104 B105 B109", 18.37_d, 21.13_d, 17.12_d, 20.63_d, true},
    {"B111", 7.62_d, 8.08_d, 6.87_d, 8.08_d, true},
    {"B112 B114", 7.37_d, 8.08_d, 6.87_d, 8.08_d, false},
    {"B113", 6.87_d, 8.08_d, 6.87_d, 8.08_d, false},
    {"B139 B149 B155", 13.87_d, 15.43_d, 13.12_d, 15.43_d, true},
    {"B140", 14.12_d, 16.33_d, 14.12_d, 16.33_d, false},
    {"B141", 17.12_d, 19.33_d, 17.12_d, 19.33_d, false},
    {"B142", 14.87_d, 16.33_d, 14.12_d, 16.33_d, true},
    {"B143", 17.87_d, 19.33_d, 17.12_d, 19.33_d, true},
    {"B146", 14.95_d, 16.25_d, 14.20_d, 16.25_d, true},
    {"B147", 17.95_d, 19.25_d, 17.20_d, 19.25_d, true},
    {"B154", 17.07_d, 19.28_d, 17.07_d, 19.28_d, false},
    {"B156", 17.82_d, 19.28_d, 17.07_d, 19.28_d, true},
    {"B201 B205 B255 B351 B355 B357 B914 B915 B916", 18.12_d, 21.03_d, 17.12_d, 20.53_d, false},
    {"B251 B261 B272 B274", 17.87_d, 20.53_d, 17.12_d, 20.53_d, true},
    {"B254 B262", 18.37_d, 21.03_d, 17.12_d, 20.53_d, true},
    {"B999", 0.00_d, 0.00_d, 0.00_d, 0.00_d, false},
};

// The groups, employee rates and Kärnten marks are the same as in kSaetze2022. Where an employer
// rate differs, it is 0.10 lower: B001 goes from 21.13 to 21.03 for current pay, while B040 stays
// at 16.25.
constexpr Satzzeile kSaetze2023[] = {
    {"B001 B002 B024 B501 B502", 18.12_d, 21.03_d, 17.12_d, 20.53_d, false},
    {"B004 B005 B007 B008 B014 B204", 17.62_d, 21.03_d, 17.12_d, 20.53_d, false},
    {"B010 B030 B060 B061 B110 B135 B160 B161", 0.00_d, 1.10_d, 0.00_d, 1.10_d, false},
    {"B012 B022 B025 B052 B054 B103 B108", 17.12_d, 20.53_d, 17.12_d, 20.53_d, false},
    {"B013 B202 B206 B301 B303 B305", 17.62_d, 20.93_d, 17.12_d, 20.43_d, false},
    {"B015 B028 B511", 14.12_d, 17.43_d, 14.12_d, 17.43_d, false},
    {"B016 B021 B023 B026 B027 B207 B212 B253 B271 B273 B311 B312 B550 B551 B552 B553 B554 B555 B556 B557 B558 B561 B562 B564 B565 B566 B567 B568 B569 B570 B571 B573 B575 B577 B578 B580 B901 B902 B903 B904 B905 B911 B912 B913 B917 B918 B919 B920 B921 B922 B923 B924 B925 B926 B927 B928 B929 B990 B991 B992", 17.12_d, 20.43_d, 17.12_d, 20.43_d, false},
    {"B029", 7.87_d, 8.48_d, 6.87_d, 7.98_d, false},
    {"B031", 7.37_d, 8.48_d, 6.87_d, 7.98_d, false},
    {"B032", 6.87_d, 7.88_d, 6.87_d, 7.88_d, false},
    {"B040 B042 B144", 14.20_d, 16.25_d, 14.20_d, 16.25_d, false},
    {"B041 B043 B145", 17.20_d, 19.25_d, 17.20_d, 19.25_d, false},
    {"B044 B045 B138 B148 B153", 13.12_d, 15.43_d, 13.12_d, 15.43_d, false},
    {"B051 B053 B102 B107 B510", 17.62_d, 20.53_d, 17.12_d, 20.53_d, false},
    {"B100 B203 B252 B275 B276 B304", 17.62_d, 20.43_d, 17.12_d, 20.43_d, false},
    {"B101 B106 B151 B152", 17.87_d, 20.53_d, 17.12_d, 20.53_d, true},
    {"B104 B105 B109", 18.37_d, 21.03_d, 17.12_d, 20.53_d, true},
    {"B111", 7.62_d, 7.98_d, 6.87_d, 7.98_d, true},
    {"B112 B114", 7.37_d, 7.98_d, 6.87_d, 7.98_d, false},
    {"B113", 6.87_d, 7.98_d, 6.87_d, 7.98_d, false},
    {"B139 B149 B155", 13.87_d, 15.43_d, 13.12_d, 15.43_d, true},
    {"B140", 14.12_d, 16.33_d, 14.12_d, 16.33_d, false},
    {"B141", 17.12_d, 19.33_d, 17.12_d, 19.33_d, false},
    {"B142", 14.87_d, 16.33_d, 14.12_d, 16.33_d, true},
    {"B143", 17.87_d, 19.33_d, 17.12_d, 19.33_d, true},
    {"B146", 14.95_d, 16.25_d, 14.20_d, 16.25_d, true},
    {"B147", 17.95_d, 19.25_d, 17.20_d, 19.25_d, true},
    {"B154", 17.07_d, 19.28_d, 17.07_d, 19.28_d, false},
    {"B156", 17.82_d, 19.28_d, 17.07_d, 19.28_d, true},
    {"B201 B205 B255 B351 B355 B357 B914 B915 B916", 18.12_d, 20.93_d, 17.12_d, 20.43_d, false},
    {"B251 B261 B272 B274", 17.87_d, 20.43_d, 17.12_d, 20.43_d, true},
    {"B254 B262", 18.37_d, 20.93_d, 17.12_d, 20.43_d, true},
    {"B999", 0.00_d, 0.00_d, 0.00_d, 0.00_d, false},
};

// The ceilings hang together: 189 a day times 30 is 5670, twice that is 11340, and 189 times 35 is
// 6615. In the tariff, the last figure of a row is the tax already due at its lower bound, so a
// changed bound or rate moves all rows after it. For example, 7000 at 20 percent gives 1400 at
// 18000, and 13000 more at 32.5 percent adds 4225, which gives 5625 at 31000. The closing empty
// braces are the catalogue, filled in by MitKatalog.
const Ausgabewerte kAusgabe2022 = {
    2022,
    11340_d, 5670_d, 6615_d, 189_d,
    {{
        {1828_d, "N25a", 3_d, "N25d", 1.2_d},
        {1994_d, "N25b", 2_d, "N25e", 0.2_d},
        {2161_d, "N25c", 1_d, "N25c", 0_d},
    }},
    kSaetze2022,
    {{
        {11000_d, 18000_d, 20_d, 0_d},
        {18000_d, 31000_d, 32.5_d, 1400_d},
        {31000_d, 60000_d, 42_d, 5625_d},
        {60000_d, 90000_d, 48_d, 17805_d},
        {90000_d, 1000000_d, 50_d, 32205_d},
        {1000000_d, 0_d, 55_d, 487205_d},
    }},
    400_d,
    494_d, 669_d, 220_d,
    5, 12,
    {},
};

// The same relations hold here: 195 times 30 is 5850, and twice that is 11700. The first bracket
// spans 7441, which at 20 percent gives the 1488.2 at 19134. The months 1 to 6 continue the 5 to
// 12 of the 2022 table, so the raised commuter period runs across both editions.
const Ausgabewerte kAusgabe2023 = {
    2023,
    11700_d, 5850_d, 6825_d, 195_d,
    {{
        {1885_d, "N25a", 3_d, "N25d", 1.2_d},
        {2056_d, "N25b", 2_d, "N25e", 0.2_d},
        {2228_d, "N25c", 1_d, "N25c", 0_d},
    }},
    kSaetze2023,
    {{
        {11693_d, 19134_d, 20_d, 0_d},
        {19134_d, 32075_d, 30_d, 1488.2_d},
        {32075_d, 62080_d, 41_d, 5370.5_d},
        {62080_d, 93120_d, 48_d, 17672.55_d},
        {93120_d, 1000000_d, 50_d, 32571.75_d},
        {1000000_d, 0_d, 55_d, 486011.75_d},
    }},
    421_d,
    520_d, 704_d, 232_d,
    1, 6,
    {},
};

// The catalogues live with the wage-type code; joined on first use.
Ausgabewerte MitKatalog(Ausgabewerte werte, std::span<const Lohnart> katalog) {
  // The table comes in by value, so the constant keeps its empty catalogue. Only the span is
  // stored, not the wage types, so the catalogue's storage must outlive the table.
  werte.lohnarten = katalog;
  return werte;
}

}  // namespace

// The local static is built once, even when threads call at the same time, and its address then
// stays the same. The rate index in Beitragssaetze.cpp uses that address as its key, so callers
// should pass this reference on and not a copy.
const Ausgabewerte& Ausgabe2022() {
  static const Ausgabewerte a = MitKatalog(kAusgabe2022, Lohnartenkatalog2022());
  return a;
}

const Ausgabewerte& Ausgabe2023() {
  static const Ausgabewerte a = MitKatalog(kAusgabe2023, Lohnartenkatalog2023());
  return a;
}

// The year must be that of the table, so a 2023 run calculated with the 2022 table gets no
// increase, whatever its month. Both month bounds are included: with the 2022 table, April gives
// false, and May and December give true. A table left at the default bounds 0 and 0 matches no pay
// month.
bool PendlerErhoehung(const Ausgabewerte& a, int monat, int jahr) {
  return jahr == a.jahr && monat >= a.pendlerErhoehungVon && monat <= a.pendlerErhoehungBis;
}

// Only 2022 is asked for by number; 2021 as well as 2024 gets the 2023 table. A further edition
// needs its own branch here.
const Ausgabewerte& AusgabewerteFuer(int jahr) { return jahr == 2022 ? Ausgabe2022() : Ausgabe2023(); }

}  // namespace tessra
