#pragma once
// The yardstick of the benchmarks: one sequential read of a whole file.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tessra::bench {

// Reads the file 1 MiB at a time; returns the bytes read.
inline size_t Lesen(const std::filesystem::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY);
  std::vector<char> b(1 << 20);
  size_t summe = 0;
  ssize_t r;
  while ((r = ::read(fd, b.data(), b.size())) > 0) summe += size_t(r);
  ::close(fd);
  return summe;
}

}  // namespace tessra::bench
