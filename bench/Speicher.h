#pragma once
// Peak memory of a benchmark: the process's resident high-water mark, reset
// before the measured operation so that what ran before does not count.
#include <fstream>
#include <string>

namespace tessra::bench {

// Resets the high-water mark to the present resident size (Linux: "5" into
// /proc/self/clear_refs). False where the system does not offer it.
inline bool SpitzeZuruecksetzen() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  f.flush();
  return bool(f);
}

// A field of /proc/self/status in MiB ("VmHWM", "VmRSS"); -1 when unknown.
inline double StatusMiB(const std::string& feld) {
  std::ifstream f("/proc/self/status");
  std::string zeile;
  while (std::getline(f, zeile))
    if (zeile.rfind(feld + ":", 0) == 0) return std::stod(zeile.substr(feld.size() + 1)) / 1024.0;
  return -1;
}

}  // namespace tessra::bench
