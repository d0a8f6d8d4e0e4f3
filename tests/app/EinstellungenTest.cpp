/*
 * Pins the settings file and GLOB.DAT down to byte offsets and checks what happens when they are
 * short, damaged or cannot be written. The tests work through Zustand(), the state shared by
 * loading and saving, and read the files back raw with Lies.
 */
#include <gtest/gtest.h>

#include "tests/hilfen/Arbeitsordner.h"
#include "app/fach/Einstellungen.h"
#include "app/fach/IOFehler.h"
#include "store/Real48.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {
class Einstellungen : public test::Arbeitsordner {};

// Reads four bytes, lowest first: D0 07 00 00 gives 208 + 7 * 256 = 2000. The top byte is shifted
// as unsigned, so it cannot overflow into the sign of an int. Nothing checks the range; callers
// assert the size first.
int32_t I32(const std::vector<uint8_t>& b, size_t off) {
  return int32_t(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | uint32_t(b[off + 3]) << 24);
}
}  // namespace

TEST_F(Einstellungen, FrischerOrdnerBekommtDieVorgabe) {
  EinstellungenLaden();
  auto b = Lies("Lohnver.LOA");
  ASSERT_EQ(b.size(), 416u);
  EXPECT_EQ(b[0], 0);  // no employer yet
  EXPECT_EQ(I32(b, 72), 1);
  EXPECT_EQ(I32(b, 76), 1);
  EXPECT_EQ(I32(b, 80), 2000);
  EXPECT_EQ(b[108], 1);
  // A length byte of 4 comes before the four letters, five bytes in all, at 109 to 113.
  EXPECT_EQ(std::string(b.begin() + 109, b.begin() + 114), "\x04qorm");
  EXPECT_EQ(Zustand().Kennwort, "qorm");
  EXPECT_EQ(Zustand().DGKurzname, "");
  EXPECT_TRUE(Zustand().LogoDrucken);
  EXPECT_FALSE(fs::exists("Lohnver.LOA.neu"));
}

TEST_F(Einstellungen, SpeichernBehaeltReservierteBytes) {
  // A record written by someone else: reserved fields full of data.
  Satz fremd(416);
  // Neighbouring bytes differ (3, 10, 17, ...), so a reserved byte that is cleared or moved shows
  // up in the comparison below.
  for (size_t i = 0; i < 416; ++i) fremd.Daten()[i] = uint8_t(i * 7 + 3);
  fremd.SetzeText(0, 13, "MUSTER");
  fremd.SetzeB(108, false);
  fremd.SetzeText(109, 50, "Geheim");
  Schreib("Lohnver.LOA", std::string(reinterpret_cast<const char*>(fremd.Daten()), 416));

  EinstellungenLaden();
  EXPECT_EQ(Zustand().DGKurzname, "MUSTER");
  EXPECT_EQ(Zustand().Kennwort, "Geheim");
  EXPECT_FALSE(Zustand().LogoDrucken);

  Zustand().DGKurzname = "FIRMA2";
  Zustand().Kennwort = "Neu";
  Zustand().LogoDrucken = true;
  EinstellungenSpeichern();

  auto b = Lies("Lohnver.LOA");
  ASSERT_EQ(b.size(), 416u);
  Satz erwartet = fremd;
  erwartet.SetzeText(0, 13, "FIRMA2");
  erwartet.SetzeB(108, true);
  erwartet.SetzeText(109, 50, "Neu");
  EXPECT_EQ(b, erwartet.Bytes());

  // Drops the values in memory, so what is checked next must come from the file.
  ZustandZuruecksetzen();
  EinstellungenLaden();
  EXPECT_EQ(Zustand().DGKurzname, "FIRMA2");
  EXPECT_EQ(Zustand().Kennwort, "Neu");
}

TEST_F(Einstellungen, KurzeDateiIstEinFehlerUndKeinStillerNeubeginn) {
  Schreib("Lohnver.LOA", std::string(100, '\0'));
  try {
    EinstellungenLaden();
    FAIL() << "kein Fehler";
  } catch (const IOFehler& f) {
    // The code is not the file's size: the start test gets the same one from a file of four bytes.
    EXPECT_EQ(f.Code(), 100);
    EXPECT_STREQ(f.what(), "I/O-Fehler 100");
  }
  EXPECT_EQ(Lies("Lohnver.LOA").size(), 100u);  // left for the user to look at
}

TEST_F(Einstellungen, FehlgeschlagenesSchreibenLaesstAlteDateiStehen) {
  EinstellungenLaden();
  auto vorher = Lies("Lohnver.LOA");
  // The temporary name is taken by a folder: the write must fail without harm.
  fs::create_directory("Lohnver.LOA.neu");
  // The inner folder keeps the name taken: an empty folder could be removed with a plain remove, a
  // filled one cannot.
  fs::create_directory("Lohnver.LOA.neu/x");
  Zustand().Kennwort = "anders";
  EXPECT_THROW(EinstellungenSpeichern(), IOFehler);
  EXPECT_EQ(Lies("Lohnver.LOA"), vorher);
}

TEST_F(Einstellungen, GlobDat) {
  GlobDatenAnlegen();
  auto b = Lies("GLOB.DAT");
  ASSERT_EQ(b.size(), 3252u);
  Real48Bytes r;
  std::copy_n(b.begin() + 3040, 6, r.begin());
  EXPECT_EQ(AusReal48(r), *Dezimal::AusText("13,7603"));
  EXPECT_TRUE(GlobDatenLesen());

  // An existing file is left alone, a damaged one is only "not readable".
  Schreib("GLOB.DAT", "kurz");
  // Called a second time with four bytes in place; the size stays 4, and reading answers false
  // instead of throwing.
  GlobDatenAnlegen();
  EXPECT_EQ(Lies("GLOB.DAT").size(), 4u);
  EXPECT_FALSE(GlobDatenLesen());
}

