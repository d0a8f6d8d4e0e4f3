// Stepping through personnel numbers with gaps, and a busy file in the middle of it.
#include <gtest/gtest.h>

#include <set>

#include "payroll/Blaettern.h"

namespace tessra::test {
namespace {

TEST(Blaettern, FindsTheNextNumberAcrossGapsInEitherDirection) {
  const std::set<int32_t> akte = {1, 4, 7};
  auto vorhanden = [&](int32_t nr, bool& da) {
    da = akte.count(nr) > 0;
    return Ergebnis::Erledigt;
  };
  EXPECT_EQ(ErsteVorhandeneNummer(5, 7, 1, vorhanden), 7);
  EXPECT_EQ(ErsteVorhandeneNummer(3, 1, -1, vorhanden), 1);
  EXPECT_EQ(ErsteVorhandeneNummer(2, 3, 1, vorhanden), std::nullopt);
  EXPECT_EQ(ErsteVorhandeneNummer(8, 7, 1, vorhanden), std::nullopt);
}

TEST(Blaettern, ABusyFileEndsTheSearchAfterItsFirstProbe) {
  int fragen = 0;
  auto belegt = [&](int32_t, bool&) {
    ++fragen;
    return Ergebnis::Belegt;  // each probe would show the busy message again
  };
  EXPECT_EQ(ErsteVorhandeneNummer(2, 100, 1, belegt), std::nullopt);
  EXPECT_EQ(fragen, 1);
}

}  // namespace
}  // namespace tessra::test
