#pragma once
// A data folder on a real small disk that a test fills up: a tmpfs of its own, mounted in a mount
// namespace private to the test process (so nothing outside sees it, and it goes with the
// process). Where no tmpfs may be mounted (no privilege), a file-size limit (RLIMIT_FSIZE) of the
// process stands in: then a write fails with EFBIG at the limit instead of ENOSPC.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Dateizugriff.h"

namespace tessra::test {

// Mounts a private tmpfs of `groesse` at `ordner` (created); false where that is not allowed.
inline bool EigenesTmpfs(const std::filesystem::path& ordner, const std::string& groesse) {
  static const bool namensraum =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  std::filesystem::create_directories(ordner);
  return namensraum && ::mount("tmpfs", ordner.c_str(), "tmpfs", 0, ("size=" + groesse).c_str()) == 0;
}

class VollerDatentraeger : public ::testing::Test {
 protected:
  void SetUp() override {
    alt_ = std::filesystem::current_path();
    ordner_ = std::filesystem::temp_directory_path() /
              ("tessra-voll-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(ordner_);
    tmpfs_ = EigenesTmpfs(ordner_, "4m");
    if (!tmpfs_) std::signal(SIGXFSZ, SIG_IGN);  // the limit makes the write fail, not the process end
    std::filesystem::current_path(ordner_);
  }
  void TearDown() override {
    Freigeben();
    std::filesystem::current_path(alt_);
    if (tmpfs_) ::umount2(ordner_.c_str(), MNT_DETACH);
    std::filesystem::remove_all(ordner_);
  }

  // From now on only about `frei` more bytes fit: the disk is filled up to that (whole pages), or
  // no file may grow beyond `frei` bytes.
  void Begrenzen(size_t frei) {
    Freigeben();
    if (!tmpfs_) {
      rlimit r{frei, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &r);
      return;
    }
    std::vector<char> block(1 << 16, 'f');
    int fd = ::open(FUELLER, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    size_t n = 0;
    for (size_t stueck = block.size(); stueck > 0;) {
      ssize_t w = ::write(fd, block.data(), stueck);
      if (w > 0) n += size_t(w);
      if (w <= 0) stueck /= 2;
    }
    ASSERT_EQ(::ftruncate(fd, off_t(n > frei ? n - frei : 0)), 0);
    ::close(fd);
  }
  void Freigeben() {
    if (tmpfs_) {
      ::unlink(FUELLER);
    } else {
      rlimit r{RLIM_INFINITY, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &r);
    }
  }
  // The error a write meets at the limit, and the cause a message must name.
  int Fehler() const { return tmpfs_ ? ENOSPC : EFBIG; }
  std::string Ursache() const { return FehlerGrund(Fehler()); }
  // How a message about a write names it: "Der Datenträger ist voll", or the cause above.
  std::string SchreibGrund() const { return tmpfs_ ? "Der Datenträger ist voll" : Ursache(); }

  static std::string Lesen(const std::filesystem::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  }
  static void Schreiben(const std::filesystem::path& p, const std::string& inhalt) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << inhalt;
  }
  // Names in the folder other than the filler, sorted.
  static std::vector<std::string> Dateien() {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::recursive_directory_iterator("."))
      if (e.path().filename() != FUELLER) n.push_back(e.path().lexically_relative(".").string());
    std::sort(n.begin(), n.end());
    return n;
  }

  static constexpr const char* FUELLER = "FUELLER";
  std::filesystem::path alt_, ordner_;
  bool tmpfs_ = false;
};

}  // namespace tessra::test
