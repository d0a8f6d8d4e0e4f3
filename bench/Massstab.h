#pragma once
// Yardsticks the benchmarks measure against.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tessra::bench {

// One sequential read of the whole file, 1 MiB at a time; the bytes read.
inline size_t EinmalLesen(const std::filesystem::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY);
  std::vector<char> b(1 << 20);
  size_t summe = 0;
  ssize_t r;
  while ((r = ::read(fd, b.data(), b.size())) > 0) summe += size_t(r);
  ::close(fd);
  return summe;
}

}  // namespace tessra::bench
