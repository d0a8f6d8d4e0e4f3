// What the program state loads and keeps: the employer heading of the current
// employer and the start date.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/zustand/Zustand.h"
#include "platform/Attrappen.h"
#include "store/AdresseBearb.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/hilfen/Testordner.h"

using namespace tessra;
using AdresseTest = tessra::test::Datenordner;
using tessra::test::Satz1;

TEST_F(AdresseTest, KopfzeilenAusSatzEins) {
  Schreiben("MUSTER.ADR", "");
  AdresseNeu("MUSTER", Satz1());
  Zustand().DGKurzname = "MUSTER";
  EXPECT_TRUE(DienstgeberDatenLaden());
  const auto& z = Zustand();
  EXPECT_EQ(z.DGName, "Muster GmbH");
  EXPECT_EQ(z.DGPLZ, "1010");
  EXPECT_EQ(z.DGDVRNr, "DVR123");
  EXPECT_EQ(z.DGDVRNr2, "DVR123");
  EXPECT_EQ(z.DGGemeindeKz2, "90001");
  EXPECT_EQ(z.DGFinanzamtNr2, "07");
  EXPECT_EQ(z.DGUebermittlerStNr, "123456789");
  EXPECT_EQ(z.DGVersTraegerName, "ÖGK Wien");

  // Missing file: emptied, never the previous employer's values, and said so.
  Zustand().DGKurzname = "FEHLT";
  attrappe::TestDienste d;
  EXPECT_FALSE(DienstgeberDatenLaden());
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"Dienstgeber-Daten nicht verfügbar!"});
  EXPECT_EQ(z.DGName, "");
  EXPECT_EQ(z.DGDVRNr2, "");
  EXPECT_EQ(z.DGPLZ, "0");
}

TEST_F(AdresseTest, KurznameMitUmlautenFindetSeineDatei) {
  // Eight characters, but more than 13 bytes with ".ADR": the name is cut by characters, never inside one.
  const std::string stamm = "Größe_AG";
  AdressSatz leer;
  Schreiben(stamm + ".ADR", std::string(reinterpret_cast<const char*>(leer.Daten()), 4136));
  EXPECT_EQ(AdresseNeu(stamm, Satz1()), AdressErgebnis::Gespeichert);
  EXPECT_EQ(Groesse(stamm + ".ADR"), 8272u);
  EXPECT_TRUE(AdresseVorhanden(stamm, 1));
  Zustand().DGKurzname = stamm;
  attrappe::TestDienste d;
  EXPECT_TRUE(DienstgeberDatenLaden());
  EXPECT_EQ(Zustand().DGName, "Muster GmbH");
  EXPECT_TRUE(d.dialoge.Meldungen().empty());
  size_t dateien = 0;
  for (auto& e : std::filesystem::directory_iterator(".")) {
    (void)e;
    ++dateien;
  }
  EXPECT_EQ(dateien, 1u);  // no stray file under a broken name
}

TEST(Datumstexte, Startdatum) {
  Zustand().StartDatumTTMMJJJJ = "";
  EXPECT_EQ(HeuteDatumTTMMJJJJ(), "");
  Zustand().StartDatumTTMMJJJJ = "06032023";  // started the day before
  EXPECT_EQ(HeuteDatumTTMMJJJJ(), "06032023");
  Zustand().StartDatumTTMMJJJJ = "";
}
