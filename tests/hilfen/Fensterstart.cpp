/*
 * Opens the employee window against an employer with empty files, reads its fields and caches them
 * by edition. Working folder, edition and program state are noted first and put back once the
 * window is gone. Later calls for that edition return the cached fields.
 */
#include "tests/hilfen/Fensterstart.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "app/zustand/Zustand.h"
#include "payroll/fenster/Formularbindung.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Attrappen.h"

namespace tessra::test {

const Formularfelder& PersFormStartfelder() {
  // References into a std::map survive later insertions, so callers may keep the result.
  static std::map<int, Formularfelder> je;
  const int jahr = TestJahr();
  if (auto it = je.find(jahr); it != je.end()) return it->second;
  const Programmzustand zustand = Zustand();
  const int ausgabe = AusgabeJahr();
  const std::filesystem::path zurueck = std::filesystem::current_path();
  char vorlage[] = "/tmp/tessra_start_XXXXXX";
  if (!mkdtemp(vorlage)) throw std::runtime_error("kein Ordner für den Fensterstart");
  const std::filesystem::path ordner = vorlage;
  std::filesystem::current_path(ordner);
  Formularfelder felder;
  {
    attrappe::TestDienste dienste;
    // Qualified, because the unqualified name finds the test namespace's setter, which changes
    // TestJahr() alone.
    tessra::SetzeAusgabeJahr(jahr);
    Zustand().DGKurzname = "DEMO";
    std::ofstream("DEMO.PER", std::ios::binary);
    std::ofstream("DEMO.ABR", std::ios::binary);
    auto form = gui::Erzeuge<TPersForm>();
    form->ZumZeigenVorbereiten();
    felder = FelderLesen(*form);
  }
  std::filesystem::current_path(zurueck);
  std::error_code f;
  std::filesystem::remove_all(ordner, f);
  tessra::SetzeAusgabeJahr(ausgabe);
  Zustand() = zustand;
  return je.emplace(jahr, std::move(felder)).first->second;
}

}  // namespace tessra::test
