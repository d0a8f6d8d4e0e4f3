#pragma once
// The scripted dialog stand-ins, with the messages shown since the last Leeren().
#include <string>
#include <vector>

#include "platform/Attrappen.h"

namespace tessra::test {
struct Meldungen {
  attrappe::TestDienste d;
  size_t ab = 0;
  std::vector<std::string> Gezeigt() const {
    auto alle = d.dialoge.Meldungen();
    return std::vector<std::string>(alle.begin() + std::ptrdiff_t(std::min(ab, alle.size())), alle.end());
  }
  void Leeren() { ab = d.dialoge.Meldungen().size(); }
  std::vector<std::string> Fragen() const { return d.dialoge.Fragen(); }
};
}  // namespace tessra::test
