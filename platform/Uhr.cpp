/*
 * Supplies local time, replaceable by a fixed value held in one function-local static, plus
 * calendar arithmetic that does not depend on that clock.
 */
#include "platform/Uhr.h"

#include <chrono>
#include <ctime>

namespace tessra {
namespace {
std::optional<Zeitpunkt>& TestUhr() {
  static std::optional<Zeitpunkt> zeit;
  return zeit;
}
}  // namespace

Zeitpunkt Jetzt() {
  if (TestUhr()) return *TestUhr();
  auto jetzt = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(jetzt);
  std::tm lokal{};
  localtime_r(&t, &lokal);
  // The time zone does not matter to the milliseconds, so they come straight from the time since
  // the epoch.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(jetzt.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0.
  return Zeitpunkt{lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday,
                   lokal.tm_hour,        lokal.tm_min,     lokal.tm_sec, int(ms)};
}

void SetzeTestUhr(std::optional<Zeitpunkt> zeit) { TestUhr() = zeit; }

int Wochentag(int jahr, int monat, int tag) {
  using namespace std::chrono;
  weekday w{sys_days{year{jahr} / month{unsigned(monat)} / day{unsigned(tag)}}};
  // c_encoding has Sunday as 0, so adding 6 modulo 7 shifts Monday to 0: Saturday 6 becomes 12 % 7
  // = 5.
  return int((w.c_encoding() + 6) % 7);
}

int TageImMonat(int jahr, int monat) {
  using namespace std::chrono;
  return int(unsigned((year{jahr} / month{unsigned(monat)} / last).day()));
}

}  // namespace tessra
