/*
 * Checks the lock files that mark an employer's data as in use: who may create one, what it
 * contains and when it goes. A lock belongs to the object that set it and leaves with it, while a
 * file found in place is left alone. SperrenFreigeben is the exception, as it deletes an
 * employer's locks without owning them.
 */
#include "app/fach/Sperrdateien.h"

#include <stdexcept>

#include "tests/hilfen/Testordner.h"
#include "platform/Attrappen.h"

using namespace tessra;
using SperrTest = tessra::test::Datenordner;

TEST_F(SperrTest, SperreHaeltIhrenTextUndVerschwindetAufJedemWeg) {
  {
    // Setzen fills the optional only when the lock is set; the end of the block destroys it and
    // thereby deletes the file.
    std::optional<Sperre> s;
    ASSERT_EQ(Sperre::Setzen("MUSTER", "SAD", SperrTextKonto, s), SperrErgebnis::Gesetzt);
    // Windows-1252 bytes, no line end.
    EXPECT_EQ(Lesen("MUSTER.SAD"), std::string("Konto anlegen / \xB4\xE4ndern"));
  }
  EXPECT_FALSE(Da("MUSTER.SAD"));

  try {
    std::optional<Sperre> s;
    ASSERT_EQ(Sperre::Setzen("MUSTER", "SAB", SperrTextDaten, s), SperrErgebnis::Gesetzt);
    // Unwinding destroys s before the handler runs, so the file must be gone afterwards without
    // any call to release it.
    throw std::runtime_error("Fehler mitten in der Arbeit");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(Da("MUSTER.SAB"));
}

TEST_F(SperrTest, FremdeSperreWirdWederUeberschriebenNochEntfernt) {
  Schreiben("MUSTER.SAB", "fremd");
  std::optional<Sperre> s;
  EXPECT_EQ(Sperre::Setzen("MUSTER", "SAB", SperrTextDaten, s), SperrErgebnis::Vorhanden);
  EXPECT_FALSE(s.has_value());
  EXPECT_EQ(Lesen("MUSTER.SAB"), "fremd");

  // Two locks together: when the second is taken, the first is given back.
  Sperren beide;
  EXPECT_EQ(beide.Setzen("MUSTER", {"SPE", "SAB"}, SperrTextDaten), SperrErgebnis::Vorhanden);
  EXPECT_FALSE(Da("MUSTER.SPE"));
  EXPECT_EQ(Lesen("MUSTER.SAB"), "fremd");
  {
    attrappe::TestDienste d;
    EXPECT_FALSE(beide.SetzenOderMelden("MUSTER", {"SPE", "SAB"}, SperrTextDaten));
    EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{MandantGesperrtMeldung()});
    // The same object can be used again after failed attempts. It now holds two files, which
    // outlive this block and go with Freigeben.
    EXPECT_TRUE(beide.SetzenOderMelden("ANDERER", {"SPE", "SAB"}, SperrTextDaten));
    EXPECT_TRUE(Da("ANDERER.SPE") && Da("ANDERER.SAB"));
  }
  beide.Freigeben();
  EXPECT_FALSE(Da("ANDERER.SPE") || Da("ANDERER.SAB"));
}

TEST_F(SperrTest, NameUndMeldung) {
  EXPECT_EQ(SperrdateiName("MUSTER", "SDP").string(), "MUSTER.SDP");
  // With its suffix this name would have 16 characters; the first 13 stay, up to and including the
  // dot.
  EXPECT_EQ(SperrdateiName("ABCDEFGHIJKL", "SDP").string(), "ABCDEFGHIJKL.");
  // Searching backwards from position 0 can match only at the start, so 0 means the message begins
  // with this text.
  EXPECT_EQ(MandantGesperrtMeldung().rfind("Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder "
                                           "Prozess bearbeitet.", 0),
            0u);
  EXPECT_NE(MandantGesperrtMeldung().find("Hauptmenü: \"Extras / Datenverbindung freigeben\""), std::string::npos);
}

TEST_F(SperrTest, FreigebenEntferntAuchDenProtokollMarker) {
  // The last two names each match in one half only: another employer's lock, and this employer's
  // data file.
  for (auto n : {"MUSTER.SAB", "MUSTER.SAD", "MUSTER.SDP", "MUSTER.SKO", "ANDERER.SAB", "MUSTER.PER"}) Schreiben(n, "x");
  EXPECT_TRUE(SperrenFreigeben("MUSTER").empty());
  for (auto n : {"MUSTER.SAB", "MUSTER.SAD", "MUSTER.SDP", "MUSTER.SKO"}) EXPECT_FALSE(Da(n)) << n;
  EXPECT_TRUE(Da("ANDERER.SAB"));
  EXPECT_TRUE(Da("MUSTER.PER"));
  // A lock that cannot be deleted is named.
  std::filesystem::create_directories("MUSTER.SPE/voll");
  // A folder with content under the lock's name cannot be deleted like a file, which forces the
  // failure. The result lists what stayed, so an empty list means success.
  EXPECT_EQ(SperrenFreigeben("MUSTER"), std::vector<std::string>{"MUSTER.SPE"});
}
