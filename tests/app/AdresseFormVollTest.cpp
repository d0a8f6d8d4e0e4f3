// The employer data window's save on a disk that is full: the user is told the disk is full, the
// window keeps what was typed, nothing is changed, and the same save goes through once there is room.
#include "app/fenster/AdresseForm.h"
#include "app/fenster/DatOpenForm.h"
#include "app/zustand/DOpen.h"
#include "app/zustand/Zustand.h"
#include "platform/Attrappen.h"
#include "store/AdresseBearb.h"
#include "tests/hilfen/VollerDatentraeger.h"

using namespace tessra;

namespace {
class AdresseFormVoll : public test::VollerDatentraeger {
 protected:
  void SetUp() override {
    VollerDatentraeger::SetUp();
    Zustand() = Programmzustand{};
    d = std::make_unique<attrappe::TestDienste>();
    DienstgeberAnlegen("MUSTER");
  }
  void TearDown() override {
    d.reset();
    VollerDatentraeger::TearDown();
  }
  std::unique_ptr<attrappe::TestDienste> d;
};
}  // namespace

TEST_F(AdresseFormVoll, SpeichernNenntDenVollenDatentraeger) {
  // No room at all: the lock file cannot be written; room for the lock but not for the new
  // employer file: the employer file cannot be written.
  for (auto [frei, datei] : {std::pair<size_t, const char*>{0, "MUSTER.SAD"}, {4096, "MUSTER.ADR"}}) {
    const std::string vorher = Lesen("MUSTER.ADR");
    const size_t meldungen = d->dialoge.Meldungen().size();
    d->formulare.Erwarte("AdresseForm", [&, frei = frei](gui::Form& f) {
      auto& a = dynamic_cast<TAdresseForm&>(f);
      a.NameEdit->BenutzerSetztText("Muster GmbH");
      a.OrtEdit->BenutzerSetztText(frei == 0 ? "Wien" : "Graz");
      Begrenzen(frei);
      a.Button1->BenutzerKlick();
      Freigeben();
      EXPECT_EQ(a.ModalResult(), gui::mrNone);
      EXPECT_EQ(a.OrtEdit->Text(), frei == 0 ? "Wien" : "Graz");
      EXPECT_EQ(Lesen("MUSTER.ADR"), vorher);
      a.Button1->BenutzerKlick();  // stored now (the window stays: fields are missing)
      a.Button2->BenutzerKlick();
    });
    DienstgeberDatenBearbeiten(false);
    EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
    auto alle = d->dialoge.Meldungen();
    ASSERT_GT(alle.size(), meldungen);
    EXPECT_EQ(alle[meldungen], SchreibFehlerText(datei, Fehler()));
    EXPECT_EQ(AdressenLesen("MUSTER")->back().Text(AdressSatz::Ort), frei == 0 ? "Wien" : "Graz");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"MUSTER.ABR", "MUSTER.ADR", "MUSTER.PER"}));
  }
}
