// The small windows other windows open: help text, calendar, documents, print progress and the
// training videos, driven as the user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/zustand/Zustand.h"
#include "platform/Uhr.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"
#include "ui/fenster/BuchgBelegForm.h"
#include "ui/fenster/HilfeForm.h"
#include "ui/fenster/KalenderForm.h"
#include "ui/fenster/VideosForm.h"
#include "ui/fenster/sendenAnDruckerForm.h"

using namespace tessra;
namespace fs = std::filesystem;
using A = attrappe::ShellAufruf::Art;

namespace {

// A test clock set with SetzeTestUhr is not tied to the fixture object, so it is cleared after
// every test here. Otherwise the fixed date of the calendar test would still hold in whichever
// test runs next.
class Hilfsfenster : public test::Arbeitsordner {
 protected:
  void TearDown() override {
    SetzeTestUhr(std::nullopt);
    Arbeitsordner::TearDown();
  }
};

// Keeps the targets in call order and drops the kind of call and its arguments. Tests that must
// tell opening from starting compare the Aufrufe themselves.
std::vector<std::string> Ziele(const attrappe::ProtokollShell& shell) {
  std::vector<std::string> r;
  for (const auto& a : shell.Aufrufe) r.push_back(a.ziel);
  return r;
}

}  // namespace

TEST(HilfeZeilen, ZeilenendenUndLetzteZeile) {
  struct Fall {
    std::string bytes;
    std::vector<std::string> zeilen;
  };
  // Input is raw Windows-1252, expected lines are UTF-8: byte D6 becomes "Ö". CR LF counts as one
  // line end, so in "a\r\n\r\nb\rc\nd" the second pair yields the one empty line, and the lone CR
  // and LF then split b, c and d. A closing line end adds no empty line, and empty input gives no
  // lines at all. A hex escape takes in all hex digits after it, so a letter from a to f must not
  // follow one directly.
  const std::vector<Fall> faelle = {
      {"01 Wien\r\n02 N\xD6\r\n", {"01 Wien", "02 NÖ"}},
      // The last line without a line end is shown too.
      {"01 Wien\r\n02 N\xD6", {"01 Wien", "02 NÖ"}},
      // Empty lines stay, a bare CR or LF ends a line as well.
      {"a\r\n\r\nb\rc\nd", {"a", "", "b", "c", "d"}},
      {"", {}},
      {"\xC4rzte\r\n", {"Ärzte"}},  // Windows-1252
  };
  for (const auto& f : faelle) EXPECT_EQ(HilfeZeilen(f.bytes), f.zeilen) << f.bytes;
}

TEST_F(Hilfsfenster, HilfeZeigtDateiUndDruckt) {
  test::Dialogskript d;
  // File and name must be in place before the form is created: the list is checked straight after
  // creation, without a Show.
  Schreib("Lohnarten.txt", "100 Gehalt\r\n200 Sonderzahlung");
  Zustand().HilfeDateiName = "Lohnarten.txt";
  auto f = gui::Erzeuge<THilfeForm>();
  EXPECT_EQ(f->Caption(), "Hilfe");
  EXPECT_EQ(f->HilfeListBox->Items(), (std::vector<std::string>{"100 Gehalt", "200 Sonderzahlung"}));
  EXPECT_EQ(f->HilfeListBox->Font().Name, "Lucida Console");

  // Print dialog cancelled: nothing printed.
  d.dienste.drucker.Abbrechen = true;
  // Shown first so that the check for invisibility at the end proves that SpeedButton2 closed the
  // window.
  f->Show();
  f->SpeedButton1->BenutzerKlick();
  EXPECT_TRUE(d.dienste.drucker.Auftraege.empty());
  d.dienste.drucker.Abbrechen = false;
  f->SpeedButton1->BenutzerKlick();
  // ASSERT rather than EXPECT, because the next line indexes the first print job.
  ASSERT_EQ(d.dienste.drucker.Auftraege.size(), 1u);
  const auto& seite = d.dienste.drucker.Auftraege[0].seiten.at(0);
  ASSERT_EQ(seite.texte.size(), 2u);
  EXPECT_EQ(seite.texte[1].text, "200 Sonderzahlung");
  EXPECT_EQ(seite.texte[1].schrift.Punkte, 8);
  EXPECT_GT(seite.texte[1].y, seite.texte[0].y);
  f->SpeedButton2->BenutzerKlick();
  EXPECT_FALSE(f->Visible());
  EXPECT_TRUE(d.texte().empty());
}

// The message and the empty list are already there after creation; the window need not be shown.
TEST_F(Hilfsfenster, HilfeOhneDateiSagtEs) {
  test::Dialogskript d;
  Zustand().HilfeDateiName = "Fehlt.txt";
  auto f = gui::Erzeuge<THilfeForm>();
  EXPECT_EQ(f->HilfeListBox->Count(), 0);
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Die Hilfe-Datei \"Fehlt.txt\" wurde nicht gefunden."});
}

TEST_F(Hilfsfenster, KalenderMonatsschritte) {
  struct Fall {
    Zeitpunkt heute;
    bool vor;
    Zeitpunkt danach;
  };
  // A step lands on the first of the neighbouring month and does not keep the day, so 31 January
  // leads to 1 February instead of a 31st that does not exist. Stepping from December forward or
  // January back also changes the year: 14.12.2023 gives 1.1.2024.
  const std::vector<Fall> faelle = {
      {{2023, 1, 31}, true, {2023, 2, 1}},
      {{2023, 12, 14}, true, {2024, 1, 1}},
      {{2023, 1, 31}, false, {2022, 12, 1}},
      {{2023, 3, 31}, false, {2023, 2, 1}},
  };
  test::Dialogskript d;
  for (const auto& f : faelle) {
    // The clock has to be set before the form is created, as the form takes its starting month and
    // year from it.
    SetzeTestUhr(f.heute);
    auto k = gui::Erzeuge<TKalenderForm>();
    EXPECT_EQ(k->Monat->Caption(), std::to_string(f.heute.monat));
    EXPECT_EQ(k->Jahr->Caption(), std::to_string(f.heute.jahr));
    k->Show();
    (f.vor ? k->Button2 : k->Button1)->BenutzerKlick();
    EXPECT_EQ(k->Calendar1->Date(), f.danach);
    EXPECT_EQ(k->Monat->Caption() + "/" + k->Jahr->Caption(),
              std::to_string(f.danach.monat) + "/" + std::to_string(f.danach.jahr));
  }
  SetzeTestUhr(Zeitpunkt{2023, 6, 15});
  auto k = gui::Erzeuge<TKalenderForm>();
  k->Show();
  // Picking a date in the calendar itself must update both labels too, not just the two step
  // buttons.
  k->Calendar1->BenutzerSetztDatum({2021, 11, 3});
  EXPECT_EQ(k->Monat->Caption() + "/" + k->Jahr->Caption(), "11/2021");
  EXPECT_EQ(k->Calendar1->FirstDayOfWeek(), 6);  // weeks start on Sunday
  EXPECT_TRUE(k->StayOnTop());
  EXPECT_EQ(k->Button1->Hint(), "1 Monat zurück");
  EXPECT_EQ(k->Button2->Hint(), "1 Monat nach vor");
}

class Dokumente : public Hilfsfenster {
 protected:
  // The folder name ends in the short name set in the line before; the two must agree for the form
  // to list the files the tests write there.
  void SetUp() override {
    Hilfsfenster::SetUp();
    Zustand().DGKurzname = "DEMO";
    fs::create_directory("Tessra-DOKUMENTE_DEMO");
  }
  // Files meant to be in the list must be written before this call; later ones appear after a
  // refresh with SpeedButton3. The caller owns the form, which closes with the returned pointer.
  std::unique_ptr<TBuchgBelegForm> Oeffnen() {
    auto f = gui::Erzeuge<TBuchgBelegForm>();
    f->Show();
    return f;
  }
};

TEST_F(Dokumente, NummerOeffnetNachBevorzugtemTyp) {
  Schreib("Tessra-DOKUMENTE_DEMO/17.jpg", "");
  Schreib("Tessra-DOKUMENTE_DEMO/17.pdf", "");
  Schreib("Tessra-DOKUMENTE_DEMO/8.GIF", "");  // names are compared without regard to case
  test::Dialogskript d;
  auto f = Oeffnen();
  EXPECT_EQ(f->PfadEdit->Text(), (fs::current_path() / "Tessra-DOKUMENTE_DEMO").string());
  EXPECT_EQ(f->DateiTypCombobox->Text(), "GIF");
  EXPECT_EQ(f->DateiTypCombobox->Count(), 13);
  EXPECT_EQ(f->FileListBox1->Items(), (std::vector<std::string>{"17.jpg", "17.pdf", "8.GIF"}));

  // GIF is preferred at first, but there is no 17.gif, so the fixed list of types decides and
  // finds the jpg ahead of the pdf. With PDF chosen the pdf wins, and number 8 still falls back to
  // its GIF.
  f->BuchungNrEdit->SetText("17");
  f->AnzeigenButton->BenutzerKlick();
  f->DateiTypCombobox->BenutzerWaehlt("PDF");
  f->AnzeigenButton->BenutzerKlick();
  f->BuchungNrEdit->SetText("8");
  f->AnzeigenButton->BenutzerKlick();
  // No file has this number: the fourth click opens nothing and gives the one message checked
  // below.
  f->BuchungNrEdit->SetText("9");
  f->AnzeigenButton->BenutzerKlick();
  EXPECT_EQ(Ziele(d.dienste.shell), (std::vector<std::string>{"Tessra-DOKUMENTE_DEMO/17.jpg",
                                                               "Tessra-DOKUMENTE_DEMO/17.pdf",
                                                               "Tessra-DOKUMENTE_DEMO/8.GIF"}));
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Kein Dokument mit dieser Personalnummer verfügbar!"});
}

TEST_F(Dokumente, NurZiffernUndNurDateienDesOrdners) {
  // Lies one level above the document folder, exactly where "../geheim" would lead.
  Schreib("geheim.pdf", "");
  Schreib("Tessra-DOKUMENTE_DEMO/1.pdf", "");
  test::Dialogskript d;
  auto f = Oeffnen();
  f->BuchungNrEdit->SetText("");
  // Typed keys are filtered one by one: of "../1x2" the digits 1 and 2 remain.
  f->BuchungNrEdit->BenutzerTippt("../1x2");
  EXPECT_EQ(f->BuchungNrEdit->Text(), "12");
  // A name pasted past the key filter, or a typed type leading out of the folder, opens nothing.
  f->BuchungNrEdit->BenutzerSetztText("../geheim");
  f->AnzeigenButton->BenutzerKlick();
  f->BuchungNrEdit->SetText("1");
  // Put after "1." this would give "1.pdf/../../geheim.pdf", which by its text points to the file
  // above the folder.
  f->DateiTypCombobox->BenutzerSetztText("pdf/../../geheim.pdf");
  EXPECT_TRUE(f->oeffneBeleg("1"));  // the preferred type finds nothing, the fixed list does
  EXPECT_EQ(Ziele(d.dienste.shell), std::vector<std::string>{"Tessra-DOKUMENTE_DEMO/1.pdf"});
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Geben Sie bitte als Personalnummer nur Ziffern ein!"});
}

TEST_F(Dokumente, ListeUndWerkzeuge) {
  Schreib("Tessra-DOKUMENTE_DEMO/Vertrag 3.doc", "");
  test::Dialogskript d;
  auto f = Oeffnen();
  // Nothing is selected yet, so this click yields the message and no shell call.
  f->OeffnenButton->BenutzerKlick();
  f->FileListBox1->BenutzerWaehlt(0);
  f->FileListBox1->BenutzerDoppelklick();
  // Written after the window opened, so it counts in the list after the refresh button is clicked.
  Schreib("Tessra-DOKUMENTE_DEMO/4.png", "");
  f->SpeedButton3->BenutzerKlick();
  EXPECT_EQ(f->FileListBox1->Count(), 2);
  f->SpeedButton1->BenutzerKlick();
  f->Image1->BenutzerKlick();
  f->SpeedButton2->BenutzerKlick();
  using S = attrappe::ShellAufruf;
  const std::string ordner = f->PfadEdit->Text();
  // Documents are opened by relative path, the folder by the full path shown in PfadEdit.
  // SpeedButton1 and Image1 both open the folder, hence the two equal entries.
  EXPECT_EQ(d.dienste.shell.Aufrufe, (std::vector<S>{{A::Oeffnen, "Tessra-DOKUMENTE_DEMO/Vertrag 3.doc", {}},
                                                     {A::Oeffnen, ordner, {}},
                                                     {A::Oeffnen, ordner, {}},
                                                     {A::Oeffnen, "Tessra_Handbuch.pdf", {}}}));
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Selektieren Sie bitte zuerst ein Dokument!"});
  f->SpeedButton4->BenutzerKlick();
  EXPECT_FALSE(f->Visible());
}

TEST_F(Dokumente, OhneOrdnerLeerUndNichtsGefunden) {
  // fs::remove deletes a directory only when it is empty, which holds here because SetUp has just
  // created it.
  fs::remove("Tessra-DOKUMENTE_DEMO");
  test::Dialogskript d;
  auto f = Oeffnen();
  EXPECT_EQ(f->FileListBox1->Count(), 0);
  f->AnzeigenButton->BenutzerKlick();
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Kein Dokument mit dieser Personalnummer verfügbar!"});
  EXPECT_TRUE(d.dienste.shell.Aufrufe.empty());
}

TEST_F(Hilfsfenster, VideosStartenIhrZiel) {
  test::Dialogskript d;
  // The unnamed stream is closed at the end of this statement, so the entries are on disk before
  // the form is created.
  std::ofstream("Programme.cfg") << "Brisund.exe=/opt/v/brisund\nIvasker.exe=/opt/v/ivasker\n";
  auto v = gui::Erzeuge<TVideosForm>();
  EXPECT_EQ(v->Caption(), "Schulungsvideos ansehen");
  EXPECT_EQ(v->Width(), 750);
  EXPECT_EQ(v->Height(), 520);
  v->Zeigen();
  v->Zeigen();  // shown again: to the front, nothing else
  EXPECT_EQ(d.dienste.formulare.Gezeigt().size(), 2u);
  v->Label2->BenutzerKlick();
  v->Label6->BenutzerKlick();
  v->Label10->BenutzerKlick();  // both ">> elektronische Übermittlung" links start one video
  v->Label34->BenutzerKlick();
  v->Label29->BenutzerKlick();
  v->Label11->BenutzerKlick();  // not on this machine: said so
  using S = attrappe::ShellAufruf;
  // Six clicks give five calls: programs are started from the path in Programme.cfg, PDFs are
  // opened, and the sixth click ends in the message below.
  EXPECT_EQ(d.dienste.shell.Aufrufe, (std::vector<S>{{A::Starten, "/opt/v/brisund", {}},
                                                     {A::Starten, "/opt/v/ivasker", {}},
                                                     {A::Starten, "/opt/v/ivasker", {}},
                                                     {A::Oeffnen, "HTML/Trevosk.pdf", {}},
                                                     {A::Oeffnen, "Tessra_Handbuch.pdf", {}}}));
  EXPECT_EQ(d.texte(),
            std::vector<std::string>{"Das Programm \"Nostrak.exe\" ist auf diesem System nicht verfügbar."});
  EXPECT_EQ(TVideosForm::Ziel("Label1"), "S-Videos/Kaltmor.exe");
  EXPECT_EQ(TVideosForm::Ziel("Label9"), "S-Videos/Mirsolt.exe");
}

TEST_F(Hilfsfenster, DruckfortschrittZeigtDieSeite) {
  test::Dialogskript d;
  {
    auto s = gui::Erzeuge<TsendenAnDruckerForm>();
    // The global pointer refers to the living form; the inner block ends its life so that the
    // check after it can see the pointer reset to null.
    EXPECT_EQ(sendenAnDruckerForm, s.get());
    EXPECT_EQ(s->Caption(), "Bericht an den Drucker senden");
    EXPECT_EQ(s->InfoLabel->Caption(), "...");
    s->SeiteMelden(3);
    EXPECT_EQ(s->InfoLabel->Caption(), "sende Seite 3");
  }
  EXPECT_EQ(sendenAnDruckerForm, nullptr);
}
