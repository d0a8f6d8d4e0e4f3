// A store call that finds its file held waits a short, bounded time, with the
// busy cursor showing, before it reports the file busy.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/Dienste.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"
#include "tests/hilfen/StoreFixture.h"

using namespace tessra;
using namespace std::chrono_literals;

namespace {

// Records the busy cursor.
struct CursorHost : FormularHost {
  void ModalAusfuehren(gui::Form&) override {}
  void Zeigen(gui::Form&) override {}
  void Verbergen(gui::Form&) override {}
  // Appends one entry per call, true for on and false for off, so a single wait reads as {true,
  // false}.
  void Sanduhr(bool an) override { verlauf.push_back(an); }
  std::vector<bool> verlauf;
};

class SperrWarten : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    alt_ = Dienste().formulare;
    // The platform services now point at a member of this fixture, so TearDown has to put the old
    // pointer back before the fixture is destroyed.
    Dienste().formulare = &host;
    Schreibe("PER", std::vector<PersonalSatz>{DN(1)});
    Schreibe("ABR", std::vector<AbrechnungsSatz>{Lauf(1, 1, 2023)});
  }
  void TearDown() override {
    Dienste().formulare = alt_;
    StoreTest::TearDown();
  }
  // Holds `ext` as another user would, for `dauer`.
  std::thread Halten(const char* ext, std::chrono::milliseconds dauer) {
    // flock belongs to the open file description, so this separate open conflicts with the store's
    // own even inside one process. The lock is taken before the thread starts: when Halten
    // returns, the file is already held, and closing the descriptor releases it.
    int fd = ::open(Datei(ext).c_str(), O_RDWR);
    EXPECT_EQ(::flock(fd, LOCK_EX), 0);
    return std::thread([fd, dauer] {
      std::this_thread::sleep_for(dauer);
      ::close(fd);
    });
  }
  CursorHost host;
  FormularHost* alt_ = nullptr;
};

}  // namespace

TEST_F(SperrWarten, KurzBelegteDateiWirdNachDemWartenBenutzt) {
  struct Fall {
    const char* name;
    const char* ext;
    std::function<bool()> aufruf;
  };
  PersonalSatz gelesen;
  // The order matters: "lesen" finds number 2 only because "speichern" added it.
  const Fall faelle[] = {
      {"speichern", "PER", [&] { return SatzSpeichern(stem, "PER", DN(2)) == Ergebnis::Erledigt; }},
      {"lesen", "PER", [&] { return SatzLesen(stem, "PER", 2, gelesen); }},
      {"lauf anhaengen", "ABR", [&] { return AbrechnungAnhaengen(stem, "ABR", Lauf(2, 1, 2023)) == Ergebnis::Erledigt; }},
      {"laeufe lesen", "ABR", [&] { return AbrechnungenLesen(stem, "ABR").has_value(); }},
  };
  for (const Fall& f : faelle) {
    host.verlauf.clear();
    // 300 ms has to stay below the store's default waiting time, or the calls would give up.
    std::thread anderer = Halten(f.ext, 300ms);
    EXPECT_TRUE(f.aufruf()) << f.name;
    anderer.join();
    EXPECT_EQ(host.verlauf, (std::vector<bool>{true, false})) << f.name;
  }
  // meldungen is not cleared between cases, so this also shows that waiting, reading and appending
  // a run report nothing.
  EXPECT_EQ(meldungen, std::vector<std::string>{"Datensatz wurde hinzugefügt!"});
  // A file nobody holds never shows the busy cursor.
  host.verlauf.clear();
  EXPECT_TRUE(SatzVorhanden(stem, "PER", 1));
  EXPECT_TRUE(host.verlauf.empty());
}

TEST_F(SperrWarten, LangeBelegteDateiMeldetNachDerFristBelegt) {
  SetzeSperrWartezeit(200ms);
  const std::string vorher = Roh("PER");
  std::thread anderer = Halten("PER", 800ms);
  auto beginn = std::chrono::steady_clock::now();
  EXPECT_EQ(SatzSpeichern(stem, "PER", DN(2)), Ergebnis::Belegt);
  auto gewartet = std::chrono::steady_clock::now() - beginn;
  anderer.join();
  // The full 200 ms were waited, yet the call returned before the 800 ms hold ended, so it gave up
  // rather than got the lock.
  EXPECT_GE(gewartet, 200ms);
  EXPECT_LT(gewartet, 800ms);
  EXPECT_EQ(meldungen, std::vector<std::string>{MELDUNG_DATEI_BELEGT});
  EXPECT_EQ(Roh("PER"), vorher);
  EXPECT_EQ(host.verlauf, (std::vector<bool>{true, false}));
}
