#pragma once
// A fresh data folder per test: the test runs with it as working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/zustand/Zustand.h"
#include "store/AbrechnungsSatz.h"
#include "platform/Uhr.h"

namespace tessra::test {

// Payroll records (month, year, partial run) as the bytes of a .ABR file.
struct Lauf {
  int monat, jahr, teil;
};
inline std::string Laeufe(std::initializer_list<Lauf> laeufe) {
  std::string b;
  int nr = 1;
  for (auto l : laeufe) {
    AbrechnungsSatz s;
    s.SetzeMonat(l.monat);
    s.SetzeJahr(l.jahr);
    s.SetzePersNr(nr++);
    s.SetzeTeilabrechnung(l.teil);
    b.append(reinterpret_cast<const char*>(s.Daten()), s.Groesse());
  }
  return b;
}

// A fresh working folder and the test clock (domain tests).
class Ordner : public ::testing::Test {
 protected:
  void SetUp() override {
    alt_ = std::filesystem::current_path();
    ordner_ = std::filesystem::temp_directory_path() /
              ("tessra-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_);
    std::filesystem::current_path(ordner_);
    SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 478});
  }
  void TearDown() override {
    SetzeTestUhr(std::nullopt);
    std::filesystem::current_path(alt_);
    std::filesystem::remove_all(ordner_);
  }
  static std::string Lesen(const std::filesystem::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  }
  static void Schreiben(const std::filesystem::path& p, const std::string& inhalt) {
    std::ofstream aus(p, std::ios::binary | std::ios::trunc);
    aus << inhalt;
  }
  static uintmax_t Groesse(const std::filesystem::path& p) { return std::filesystem::file_size(p); }
  static bool Da(const std::filesystem::path& p) { return std::filesystem::exists(p); }

  std::filesystem::path ordner_, alt_;
};

// The same with the program state of a fresh start.
class Datenordner : public Ordner {
 protected:
  void SetUp() override {
    Ordner::SetUp();
    Zustand() = Programmzustand{};
  }
};

}  // namespace tessra::test
