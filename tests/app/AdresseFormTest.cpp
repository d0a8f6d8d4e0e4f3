// The employer data window driven as a user would.
#include "app/zustand/Befehle.h"
#include "app/fenster/AdresseForm.h"

#include "app/fach/DSGVO.h"
#include "app/fenster/DatOpenForm.h"
#include "app/zustand/DOpen.h"
#include "app/zustand/Zustand.h"
#include "platform/Attrappen.h"
#include "tests/hilfen/Testordner.h"

using namespace tessra;

namespace {
// Each test follows the same path: it queues a handler for the window and the messages it expects
// in `d`, then calls DienstgeberDatenBearbeiten, which opens the window and lets the handler act
// as the user. AllesAbgearbeitet afterwards shows whether everything queued was used, since a
// handler that never ran would otherwise leave its checks unnoticed. What was saved is then read
// back from the file and from Zustand().
class AdresseFormTest : public test::Datenordner {
 protected:
  void SetUp() override {
    // The folder must exist before the employer is created in it, and `d` before that too, because
    // creating the employer shows a message, which `d` records.
    Datenordner::SetUp();
    d = std::make_unique<attrappe::TestDienste>();
    DienstgeberAnlegen("MUSTER");
    // A stale name that no test expects, so a later check of DGName proves that the call under
    // test replaced it.
    Zustand().DGName = "Vorige Firma";
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the services go while the data folder is still
    // there.
    d.reset();
    Datenordner::TearDown();
  }
  std::unique_ptr<attrappe::TestDienste> d;

  // Fills every field the save insists on and leaves PlzEdit at its proposed "0", which the save
  // accepts; tests that care about the postcode set it themselves. Some controls hold something
  // other than their name says: Fax1Edit ends up in DGSteuerNr, Fax2Edit in DGVersTraegerName,
  // NotizEdit in DGFinanzamtNr2 and BankKontoEdit in DGUebermittlerStNr. The seven digits in
  // Fax1Edit and the two in NotizEdit are the lengths that raise no warning.
  static void Ausfuellen(TAdresseForm& a) {
    a.AnredeComboBox->BenutzerWaehlt("Firma");
    a.NameEdit->BenutzerSetztText("Muster GmbH");
    a.StrasseEdit->BenutzerSetztText("Ring 1");
    a.LandEdit->BenutzerSetztText("A");
    a.OrtEdit->BenutzerSetztText("Wien");
    a.Telefon1Edit->BenutzerSetztText("01 234");
    a.Telefon2Edit->BenutzerSetztText("office@muster.at");
    a.Telefon3Edit->BenutzerSetztText("123456");
    a.Fax1Edit->BenutzerSetztText("1234567");
    a.Fax2Edit->BenutzerSetztText("ÖGK");
    a.VersTraegerCodeEdit->BenutzerSetztText("19");
    a.BankEdit->BenutzerSetztText("DVR1");
    a.BlzEdit->BenutzerSetztText("90001");
    a.BankKontoEdit->BenutzerSetztText("071234567");
    a.NotizEdit->BenutzerSetztText("07");
  }
};
}  // namespace

TEST_F(AdresseFormTest, ErsterAufrufUndUnvollstaendigesSpeichern) {
  d->formulare.Erwarte("AdresseForm", [](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    EXPECT_EQ(a.Caption(), "Dienstgeber-Daten bearbeiten");
    // With nothing entered yet, the window proposes the employer's file stem as the name.
    EXPECT_EQ(a.NameEdit->Text(), "MUSTER");
    EXPECT_EQ(a.StrasseEdit->Text(), "");
    EXPECT_EQ(a.PlzEdit->Text(), "0");
    EXPECT_EQ(a.AnredeComboBox->Items(),
              (std::vector<std::string>{"Frau", "Herr", "Dr.", "Mag.", "DI.", "Ing.", "Firma"}));
    a.LandEdit->BenutzerFokus();
    EXPECT_EQ(a.StatusBar1->SimpleText(), "Hinweis: Landeskennung für Lohnzettel FA - (KFZ-Kennzeichen)");
    a.OrtEdit->BenutzerFokus();
    // A field without a hint sets the status bar to a single blank, not to an empty text.
    EXPECT_EQ(a.StatusBar1->SimpleText(), " ");
    // The postcode field keeps only the digits, and an emptied field falls back to "0", so its
    // text can still be read as a number.
    a.PlzEdit->BenutzerSetztText("A-1010");
    EXPECT_EQ(a.PlzEdit->Text(), "1010");
    a.PlzEdit->BenutzerSetztText("");
    EXPECT_EQ(a.PlzEdit->Text(), "0");
    a.PlzEdit->BenutzerSetztText("1010");
    // Three digits where two are required. The warning does not block the save: "123" is found in
    // the record below.
    a.NotizEdit->BenutzerTippt("123");
    a.Fax1Edit->BenutzerFokus();   // leaving NotizEdit warns
    a.BankEdit->BenutzerFokus();   // leaving Fax1Edit (empty) warns too
    a.Button1->BenutzerKlick();    // incomplete: stored, told, stays open
    EXPECT_EQ(a.ModalResult(), gui::mrNone);
    a.Button2->BenutzerKlick();
  });
  // Queued in the order the handler provokes them: leaving NotizEdit, leaving Fax1Edit, then the
  // click on Button1.
  d->dialoge.ErwarteMeldung("Achtung: Die Finanzamt Nr. muss 2-stellig sein!");
  d->dialoge.ErwarteMeldung("Achtung: Die Steuernummer muss 7-stellig sein. Ohne die zweistellige Finanzamt Nr.!");
  d->dialoge.ErwarteMeldung("Füllen Sie bitte alle Felder korrekt aus, sonst kommt es zu Problemen bei der "
                            "elektronischen Übermittlung!");
  d->dialoge.MeldungenStreng = true;
  // With true the edit is entered in the employer's DSGVO log, checked below; with false, as in
  // the next test, no MUSTER.DSP appears.
  DienstgeberDatenBearbeiten(true);
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();

  auto saetze = AdressenLesen("MUSTER");
  ASSERT_EQ(saetze->size(), 2u);  // the blank record 0, then record 1
  EXPECT_EQ(Groesse("MUSTER.ADR"), 8272u);
  EXPECT_EQ((*saetze)[1].NummerWert(), 1);
  EXPECT_EQ((*saetze)[1].Text(AdressSatz::Notiz), "123");
  EXPECT_EQ((*saetze)[1].PlzWert(), 1010);
  // The state follows the stored record even though the window was left through Button2 after an
  // incomplete save.
  EXPECT_EQ(Zustand().DGName, "MUSTER");
  EXPECT_EQ(Zustand().DGPLZ, "1010");
  EXPECT_EQ(DSGVOLesen("MUSTER")->back().Vorgang(), "Dienstgeberdaten bearbeiten ");
  // The lock file of the save must be gone, or the next save would be refused as in
  // GesperrtBleibtDasFensterMitDerEingabeOffen.
  EXPECT_FALSE(Da("MUSTER.SAD"));
}

TEST_F(AdresseFormTest, VollstaendigSpeichernSchliesstUndErsetzt) {
  // The first round stores "Wien", the second "Graz". The second must find the first one's data in
  // the window and overwrite record 1, so the file still has two records and not three.
  for (int runde = 0; runde < 2; ++runde) {
    d->formulare.Erwarte("AdresseForm", [runde](gui::Form& f) {
      auto& a = dynamic_cast<TAdresseForm&>(f);
      if (runde == 1) { EXPECT_EQ(a.NameEdit->Text(), "Muster GmbH"); }
      Ausfuellen(a);
      if (runde == 1) a.OrtEdit->BenutzerSetztText("Graz");
      a.PlzEdit->BenutzerSetztText("1010");
      a.Button1->BenutzerKlick();
      EXPECT_EQ(a.ModalResult(), gui::mrOk);
    });
    DienstgeberDatenBearbeiten(false);
    EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
  }
  // The list runs from SetUp through both rounds, so a count of one means that neither complete
  // save said anything.
  EXPECT_EQ(d->dialoge.Meldungen().size(), 1u);  // only the creation's
  auto saetze = AdressenLesen("MUSTER");
  ASSERT_EQ(saetze->size(), 2u);
  EXPECT_EQ((*saetze)[1].Text(AdressSatz::Ort), "Graz");
  const auto& z = Zustand();
  EXPECT_EQ(z.DGAnrede, "Firma");
  EXPECT_EQ(z.DGName, "Muster GmbH");
  EXPECT_EQ(z.DGOrt, "Graz");
  EXPECT_EQ(z.DGSteuerNr, "1234567");
  EXPECT_EQ(z.DGVersTraegerName, "ÖGK");
  EXPECT_EQ(z.DGVersTraegerCode, "19");
  EXPECT_EQ(z.DGFinanzamtNr2, "07");
  EXPECT_EQ(z.DGUebermittlerStNr, "071234567");
  EXPECT_FALSE(Da("MUSTER.DSP"));  // this entry point writes none
}

TEST_F(AdresseFormTest, GesperrtBleibtDasFensterMitDerEingabeOffen) {
  // The lock file's presence is enough to make the save treat the employer as in use by someone
  // else.
  Schreiben("MUSTER.SAD", "fremd");
  const std::string vorher = Lesen("MUSTER.ADR");
  d->formulare.Erwarte("AdresseForm", [this](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    Ausfuellen(a);
    a.Button1->BenutzerKlick();
    EXPECT_EQ(a.ModalResult(), gui::mrNone);
    EXPECT_EQ(a.NameEdit->Text(), "Muster GmbH");
    // The other user is done: the same input now goes in.
    std::filesystem::remove("MUSTER.SAD");
    a.Button1->BenutzerKlick();
    EXPECT_EQ(a.ModalResult(), gui::mrOk);
  });
  d->dialoge.ErwarteMeldung("Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder Prozess "
                            "bearbeitet.");
  d->dialoge.MeldungenStreng = true;
  DienstgeberDatenBearbeiten(false);
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
  // The refused click and the successful one happen in the same window, so changed content shows
  // that the second click really wrote.
  EXPECT_NE(Lesen("MUSTER.ADR"), vorher);
  EXPECT_EQ(Zustand().DGName, "Muster GmbH");
}

TEST_F(AdresseFormTest, KnoepfeStartenHilfeProgrammeUndSeiten) {
  // Maps the program name to a path; the first shell call below must go to this path, with the
  // employer's stem as its only argument.
  Schreiben("Programme.cfg", "Quendal.exe=/opt/standorte/quendal\n");
  std::vector<std::string> hilfe;
  // HilfeDateiName is global state, so it is noted at the moment of the call, together with title
  // and position, as "title@x,y:file".
  Befehlstabelle().HilfeAnzeigen = [&](const std::string& titel, int x, int y) {
    hilfe.push_back(titel + "@" + std::to_string(x) + "," + std::to_string(y) + ":" + Zustand().HilfeDateiName);
    return true;
  };
  d->formulare.Erwarte("AdresseForm", [](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    a.Button3->BenutzerKlick();
    a.SpeedButton3->BenutzerKlick();
    a.SpeedButton1->BenutzerKlick();
    a.Label7->BenutzerKlick();
    a.SpeedButton2->BenutzerKlick();
  });
  DienstgeberDatenBearbeiten(false);
  // The callback refers to the local `hilfe` and must not outlive it. It is removed before the
  // ASSERT below, which could leave the test early.
  Befehlstabelle().HilfeAnzeigen = nullptr;
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
  EXPECT_EQ(hilfe, std::vector<std::string>{"INFO: Versicherungsträger@5,5:VersicherungsTraeger.txt"});
  const auto& aufrufe = d->shell.Aufrufe;
  ASSERT_EQ(aufrufe.size(), 3u);
  EXPECT_EQ(aufrufe[0].ziel, "/opt/standorte/quendal");
  EXPECT_EQ(aufrufe[0].argumente, std::vector<std::string>{"MUSTER"});
  EXPECT_EQ(aufrufe[1].ziel, "Tessra_Handbuch.pdf");
  // Only the scheme is compared, so the page's address can change without touching this test.
  EXPECT_EQ(aufrufe[2].ziel.rfind("https://", 0), 0u);
}

TEST_F(AdresseFormTest, ZuGrossePostleitzahlWirdNichtGespeichert) {
  const std::string vorher = Lesen("MUSTER.ADR");
  d->formulare.Erwarte("AdresseForm", [](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    Ausfuellen(a);
    a.PlzEdit->BenutzerFokus();
    // Typing then replaces the proposed "0", which would otherwise take one of the nine places.
    a.PlzEdit->SelectAll();
    a.PlzEdit->BenutzerTippt("1234567890123");  // the field takes nine digits
    EXPECT_EQ(a.PlzEdit->Text(), "123456789");
    // SetText gets past the limit on typing. Nine digits stay below 2147483647, the largest 32-bit
    // integer; these eleven do not, so the save itself has to refuse them.
    a.PlzEdit->SetText("99999999999");          // more than the record's number holds
    a.Button1->BenutzerKlick();
    EXPECT_EQ(a.ModalResult(), gui::mrNone);
    a.Button2->BenutzerKlick();
  });
  d->dialoge.ErwarteMeldung("'99999999999' ist kein gültiger Integerwert");
  d->dialoge.MeldungenStreng = true;
  DienstgeberDatenBearbeiten(false);
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
  EXPECT_EQ(Lesen("MUSTER.ADR"), vorher);
}

TEST_F(AdresseFormTest, PostleitzahlPerTabstoppEingetipptErsetztDieNull) {
  d->formulare.Erwarte("AdresseForm", [](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    Ausfuellen(a);
    // The user goes from the country code on by Tab and types the postcode over the proposed "0".
    a.LandEdit->BenutzerFokus();
    // Checks the tab order and the selection on arrival together: PlzEdit must follow LandEdit,
    // and the typed digits must replace the "0" instead of giving "01060" or "10600".
    a.BenutzerTab();
    // A failed ASSERT leaves only this handler; the checks after the window's call still run.
    ASSERT_TRUE(a.PlzEdit->Focused());
    a.PlzEdit->BenutzerTippt("1060");
    EXPECT_EQ(a.PlzEdit->Text(), "1060");
    a.Button1->BenutzerKlick();
    EXPECT_EQ(a.ModalResult(), gui::mrOk);
  });
  DienstgeberDatenBearbeiten(false);
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
  auto saetze = AdressenLesen("MUSTER");
  ASSERT_EQ(saetze->size(), 2u);
  EXPECT_EQ((*saetze)[1].PlzWert(), 1060);
  EXPECT_EQ(Zustand().DGPLZ, "1060");
}

TEST_F(AdresseFormTest, NichtsLiegtUeberEinemBedienelement) {
  // A control created later lies on top; over a button or field it would take the user's clicks.
  auto form = gui::Erzeuge<TAdresseForm>();
  const auto& teile = form->Components();
  auto bedienbar = [](gui::Komponente* k) {
    return dynamic_cast<gui::Button*>(k) || dynamic_cast<gui::SpeedButton*>(k) || dynamic_cast<gui::Edit*>(k) ||
           dynamic_cast<gui::ComboBox*>(k);
  };
  for (size_t i = 0; i < teile.size(); ++i) {
    auto* unten = dynamic_cast<gui::Control*>(teile[i].get());
    if (!unten || !bedienbar(unten)) continue;
    // Components come in creation order, so only those after `i` can lie above it. Any kind of
    // control counts as the upper one, including a label.
    for (size_t j = i + 1; j < teile.size(); ++j) {
      auto* oben = dynamic_cast<gui::Control*>(teile[j].get());
      // Positions are relative to the parent, so only controls with the same parent can be
      // compared; hidden ones and the status bar are left out.
      if (!oben || !oben->Visible() || oben->Parent() != unten->Parent() || dynamic_cast<gui::StatusBar*>(oben))
        continue;
      // The comparisons are strict, so controls that merely touch do not overlap: with Left 10 and
      // Width 50 below, one starting at 60 is allowed, one at 59 is not.
      bool ueberlappt = oben->Left() < unten->Left() + unten->Width() && unten->Left() < oben->Left() + oben->Width() &&
                        oben->Top() < unten->Top() + unten->Height() && unten->Top() < oben->Top() + oben->Height();
      EXPECT_FALSE(ueberlappt) << oben->Name() << " covers " << unten->Name();
    }
  }
}

// A character the employer record cannot hold (Windows-1252 has no place for it) is refused with
// one message naming the field by its label and the character; nothing is saved, the window
// stays open and the field keeps the text, with the focus, for correction.
TEST_F(AdresseFormTest, EinZeichenDasDerSatzNichtHaeltWirdAbgelehnt) {
  const std::string vorher = Lesen("MUSTER.ADR");
  d->formulare.Erwarte("AdresseForm", [](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    Ausfuellen(a);
    a.PlzEdit->BenutzerSetztText("1010");
    // Windows-1252 has "ó" but neither "Ł" nor "ź"; the message names just the first that does not
    // fit.
    a.OrtEdit->BenutzerSetztText("Łódź");
    // The focus is moved away first, so finding it in OrtEdit afterwards proves that the refused
    // save put it there.
    a.NameEdit->BenutzerFokus();
    a.Button1->BenutzerKlick();
    EXPECT_EQ(a.ModalResult(), gui::mrNone);
    EXPECT_EQ(a.OrtEdit->Text(), "Łódź");
    EXPECT_TRUE(a.OrtEdit->Focused());
    a.Button2->BenutzerKlick();
  });
  d->dialoge.ErwarteMeldung("Das Zeichen \"Ł\" im Feld Ort kann nicht gespeichert werden.");
  d->dialoge.MeldungenStreng = true;
  DienstgeberDatenBearbeiten(false);
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
  EXPECT_EQ(Lesen("MUSTER.ADR"), vorher);
  EXPECT_FALSE(Da("MUSTER.SAD"));
}

// No text longer than its place in the employer record (80 characters) is cut: typed, the window
// takes no more; put there otherwise (pasted), saving refuses it with its length, nothing saved.
TEST_F(AdresseFormTest, EinZuLangerTextWirdNichtAbgeschnitten) {
  const std::string vorher = Lesen("MUSTER.ADR");
  const std::string lang(85, 'n');
  d->formulare.Erwarte("AdresseForm", [&](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    Ausfuellen(a);
    a.PlzEdit->BenutzerSetztText("1010");
    for (gui::Edit* e : {a.NameEdit, a.StrasseEdit, a.OrtEdit, a.Telefon2Edit, a.Fax2Edit}) {
      // Typing adds to what is there, so the field is emptied first; of the 85 characters exactly
      // 80 must then arrive.
      e->BenutzerSetztText("");
      e->BenutzerTippt(lang);
      EXPECT_EQ(e->Text(), std::string(80, 'n')) << e->Name();
    }
    // Setting the text this way is not held to the typing limit, so all 85 characters reach the
    // save. The other fields keep their 80, which fit, so the message is about Strasse alone.
    a.StrasseEdit->BenutzerSetztText(lang);
    a.Button1->BenutzerKlick();
    EXPECT_EQ(a.ModalResult(), gui::mrNone);
    EXPECT_EQ(a.StrasseEdit->Text(), lang);
    EXPECT_TRUE(a.StrasseEdit->Focused());
    a.Button2->BenutzerKlick();
  });
  d->dialoge.ErwarteMeldung(
      "Der Text im Feld Strasse hat 85 Zeichen, gespeichert werden können höchstens 80. Bitte kürzen Sie ihn.");
  d->dialoge.MeldungenStreng = true;
  DienstgeberDatenBearbeiten(false);
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
  EXPECT_EQ(Lesen("MUSTER.ADR"), vorher);
}
