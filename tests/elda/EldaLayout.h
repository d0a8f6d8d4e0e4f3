#pragma once
// An mBGM file checked against the record layout as the filing rules give it, written apart
// from the writer: the length of every record type, the running numbers, the line ends, the
// trailer's count and the sums that must agree, one tariff block per tariff of a regular
// employment, each basis once in its block, and the tariff positions as their base times their rate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace tessra::test {

// Record type -> length in characters (Windows-1252 bytes).
inline const std::map<std::string, size_t>& MBGMSatzlaengen() {
  static const std::map<std::string, size_t> l = {
      {"00", 326}, {"99", 326}, {"PS", 305}, {"PE", 305}, {"G1", 326}, {"G3", 326}, {"G5", 326},
      {"R1", 326}, {"R3", 326}, {"R5", 326}, {"T1", 42},  {"T2", 41},  {"T3", 44},  {"BS", 33}, {"V1", 42}};
  return l;
}

// The records of a file: CR LF after each but the last.
inline std::vector<std::string> EldaSaetze(const std::string& inhalt) {
  std::vector<std::string> s;
  size_t pos = 0;
  for (;;) {
    size_t e = inhalt.find("\r\n", pos);
    if (e == std::string::npos) break;
    s.push_back(inhalt.substr(pos, e - pos));
    pos = e + 2;
  }
  s.push_back(inhalt.substr(pos));
  return s;
}

// Positions count from 1 as in the layout tables.
inline std::string Feld(const std::string& satz, size_t von, size_t bis) { return satz.substr(von - 1, bis - von + 1); }
inline long long Cent(const std::string& ziffern) { return std::atoll(ziffern.c_str()); }

inline void MBGMLayoutPruefen(const std::string& inhalt) {
  ASSERT_FALSE(inhalt.empty());
  EXPECT_EQ(inhalt.back(), ' ') << "the trailer ends the file without a line end";
  std::vector<std::string> saetze = EldaSaetze(inhalt);
  ASSERT_GE(saetze.size(), 4u);
  EXPECT_EQ(saetze.front().substr(0, 2), "00");
  EXPECT_EQ(saetze.back().substr(0, 2), "99");
  long long vsum = 0, summeV1 = 0, gesamt = 0, basis = 0;
  int anzahl = 0;
  bool inMeldung = false, storno = false;
  std::string meldungsart;
  std::vector<std::string> tarife, basen;  // of the notification, of the tariff block
  auto meldungAbschliessen = [&] {
    if (inMeldung && !storno) {
      EXPECT_EQ(summeV1, vsum) << "positions add up to the notification's sum";
    }
    inMeldung = false;
  };
  for (size_t i = 0; i < saetze.size(); ++i) {
    const std::string& s = saetze[i];
    std::string art = s.substr(0, 2);
    auto it = MBGMSatzlaengen().find(art);
    ASSERT_NE(it, MBGMSatzlaengen().end()) << "unknown record type " << art << " in record " << i + 1;
    EXPECT_EQ(s.size(), it->second) << "length of record " << i + 1 << " (" << art << ")";
    EXPECT_EQ(Feld(s, 3, 9), std::string(7 - std::to_string(i + 1).size(), '0') + std::to_string(i + 1));
    EXPECT_EQ(Feld(s, 10, 11), "ED");
    if (art[0] == 'G' || art[0] == 'R') {
      meldungAbschliessen();
      inMeldung = true;
      storno = art[0] == 'R';
      ++anzahl;
      meldungsart = art;
      tarife.clear();
      std::string v = Feld(s, 291, 301);
      vsum = v[0] == '-' ? -Cent(v.substr(1)) : Cent(v);
      summeV1 = 0;
      gesamt += storno ? -vsum : vsum;
    } else if (art[0] == 'T') {
      // A regular employment is reported in one tariff block per tariff (employment group and
      // supplements) and month: a second one is refused ("mehr als ein Tarifblock").
      const std::string tarif = Feld(s, 21, 39);
      if (meldungsart[1] == '1') {
        for (const std::string& t : tarife) EXPECT_NE(t, tarif) << "a second tariff block " << tarif << " in record " << i + 1;
      }
      tarife.push_back(tarif);
      basen.clear();
    } else if (art == "BS") {
      for (const std::string& b : basen) {
        EXPECT_NE(b, Feld(s, 21, 22)) << "basis twice in a block, record " << i + 1;
      }
      basen.push_back(Feld(s, 21, 22));
      const std::string b = Feld(s, 23, 33);
      basis = b[0] == '-' ? -Cent(b.substr(1)) : Cent(b);
    } else if (art == "V1") {
      long long betrag = Cent(Feld(s, 32, 42));
      summeV1 += Feld(s, 31, 31) == "-" ? -betrag : betrag;
      // The tariff positions: the base times the rate, rounded to the cent half away from zero.
      if (Feld(s, 21, 22) == "T0") {
        const long long satz = Cent(Feld(s, 25, 30));  // thousandths of a percent
        const long long produkt = (basis < 0 ? -basis : basis) * satz;  // cents x 1/100000
        EXPECT_EQ(betrag, (produkt + 50000) / 100000) << "tariff position in record " << i + 1;
      }
    } else if (art == "PE" || art == "99") {
      meldungAbschliessen();
    }
  }
  // Header and end of package agree with the notifications.
  for (const std::string* p : {&saetze[1], &saetze[saetze.size() - 2]}) {
    ASSERT_TRUE(p->substr(0, 2) == "PS" || p->substr(0, 2) == "PE");
    long long gsum = Cent(Feld(*p, 289, 299));
    EXPECT_EQ(Feld(*p, 288, 288) == "-" ? -gsum : gsum, gesamt);
    EXPECT_EQ(std::atoi(Feld(*p, 300, 305).c_str()), anzahl);
  }
  const std::string& nach = saetze.back();
  EXPECT_EQ(Feld(nach, 21, 26), std::string(6 - std::to_string(saetze.size()).size(), '0') + std::to_string(saetze.size()));
}

// Any ELDA file against its record lengths: every record of a known type and length, running
// numbers from 1, "ED" in every head, a trailer that counts every record and ends the file.
inline void EldaLayoutPruefen(const std::string& inhalt, const std::map<std::string, size_t>& laengen) {
  ASSERT_FALSE(inhalt.empty());
  EXPECT_NE(inhalt.back(), '\n') << "the trailer ends the file without a line end";
  std::vector<std::string> saetze = EldaSaetze(inhalt);
  ASSERT_GE(saetze.size(), 2u);
  EXPECT_EQ(saetze.front().substr(0, 2), "00");
  EXPECT_EQ(saetze.back().substr(0, 2), "99");
  for (size_t i = 0; i < saetze.size(); ++i) {
    const std::string& s = saetze[i];
    auto it = laengen.find(s.substr(0, 2));
    ASSERT_NE(it, laengen.end()) << "unknown record type " << s.substr(0, 2) << " in record " << i + 1;
    EXPECT_EQ(s.size(), it->second) << "length of record " << i + 1 << " (" << it->first << ")";
    EXPECT_EQ(std::atoi(Feld(s, 3, 9).c_str()), int(i + 1)) << "running number of record " << i + 1;
    EXPECT_EQ(Feld(s, 10, 11), "ED");
  }
  EXPECT_EQ(std::atoi(Feld(saetze.back(), 21, 26).c_str()), int(saetze.size()));
}

// The wage-slip file: the employer record counts the wage slips the file carries.
inline void LohnzettelLayoutPruefen(const std::string& inhalt) {
  EldaLayoutPruefen(inhalt, {{"00", 1100}, {"I1", 1100}, {"L1", 3500}, {"99", 1100}});
  std::vector<std::string> saetze = EldaSaetze(inhalt);
  ASSERT_GE(saetze.size(), 3u);
  ASSERT_EQ(saetze[1].substr(0, 2), "I1");
  int l1 = 0;
  for (const std::string& s : saetze) l1 += s.substr(0, 2) == "L1";
  EXPECT_EQ(std::atoi(Feld(saetze[1], 237, 243).c_str()), l1);
  EXPECT_EQ(std::atoi(Feld(saetze[1], 244, 250).c_str()), l1);
}

inline void ArbeitsstaetteLayoutPruefen(const std::string& inhalt) {
  EldaLayoutPruefen(inhalt, {{"00", 300}, {"45", 300}, {"46", 300}, {"99", 300}});
}

}  // namespace tessra::test
