/*
 * Pins down the exact decimal type, its conversion to and from six-byte reals, and the byte
 * records that store those reals. Amounts run as text into Dezimal, from there into Real48 bytes
 * or a record field, and back, and most checks demand that the value returns unchanged. The random
 * and tie checks compare IstReal48Von with what NachReal48 would encode. The last tests cover the
 * edges: values past the range must throw or come back empty, and a damaged stored amount must
 * raise an error while its bytes stay untouched.
 */
#include <gtest/gtest.h>

#include <random>

#include "store/AbrechnungsSatz.h"
#include "store/Dezimal.h"
#include "store/PersonalSatz.h"
#include "store/Real48.h"
#include "store/Satz.h"

using namespace tessra;

namespace {
// Dereferences the optional unchecked, so it may only be given text that parses; the rejection
// cases call AusText directly.
Dezimal D(const char* t) { return *Dezimal::AusText(t); }
}

TEST(Dezimal, TextUndRunden) {
  EXPECT_EQ(D("1234,5").Text(2), "1234,50");
  // Halves round away from zero on both sides: -2,125 becomes -2,13 just as 2,125 becomes 2,13.
  EXPECT_EQ(D("-2,125").Text(2), "-2,13");
  EXPECT_EQ(D("2,125").Text(2), "2,13");
  EXPECT_EQ(D("2,124").Text(2), "2,12");
  EXPECT_EQ(D("1,00499").Text(2), "1,00");
  EXPECT_EQ(D("0,005").Text(2), "0,01");
  EXPECT_EQ(D("-0,005").Text(2), "-0,01");
  // A negative value that rounds to zero loses its sign, while -0,005 above still reaches a cent
  // and keeps it.
  EXPECT_EQ(D("-0,004").Text(2), "0,00");
  EXPECT_EQ(D("13,7603").KurzText(), "13,7603");
  EXPECT_EQ(D("25").KurzText(), "25");
  // A point is read as a decimal separator too, not as grouping; output uses the comma.
  EXPECT_EQ(D("1.5").Text(1), "1,5");
  EXPECT_FALSE(Dezimal::AusText("").has_value());
  EXPECT_FALSE(Dezimal::AusText("1,2,3").has_value());
  EXPECT_FALSE(Dezimal::AusText("abc").has_value());
  EXPECT_FALSE(Dezimal::AusText("-").has_value());
  // More decimals than the type holds: exact, so the extra places are zeros.
  EXPECT_EQ(D("1,5").Text(8), "1,50000000");
  EXPECT_EQ(D("-0,123456").Text(7), "-0,1234560");
}

TEST(Dezimal, TextJenseitsDesBereichsIstKeineZahl) {
  // The whole part fits, but with the decimals the value would wrap to a negative one.
  EXPECT_FALSE(Dezimal::AusText("9223372036854,9").has_value());
  EXPECT_FALSE(Dezimal::AusText("-9223372036854,9").has_value());
  // Half a millionth above the largest value: it must be refused, not cut down to ,775807.
  EXPECT_FALSE(Dezimal::AusText("9223372036854,7758075").has_value());
  // The raw value counts millionths, so this text is exactly INT64_MAX of them.
  EXPECT_EQ(Dezimal::AusText("9223372036854,775807")->Roh(), INT64_MAX);
  EXPECT_EQ(Dezimal::AusText("-9223372036854,775807")->Roh(), -INT64_MAX);
}

TEST(Dezimal, Rechnen) {
  EXPECT_EQ((D("2100") * D("0,1812")).Text(2), "380,52");
  EXPECT_EQ((D("100") / D("3")).Text(6), "33,333333");
  EXPECT_EQ((D("-1") / D("3")).Text(6), "-0,333333");
  // 1,005 is 100.5 cents, and the half goes up to 101.
  EXPECT_EQ(D("1,005").Cent(), 101);
  EXPECT_THROW(D("1") / D("0"), std::domain_error);
}

TEST(Real48, BeispielUndRundreise) {
  Real48Bytes b25 = NachReal48(Dezimal(25));
  // 25 is 1.5625 * 2^4. The first byte is the exponent 129 + 4 = 0x85; the fraction 0.5625 is
  // binary 1001000 in the low seven bits of the last byte, 0x48, whose top bit is the sign.
  EXPECT_EQ(b25, (Real48Bytes{0x85, 0, 0, 0, 0, 0x48}));
  EXPECT_EQ(AusReal48(b25), Dezimal(25));
  EXPECT_EQ(NachReal48(Dezimal(0)), (Real48Bytes{0, 0, 0, 0, 0, 0}));
  for (const char* t : {"13,7603", "0,01", "-0,01", "1234567,89", "99999999,99", "0,1812",
                        "-3456,78", "620", "0,0001", "1,5", "83333,33", "-0,5"}) {
    EXPECT_EQ(AusReal48(NachReal48(D(t))), D(t)) << t;
  }
  // every cent value of a wide range survives
  for (int64_t c = -200000; c <= 200000; c += 7) {
    // Steps of 7 cents from -2000,00 to 2000,00 give 57143 values; ASSERT stops at the first bad
    // one instead of flooding the log.
    Dezimal d = Dezimal::AusCent(c);
    ASSERT_EQ(AusReal48(NachReal48(d)), d) << c;
  }
}

// Reading checks candidates against the bytes without encoding them; that
// check must agree with the encoder everywhere, ties and range ends included.
TEST(Real48, PruefungOhneKodierenStimmtMitDemKodierenUeberein) {
  // The fixed seed makes each run test the same values, so a failure can be repeated.
  std::mt19937_64 zufall(2023);
  // Moves the 39-bit mantissa by delta and keeps exponent and sign. The mask makes it wrap within
  // the exponent: mantissa 0 with delta -1 becomes 2^39 - 1.
  auto mitMantisse = [](Real48Bytes b, int64_t delta) {
    uint64_t m = 0;
    // The mantissa is stored low byte first in bytes 1 to 5; bit 7 of byte 5 is the sign and has
    // to be masked out.
    for (int i = 0; i < 5; ++i) m |= uint64_t(i == 4 ? (b[5] & 0x7F) : b[i + 1]) << (8 * i);
    m = (m + uint64_t(delta)) & ((uint64_t(1) << 39) - 1);
    for (int i = 0; i < 5; ++i) b[i + 1] = uint8_t(m >> (8 * i)) | (i == 4 ? (b[5] & 0x80) : 0);
    return b;
  };
  int64_t geprueft = 0;
  for (int i = 0; i < 200000; ++i) {
    // Magnitudes from a millionth to the end of the range, cents and other decimals.
    int stellen = int(zufall() % 19);
    int64_t roh = int64_t(zufall() % 1000000000000000000ULL);
    // Starting below 10^18, this leaves at most stellen digits: with stellen 3 it divides 15
    // times. With stellen 0 the result is zero, so zero is covered as well.
    for (int k = 18; k > stellen; --k) roh /= 10;
    // Every third value is cut to a multiple of 10000 millionths, that is to whole cents.
    if (i % 3 == 0) roh = roh / 10000 * 10000;
    if (i % 2) roh = -roh;
    const Dezimal w = Dezimal::AusRoh(roh);
    const Real48Bytes b = NachReal48(w);
    for (int64_t d : {-1, 0, 1})
      for (const Real48Bytes& bb : {mitMantisse(b, d), b}) {
        // Neighbours one millionth and one cent away. Raw values stay below 10^18, so adding them
        // cannot overflow.
        for (int64_t n : {-10000, -1, 0, 1, 10000}) {
          const Dezimal k = Dezimal::AusRoh(roh + n);
          ASSERT_EQ(IstReal48Von(bb, k), NachReal48(k) == bb) << roh << " " << n << " " << d;
          ++geprueft;
        }
        for (int dez = 0; dez <= 5; ++dez) {
          const Dezimal k = w.Gerundet(dez);
          ASSERT_EQ(IstReal48Von(bb, k), NachReal48(k) == bb) << roh << " " << dez << " " << d;
        }
      }
  }
  // Exact ties: a value halfway between mantissas m and m + 1 of exponent
  // 168 - s, i.e. raw = (2m + 1) * 15625 * 2^(5 - s); the encoder takes the even one.
  auto bytes = [](int e, uint64_t m, bool negativ) {
    // A 40-bit m carries its leading one at bit 39, which is the place of the sign bit; the
    // leading one is implied by the format, so line by line it is dropped and the sign put there.
    Real48Bytes b{uint8_t(e)};
    for (int i = 0; i < 5; ++i) b[i + 1] = uint8_t(m >> (8 * i));
    b[5] = uint8_t((b[5] & 0x7F) | (negativ ? 0x80 : 0));
    return b;
  };
  for (int s = -4; s <= 5; ++s)
    for (uint64_t m : {(uint64_t(1) << 39) + 1, (uint64_t(1) << 39) + 2, (uint64_t(1) << 39) + 12345,
                       (uint64_t(1) << 39) + 12346, (uint64_t(1) << 40) - 3, (uint64_t(1) << 40) - 2}) {
      // Needs 128 bits: for s = -4, mantissas near 2^39 give about 8.8e18 and still fit into
      // int64, those near 2^40 give twice that and are skipped.
      unsigned __int128 roh = (unsigned __int128)(2 * m + 1) * 15625 << (5 - s);
      if (roh > (unsigned __int128)INT64_MAX) continue;
      for (bool negativ : {false, true}) {
        const Dezimal w = Dezimal::AusRoh(negativ ? -int64_t(roh) : int64_t(roh));
        for (uint64_t kandidat : {m, m + 1}) {
          const Real48Bytes b = bytes(168 - s, kandidat, negativ);
          EXPECT_EQ(IstReal48Von(b, w), NachReal48(w) == b) << s << " " << kandidat;
          // Checked apart from the encoder, so a tie rule that is wrong in both functions alike
          // would still show.
          EXPECT_EQ(IstReal48Von(b, w), kandidat % 2 == 0) << s << " " << kandidat;
        }
      }
    }
  // A full run counts 200000 * 6 * 5 = 6 million comparisons; the bound catches loops that hardly
  // ran.
  EXPECT_GT(geprueft, 1000000);
}

TEST(Satz, FelderUndReserviertes) {
  Satz s(64);
  // A marker outside every field written below; the setters must leave it alone.
  s.Daten()[40] = 0xAB;
  s.SetzeI32(0, -5);
  s.SetzeR48(4, D("12,34"));
  EXPECT_TRUE(s.SetzeText(10, 10, "Müller"));
  // The setter reports false when the text was cut or a character replaced, but still stores what
  // it can.
  EXPECT_FALSE(s.SetzeText(21, 3, "Abcdef"));
  EXPECT_FALSE(s.SetzeText(25, 10, "a€b\xE2\x88\x9E"));  // infinity sign cannot be stored
  EXPECT_EQ(s.I32(0), -5);
  EXPECT_EQ(s.R48(4), D("12,34"));
  EXPECT_EQ(s.Text(10, 10), "Müller");
  // The length byte counts stored characters: "Müller" has 7 bytes in UTF-8 but 6 here.
  EXPECT_EQ(s.Daten()[10], 6);
  EXPECT_EQ(s.Daten()[11 + 1], 0xFC);  // ü in Windows-1252
  EXPECT_EQ(s.Text(21, 3), "Abc");
  EXPECT_EQ(s.Text(25, 10), "a€b?");
  EXPECT_EQ(s.Daten()[40], 0xAB);
  // Four bytes from 62 would end at 66, past the 64 of the record.
  EXPECT_THROW(s.I32(62), std::out_of_range);
}

TEST(Real48, WerteJenseitsDesGenauenBereichs) {
  // The largest real the exact type holds, and the next one above it.
  const Dezimal groesste = Dezimal::AusGanzzahl(9223372036848);
  Real48Bytes b = NachReal48(groesste);
  EXPECT_EQ(AusReal48(b), groesste);
  Real48Bytes naechste = b;
  // Adds one to the mantissa, carrying into the next byte only while a byte wraps to zero.
  for (int i = 1; i <= 5 && ++naechste[size_t(i)] == 0; ++i) {}
  struct Fall {
    const char* name;
    Real48Bytes bytes;
  };
  const Fall ausserhalb[] = {
      {"naechste", naechste},
      {"exponent 255", {0xFF, 0, 0, 0, 0, 0}},
      {"exponent 255 negativ", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"exponent 209", {209, 0, 0, 0, 0, 0}},
  };
  for (const Fall& f : ausserhalb) EXPECT_FALSE(AusReal48(f.bytes).has_value()) << f.name;
  EXPECT_EQ(AusReal48({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), Dezimal());  // exponent 0 is zero
  EXPECT_EQ(AusReal48({1, 0, 0, 0, 0, 0}), Dezimal());                   // far below a millionth
}

TEST(Dezimal, RaenderDesBereichs) {
  const Dezimal max = Dezimal::AusRoh(INT64_MAX);
  EXPECT_EQ(max.Text(2), "9223372036854,78");
  EXPECT_EQ((-max).Text(2), "-9223372036854,78");
  // The rounded text may lie beyond what the type can hold, so Text must not round through a
  // Dezimal; Gerundet, which returns one, throws below.
  EXPECT_EQ(max.Text(0), "9223372036855");
  EXPECT_EQ(max.KurzText(), "9223372036854,775807");
  // Beyond the range: an error, never a wrapped value.
  EXPECT_THROW(max + Dezimal::AusRoh(1), std::overflow_error);
  EXPECT_THROW(-max - Dezimal(2), std::overflow_error);
  // INT64_MIN has no positive counterpart in 64 bits.
  EXPECT_THROW(-Dezimal::AusRoh(INT64_MIN), std::overflow_error);
  EXPECT_THROW(max.Gerundet(2), std::overflow_error);
  EXPECT_THROW(max * Dezimal(2), std::overflow_error);
  Dezimal summe = max;
  EXPECT_THROW(summe += Dezimal(1), std::overflow_error);
  // A failed += must leave its left side as it was.
  EXPECT_EQ(summe, max);
}

TEST(Satz, BeschaedigterBetragWirdGemeldetNichtVerwendet) {
  AbrechnungsSatz a;
  // These keys reappear in the error text, which has to tell the user which record is damaged.
  a.SetzePersNr(7);
  a.SetzeMonat(3);
  a.SetzeJahr(2023);
  a.SetzeBrutto(Dezimal(2500));
  a.Daten()[AbrechnungsSatz::Brutto_Offset] = 0xFF;  // exponent 255
  const std::vector<uint8_t> vorher = a.Bytes();
  try {
    (void)a.Brutto();
    ADD_FAILURE() << "no error";
  } catch (const FeldBeschaedigt& f) {
    EXPECT_STREQ(f.what(),
                 "Beschädigter Datensatz: Abrechnung 3/2023 (Teilabrechnung 0) des Dienstnehmers 7, Feld Brutto: Der "
                 "gespeicherte Wert liegt außerhalb des gültigen Bereichs und wird nicht verwendet.");
  }
  EXPECT_EQ(a.Bytes(), vorher);  // kept as stored
  PersonalSatz p;
  p.SetzePersNr(12);
  p.Daten()[PersonalSatz::Gehalt_Offset] = 0xFF;
  EXPECT_THROW(
      {
        try {
          (void)p.Gehalt();
        } catch (const FeldBeschaedigt& f) {
          EXPECT_NE(std::string(f.what()).find("Dienstnehmer 12, Feld Gehalt:"), std::string::npos);
          // Rethrown so that EXPECT_THROW still sees the exception after its text was checked.
          throw;
        }
      },
      FeldBeschaedigt);
}
