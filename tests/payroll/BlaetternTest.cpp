// Stepping through personnel numbers with gaps.
#include <gtest/gtest.h>

#include "payroll/fach/Blaettern.h"

namespace tessra::test {
namespace {

TEST(Blaettern, FindsTheNextNumberAcrossGapsInEitherDirection) {
  const std::vector<int32_t> akte = {7, 1, 4, 2000000000};
  EXPECT_EQ(ErsteVorhandeneNummer(5, 7, 1, akte), 7);
  EXPECT_EQ(ErsteVorhandeneNummer(3, 1, -1, akte), 1);
  EXPECT_EQ(ErsteVorhandeneNummer(2, 3, 1, akte), std::nullopt);
  EXPECT_EQ(ErsteVorhandeneNummer(8, 7, 1, akte), std::nullopt);
  EXPECT_EQ(ErsteVorhandeneNummer(8, 2147483646, 1, akte), 2000000000);  // a wide gap costs nothing
  EXPECT_EQ(ErsteVorhandeneNummer(1999999999, 5, -1, akte), 7);
}

}  // namespace
}  // namespace tessra::test
