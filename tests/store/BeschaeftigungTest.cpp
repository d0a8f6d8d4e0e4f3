// "Ein-/Austritt" as the calculation and the annual wage slip read it: which
// texts give dates, and how many days of a month they leave.
#include <gtest/gtest.h>

#include <optional>

#include "store/Beschaeftigung.h"

namespace tessra::test {
namespace {

TEST(Beschaeftigung, DaysOfEmploymentInTheMonth) {
  struct Fall {
    const char* text;
    int monat;
    std::optional<int> tage;  // nullopt: a whole month (or no readable date)
  };
  const Fall faelle[] = {
      {"16.03.2023", 3, 16},               // entry: 16 to 31
      {"16.03.2023", 4, std::nullopt},     // the month after is whole
      {"01.03.2023", 3, std::nullopt},     // entry on the 1st: a whole month
      {"1.3.2023-20.09.2023", 9, 20},      // exit: 1 to 20, one-digit day and month
      {"16.03.2023-30.09.2023", 9, std::nullopt},  // exit on the last day
      {"10.02.2023-20.02.2023", 2, 11},    // both in one month
      {"15.02.2023", 2, 14},               // February's 28 days
      {" 16.03.2023 - ", 3, 16},           // blanks and an empty exit part
      {"-20.09.2023", 9, 20},              // the exit alone
      {"seit März", 3, std::nullopt},      // free text: calculated as now
      {"31.02.2023", 2, std::nullopt},     // no such day
      {"20.09.2023-16.03.2023", 9, std::nullopt},  // exit before entry
      {"16.03.23", 3, std::nullopt},       // two-digit year
  };
  for (const Fall& f : faelle) {
    auto z = BeschaeftigungszeitLesen(f.text);
    std::optional<int> tage = z ? BeschaeftigungstageImMonat(*z, f.monat, 2023) : std::nullopt;
    EXPECT_EQ(tage, f.tage) << f.text << " im Monat " << f.monat;
  }
}

}  // namespace
}  // namespace tessra::test
