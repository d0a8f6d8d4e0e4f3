// A failed or interrupted write never costs a record, and two processes
// working on the same files never lose each other's changes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "tests/hilfen/StoreFixture.h"
#include "platform/Dateizugriff.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"

using namespace tessra;
using tessra::test::StoreTest;
namespace fs = std::filesystem;

using Ausfallsicherheit = StoreTest;

namespace {

std::vector<PersonalSatz> Belegschaft(int n) {  // 2, 4, 6, ...
  std::vector<PersonalSatz> v;
  for (int i = 1; i <= n; ++i) {
    PersonalSatz s;
    s.SetzePersNr(2 * i);
    s.SetzeFamName("DN" + std::to_string(2 * i));
    v.push_back(s);
  }
  return v;
}

// Lets the first `erlaubt` bytes through, then every write fails.
void FehlerNach(size_t erlaubt) {
  auto geschrieben = std::make_shared<size_t>(0);
  SetzeSchreibPruefung([=](size_t n) {
    if (*geschrieben + n > erlaubt) return false;
    *geschrieben += n;
    return true;
  });
}

}  // namespace

TEST_F(Ausfallsicherheit, SchreibfehlerMittendrinLaesstDieDateiGanz) {
  Schreibe("PER", Belegschaft(1000));  // 2.4 MB: several blocks
  std::vector<AbrechnungsSatz> laeufe;
  for (int i = 0; i < 1000; ++i) laeufe.push_back(Lauf(i, 1 + i % 12, 2023));
  Schreibe("ABR", laeufe);
  const std::string per = Roh("PER"), abr = Roh("ABR");

  struct Fall { const char* name; std::function<Ergebnis()> op; const char* ext; };
  int anzahl = 0;
  const Fall faelle[] = {
      {"einfuegen", [&] { return SatzSpeichern(stem, "PER", DN(3)); }, "PER"},
      {"ersetzen", [&] { return SatzSpeichern(stem, "PER", DN(1500, "neu")); }, "PER"},
      {"loeschen", [&] { return SatzLoeschen(stem, "PER", 4, true, anzahl, true); }, "PER"},
      {"abr ersetzen", [&] { return AbrechnungSpeichern(stem, "ABR", Lauf(5, 6, 2023, 0, "neu"), true); }, "ABR"},
      {"abr loeschen", [&] { return AbrechnungenLoeschenBis(stem, "ABR", 202306, true, anzahl, true); }, "ABR"},
  };
  for (const Fall& f : faelle) {
    meldungen.clear();
    FehlerNach(1 << 20);
    EXPECT_EQ(f.op(), Ergebnis::Fehler) << f.name;
    SetzeSchreibPruefung(nullptr);
    EXPECT_EQ(meldungen, std::vector<std::string>{SchreibFehlerText(Datei(f.ext), EIO)}) << f.name;
    EXPECT_EQ(Roh("PER"), per) << f.name;
    EXPECT_EQ(Roh("ABR"), abr) << f.name;
    EXPECT_FALSE(fs::exists(Datei("TMP")));
    EXPECT_FALSE(fs::exists(Datei("TMA")));
  }
  EXPECT_EQ(anzahl, 0);  // a failed delete reports nothing deleted
  // Afterwards the same operation goes through.
  EXPECT_EQ(SatzSpeichern(stem, "PER", DN(3)), Ergebnis::Erledigt);
  EXPECT_EQ(Nummern().size(), 1001u);
}

TEST_F(Ausfallsicherheit, AbbruchWaehrendDesUmschreibens) {
  Schreibe("PER", Belegschaft(1000));
  const std::string per = Roh("PER");
  pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // The process dies half-way through writing the new file.
    auto geschrieben = std::make_shared<size_t>(0);
    SetzeSchreibPruefung([=](size_t n) {
      *geschrieben += n;
      if (*geschrieben > (1 << 20)) ::_exit(3);
      return true;
    });
    SatzSpeichern(stem, "PER", DN(1));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(Roh("PER"), per);  // the old file, whole
  EXPECT_TRUE(fs::exists(Datei("TMP")));  // left behind by the dead process
  EXPECT_EQ(SatzSpeichern(stem, "PER", DN(1)), Ergebnis::Erledigt);
  EXPECT_EQ(Nummern().front(), 1);
  EXPECT_EQ(Nummern().size(), 1001u);
  EXPECT_FALSE(fs::exists(Datei("TMP")));
}

TEST_F(Ausfallsicherheit, AbgerissenesAnhaengenWirdUeberschrieben) {
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023), Lauf(2, 1, 2023)});
  { std::ofstream(Datei("ABR"), std::ios::binary | std::ios::app) << std::string(1000, 'x'); }
  // Reports and calculations refuse the torn file; the stores keep its whole records.
  EXPECT_THROW(AbrechnungenLesen(stem, "ABR"), DateiUnvollstaendig);
  EXPECT_TRUE(AbrechnungVorhanden(stem, "ABR", 2, 1, 2023, 0));
  EXPECT_EQ(AbrechnungAnhaengen(stem, "ABR", Lauf(3, 1, 2023)), Ergebnis::Erledigt);
  EXPECT_EQ(fs::file_size(Datei("ABR")), 3 * AbrechnungsSatz::GROESSE);
  EXPECT_TRUE(AbrechnungVorhanden(stem, "ABR", 3, 1, 2023, 0));
  EXPECT_EQ(AbrechnungenLesen(stem, "ABR")->size(), 3u);
}

TEST_F(Ausfallsicherheit, ZweiProzesseVerlierenNichts) {
  Schreibe("PER", Belegschaft(300));  // even numbers 2..600
  Schreibe<AbrechnungsSatz>("ABR", {});
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);

  // Each process saves its own new employees (odd numbers) and runs; each
  // call either stores or says busy.
  // Anything but stored or busy (an I/O error from the race) counts as a fault.
  auto arbeite = [&](int erste, std::vector<int>& gespeichert, std::vector<int>& laeufe) {
    bool sauber = true;
    for (int nr = erste; nr < 600; nr += 4) {
      Ergebnis e = SatzSpeichern(stem, "PER", DN(nr));
      if (e == Ergebnis::Erledigt) gespeichert.push_back(nr);
      sauber = sauber && (e == Ergebnis::Erledigt || e == Ergebnis::Belegt);
      e = AbrechnungSpeichern(stem, "ABR", Lauf(nr, 1, 2023), true);
      if (e == Ergebnis::Erledigt) laeufe.push_back(nr);
      sauber = sauber && (e == Ergebnis::Erledigt || e == Ergebnis::Belegt);
    }
    return sauber;
  };
  pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::close(rohr[0]);
    std::vector<int> g, l;
    if (!arbeite(3, g, l)) ::_exit(2);
    int n = int(g.size());
    bool ok = ::write(rohr[1], &n, sizeof n) == sizeof n &&
              ::write(rohr[1], g.data(), sizeof(int) * g.size()) == ssize_t(sizeof(int) * g.size());
    n = int(l.size());
    ok = ok && ::write(rohr[1], &n, sizeof n) == sizeof n &&
         ::write(rohr[1], l.data(), sizeof(int) * l.size()) == ssize_t(sizeof(int) * l.size());
    ::_exit(ok ? 0 : 1);
  }
  ::close(rohr[1]);
  std::vector<int> g, l;
  EXPECT_TRUE(arbeite(1, g, l));
  const size_t eigeneDN = g.size(), eigeneLaeufe = l.size();
  auto lies = [&](std::vector<int>& v) {
    int n = 0;
    ASSERT_EQ(::read(rohr[0], &n, sizeof n), ssize_t(sizeof n));
    size_t alt = v.size();
    v.resize(alt + size_t(n));
    size_t soll = sizeof(int) * size_t(n), gelesen = 0;
    while (gelesen < soll) {
      ssize_t r = ::read(rohr[0], reinterpret_cast<char*>(v.data() + alt) + gelesen, soll - gelesen);
      ASSERT_GT(r, 0);
      gelesen += size_t(r);
    }
  };
  lies(g);
  lies(l);
  int status = 0;
  ::waitpid(kind, &status, 0);
  ::close(rohr[0]);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // Exactly the stored employees are in the file, in order, with every old one.
  std::set<int> erwartet(g.begin(), g.end());
  for (int i = 1; i <= 300; ++i) erwartet.insert(2 * i);
  std::vector<int> n = Nummern();
  EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
  EXPECT_EQ(std::set<int>(n.begin(), n.end()), erwartet);
  EXPECT_EQ(n.size(), erwartet.size());
  std::multiset<int> runs;
  auto alle = AbrechnungenLesen(stem, "ABR");
  ASSERT_TRUE(alle.has_value());
  for (const AbrechnungsSatz& a : *alle) runs.insert(a.PersNr());
  EXPECT_EQ(runs, std::multiset<int>(l.begin(), l.end()));
  // A held file is waited for, so both store (nearly) everything, not one all and the other little.
  const size_t andereDN = g.size() - eigeneDN, andereLaeufe = l.size() - eigeneLaeufe;
  for (size_t n : {eigeneDN, eigeneLaeufe, andereDN, andereLaeufe}) EXPECT_GT(n, 120u);
  std::cout << "stored of 150 each: employees " << eigeneDN << " and " << andereDN << ", runs " << eigeneLaeufe
            << " and " << andereLaeufe << " (the rest found the file busy)\n";
}
