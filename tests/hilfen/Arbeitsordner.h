#pragma once
// Each test runs in a fresh empty working folder (the data folder) with a fresh
// process state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/zustand/Zustand.h"
#include "platform/Text1252.h"

namespace tessra::test {

class Arbeitsordner : public ::testing::Test {
 protected:
  void SetUp() override {
    alt_ = std::filesystem::current_path();
    char vorlage[] = "/tmp/tessra_app_XXXXXX";
    ordner_ = mkdtemp(vorlage);
    std::filesystem::current_path(ordner_);
    ZustandZuruecksetzen();
  }
  void TearDown() override {
    std::filesystem::current_path(alt_);
    std::error_code f;
    std::filesystem::remove_all(ordner_, f);
    ZustandZuruecksetzen();
  }
  static std::vector<uint8_t> Lies(const std::filesystem::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
  }
  // A report or list as the program writes it (Windows-1252), as text.
  static std::string LiesText(const std::filesystem::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return Aus1252(std::string(std::istreambuf_iterator<char>(ein), {}));
  }
  static void Schreib(const std::filesystem::path& p, const std::string& inhalt) {
    std::ofstream(p, std::ios::binary) << inhalt;
  }
  std::filesystem::path alt_, ordner_;
};

}  // namespace tessra::test
