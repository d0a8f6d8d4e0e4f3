/*
 * Builds employee, payroll and employer records in memory, writes them as raw bytes under one file
 * stem and reads the files back without going through the stores. SetUp gives each test an empty
 * folder and redirects store messages into a list; TearDown undoes the redirection and removes the
 * folder. Tests typically write records, run a store operation, then compare bytes, number order
 * or the last message.
 */
#pragma once
// Small record files in a fresh folder, and the messages the stores show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/AbrechnungsSatz.h"
#include "store/AdresseBearb.h"
#include "store/PersonalSatz.h"
#include "store/Satzdatei.h"

namespace tessra::test {

// Employer record 1 of "Muster GmbH" with its filing numbers.
inline AdressSatz Satz1() {
  AdressSatz s;
  s.SetzeNummer(1);
  s.SetzeText(AdressSatz::Name, "Muster GmbH");
  s.SetzeText(AdressSatz::Bank, "DVR123");
  s.SetzeText(AdressSatz::Blz, "90001");
  s.SetzeText(AdressSatz::BankKonto, "123456789");
  s.SetzeText(AdressSatz::Notiz, "07");
  s.SetzeText(AdressSatz::Fax2, "ÖGK Wien");
  s.SetzePlz(1010);
  return s;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test programs running in parallel out of each other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("tessra_store_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    stem = (dir / "DEMO").string();
    // The callback holds this fixture's pointer, so TearDown has to unset it before the object
    // goes.
    SetzeStoreMeldungsZiel([this](const std::string& t) { meldungen.push_back(t); });
  }
  void TearDown() override {
    // These settings outlive the fixture; a check, wait time or filter set by one test would
    // otherwise act on the next.
    SetzeStoreMeldungsZiel(nullptr);
    SetzeSchreibPruefung(nullptr);
    SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
    SetzeKennungsFilter(nullptr);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path Datei(const char* ext) const { return Dateiname(stem, ext); }

  static PersonalSatz DN(int nr, const std::string& name = "") {
    PersonalSatz s;
    s.SetzePersNr(nr);
    // Without a name the number supplies one: DN(7) is called "DN7".
    s.SetzeFamName(name.empty() ? "DN" + std::to_string(nr) : name);
    return s;
  }
  static AbrechnungsSatz Lauf(int nr, int monat, int jahr, int teil = 0, const char* bem = "") {
    AbrechnungsSatz a = AbrechnungsSatz::Neu();
    a.SetzePersNr(nr);
    a.SetzeMonat(monat);
    a.SetzeJahr(jahr);
    a.SetzeTeilabrechnung(teil);
    a.SetzeBemerkungen(bem);
    return a;
  }

  // Writes records back to back, as an older tool would have left them.
  template <class S>
  void Schreibe(const char* ext, const std::vector<S>& saetze) {
    // Replaces the whole file; an empty vector leaves it with zero bytes.
    std::ofstream out(Datei(ext), std::ios::binary | std::ios::trunc);
    for (const S& s : saetze) out.write(reinterpret_cast<const char*>(s.Daten()), std::streamsize(s.Groesse()));
  }
  std::string Roh(const char* ext) const {
    // A file that can't be opened reads as "", just like an empty one.
    std::ifstream in(Datei(ext), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::vector<int> Nummern() const {  // PersNr of <stem>.PER in file order
    std::string r = Roh("PER");
    std::vector<int> n;
    // Counts whole records: a file of two and a half yields two numbers.
    for (size_t o = 0; o + PersonalSatz::GROESSE <= r.size(); o += PersonalSatz::GROESSE)
      n.push_back(PersonalSatz(reinterpret_cast<const uint8_t*>(r.data() + o)).PersNr());
    return n;
  }
  std::string Letzte() const { return meldungen.empty() ? "" : meldungen.back(); }

  std::filesystem::path dir;
  std::string stem;
  std::vector<std::string> meldungen;
};

}  // namespace tessra::test
