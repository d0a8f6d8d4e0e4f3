// The PDF export as the user meets it: hint, save-as and progress windows played by scripts.
#include <gtest/gtest.h>

#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/hilfen/PDFWerkzeuge.h"
#include "ui/fenster/HauptmenueAblauf.h"
#include "ui/fenster/PDFAuswahlFormUnit.h"
#include "ui/fenster/PDFExport.h"
#include "ui/fenster/PDFspeichernUnter.h"
#include "ui/fenster/PDFvorbereiten.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

// Windows-1252, as the reports are: E4 is ä and FC is ü. The text read back from the PDF is
// compared in UTF-8.
const std::string kBericht = "Lohnzettel M\xe4rz 2022\r\nName: M\xfc" "ller (Summe)\r\nBetrag 1.234,56\r\n";

// Each test first queues what the user will do in d, then calls PDFExportieren, which plays the
// queued steps as its windows and messages come up. A step queued after the call would come too
// late.
class PDFExport : public test::Arbeitsordner {
 protected:
  // Each test as after a fresh program start: new windows, no name kept.
  static void FensterWeg() {
    // The windows are globals that outlive an export and keep their fields. Deleting a null
    // pointer does nothing, but as this runs before and after each test, a global must be null
    // again once its window is gone.
    delete PDFAuswahlForm;
    delete PDFSpeichernUnterForm;
    delete PDFvorbereitenForm;
  }
  void SetUp() override {
    FensterWeg();
    Arbeitsordner::SetUp();
  }
  void TearDown() override {
    FensterWeg();
    Arbeitsordner::TearDown();
  }
  // The size is passed as text, as typed by the user, so a test can also hand over something that
  // is not a number.
  PDFExportAuftrag Auftrag(std::string schriftgrad = "8") {
    return {kBericht, true, std::move(schriftgrad), {}};
  }
  static std::string Text(const fs::path& p) {
    auto b = Lies(p);
    return {b.begin(), b.end()};
  }
  // The presence of the marker file is enough to suppress the hint; its content does not matter.
  void HinweisWeg() { Schreib(PDFHinweisMarker, "x"); }
  // The save-as window: types the name and clicks "Speichern".
  void Speichern(const std::string& name) {
    // The name is captured by value because the script runs later, during the export, when the
    // argument may be gone.
    d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [name](gui::Form& f) {
      auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
      // The field opens with a proposed name, so it is emptied before typing.
      s.DateiNameEdit->SetText("");
      s.DateiNameEdit->BenutzerTippt(name);
      s.Button1->BenutzerKlick();
    });
  }
  // The targets handed to the shell, in the order of the calls.
  std::vector<std::string> Geoeffnet() const {
    std::vector<std::string> r;
    for (const auto& a : d.dienste.shell.Aufrufe) r.push_back(a.ziel);
    return r;
  }
  // A new fixture object is made for each test, so queued steps and recorded calls do not carry
  // over.
  test::Dialogskript d;
};

TEST_F(PDFExport, ErsterExportMitHinweisUndName) {
  // Two PDFs with differently written extensions and one other file: the list must show the first
  // two and leave out the text file.
  Schreib("alt.pdf", "a");
  Schreib("Lohn 2021.PDF", "b");
  Schreib("notiz.txt", "c");
  d.dienste.formulare.Erwarte("PDFAuswahlForm", [](gui::Form& f) {
    auto& h = dynamic_cast<TPDFAuswahlForm&>(f);
    EXPECT_EQ(h.Caption(), "PDF erstellen oder per e-Mail senden");
    EXPECT_EQ(h.Memo1->Lines(),
              (std::vector<std::string>{
                  "Diesen Bericht können Sie direkt in Tessra durch Auswahl eines PDF-Druckers",
                  " >> als PDF speichern", " >> oder per e-Mail versenden.", "",
                  "Dazu ist nur die Installation eines (kostenlosen) PDF-Druckers erforderlich.", "",
                  "Alternativ dazu können einfache PDFs ohne Logo mit dem integrierten Tool erstellt werden."}));
    EXPECT_TRUE(h.BitBtn1->Focused());
    // This click closes the hint and also writes the marker that keeps it away from the next
    // export.
    h.Label1->BenutzerKlick();  // "diese Meldung nicht mehr anzeigen"
  });
  d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    EXPECT_EQ(s.Caption(), "Speichern unter");
    EXPECT_EQ(s.DateiNameEdit->Text(), "Tessra");
    EXPECT_FALSE(s.DirectoryListBox1->Enabled());
    EXPECT_EQ(s.DirectoryListBox1->Directory(), fs::current_path());
    EXPECT_EQ(s.FileListBox1->Items(), (std::vector<std::string>{"alt.pdf", "Lohn 2021.PDF"}));
    // Choosing a listed file puts its name into the field without the extension.
    s.FileListBox1->BenutzerWaehlt(1);
    EXPECT_EQ(s.DateiNameEdit->Text(), "Lohn 2021");
    s.DateiNameEdit->SetText("");
    // Of a typed path just the last part counts, and its extension becomes .PDF: C:\Texte\Lohn
    // 2022.pdf ends up as Lohn 2022.PDF in the working folder.
    s.DateiNameEdit->BenutzerTippt("C:\\Texte\\Lohn 2022.pdf");
    s.Button1->BenutzerKlick();
  });
  auto ziel = PDFExportieren(Auftrag());

  EXPECT_EQ(ziel, fs::current_path() / "Lohn 2022.PDF");
  EXPECT_EQ(Text(PDFHinweisMarker), "Hinweis: PDF Infos - wurde angezeigt.");
  EXPECT_EQ(Geoeffnet(), std::vector<std::string>{ziel.string()});
  // Windows played by a script are not listed here, so the progress window stands alone.
  EXPECT_EQ(d.dienste.formulare.Gezeigt(), std::vector<std::string>{"PDFvorbereitenForm"});
  EXPECT_FALSE(PDFvorbereitenForm->Visible());
  // The hidden window still holds its last message, which shows that the writer got to its end.
  EXPECT_EQ(PDFvorbereitenForm->ZeileLabel->Caption(), "fertigstellen ...");
  EXPECT_TRUE(test::PDFGueltig(ziel));
  EXPECT_EQ(test::Woerter(test::PDFText(ziel)), "Lohnzettel März 2022 Name: Müller (Summe) Betrag 1.234,56");

  // The next export: no hint, the last name proposed again.
  d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    // What is kept is the text as typed, with folder and extension, not the name of the file made
    // from it.
    EXPECT_EQ(s.DateiNameEdit->Text(), "C:\\Texte\\Lohn 2022.pdf");
    s.DateiNameEdit->SetText("zweiter");
    s.Button1->BenutzerKlick();
  });
  EXPECT_EQ(PDFExportieren(Auftrag()), fs::current_path() / "zweiter.PDF");
}

TEST_F(PDFExport, HinweisfensterSchliessenGehtWeiter) {
  using Schliessen = std::function<void(TPDFAuswahlForm&)>;
  // Three ways to leave the hint without ticking it off. Each goes on to the save-as window, and
  // none writes the marker.
  const std::vector<std::pair<const char*, Schliessen>> wege = {
      {"einfaches PDF", [](TPDFAuswahlForm& h) { h.integriertesPDFButton->BenutzerKlick(); }},
      {"Schließfeld", [](TPDFAuswahlForm& h) { h.BenutzerSchliesst(); }},
      {"mehr INFOs", [](TPDFAuswahlForm& h) { h.BitBtn1->BenutzerKlick(); }},
  };
  for (const auto& [name, schliessen] : wege) {
    SCOPED_TRACE(name);
    // The rounds share one script, so the calls of the round before must go, or they would be
    // counted again.
    d.dienste.shell.Aufrufe.clear();
    d.dienste.formulare.Erwarte("PDFAuswahlForm", [&](gui::Form& f) { schliessen(dynamic_cast<TPDFAuswahlForm&>(f)); });
    // Each round saves under its own name; a repeated one would bring up the question about
    // replacing the file.
    Speichern(name);
    if (std::string(name) == "mehr INFOs")
      d.dienste.dialoge.ErwarteMeldung("Stellen Sie bitte eine Internetverbindung her und klicken dann auf OK");
    auto ziel = PDFExportieren(Auftrag());
    EXPECT_TRUE(fs::exists(ziel));
    EXPECT_FALSE(fs::exists(PDFHinweisMarker));  // shown again next time
    std::vector<std::string> erwartet{ziel.string()};
    // The web page is opened while the hint is dealt with, so it comes before the finished PDF.
    if (std::string(name) == "mehr INFOs") erwartet.insert(erwartet.begin(), Hersteller().web + "/PDF-Drucker.htm");
    EXPECT_EQ(Geoeffnet(), erwartet);
  }
}

TEST_F(PDFExport, OhneBerichtNurDerHinweis) {
  d.dienste.formulare.Erwarte("PDFAuswahlForm", [](gui::Form& f) { f.Close(); });
  auto a = Auftrag();
  // The flag decides, not the text: the report is still filled in, yet the export ends with the
  // message and an empty path.
  a.berichtDa = false;
  EXPECT_TRUE(PDFExportieren(a).empty());
  HinweisWeg();
  EXPECT_TRUE(PDFExportieren(a).empty());  // no window at all
  EXPECT_TRUE(Geoeffnet().empty());
  // One message for each of the two calls, with the hint and without it.
  EXPECT_EQ(d.dienste.dialoge.Meldungen(), std::vector<std::string>(2, "Keine Daten für diesen Bericht vorhanden."));
}

TEST_F(PDFExport, AbbrechenUndSchliessfeldSchreibenNichts) {
  HinweisWeg();
  d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    // The name would be usable, so it is the button alone that prevents the file.
    s.DateiNameEdit->SetText("Lohn");
    s.Button2->BenutzerKlick();
  });
  EXPECT_TRUE(PDFExportieren(Auftrag()).empty());
  d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    EXPECT_EQ(s.DateiNameEdit->Text(), "Tessra");  // "Abbrechen" emptied the field
    s.DateiNameEdit->SetText("Lohn");
    s.BenutzerSchliesst();
  });
  EXPECT_TRUE(PDFExportieren(Auftrag()).empty());
  // Unlike the cancel button, the close box leaves the typed name in the field.
  EXPECT_EQ(PDFSpeichernUnterForm->DateiNameEdit->Text(), "Lohn");
  EXPECT_FALSE(fs::exists("Lohn.PDF"));
  EXPECT_FALSE(fs::exists("Tessra.PDF"));
  EXPECT_TRUE(Geoeffnet().empty());
  // Not even the progress window appeared, so both exports ended before any writing began.
  EXPECT_TRUE(d.dienste.formulare.Gezeigt().empty());
}

TEST_F(PDFExport, NamenDieNichtGehen) {
  HinweisWeg();
  // With this folder in place, unter/../../weg is a path that really leads out of the working
  // folder, so the last name below tests more than a path that does not exist.
  fs::create_directory("unter");
  d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    // Nothing usable is left of these as a file name: empty, ending in a separator, or just
    // blanks. Each brings one message, hence the four expected below.
    for (const char* name : {"", "C:\\Texte\\", "../", "   "}) {
      s.DateiNameEdit->SetText(name);
      s.Button1->BenutzerKlick();
      EXPECT_EQ(s.ModalResult(), gui::mrNone) << name;  // stays open
    }
    s.DateiNameEdit->SetText("");
    // Typing this name into the empty field leaves a different one there.
    s.DateiNameEdit->BenutzerTippt("Handbuch");
    EXPECT_EQ(s.DateiNameEdit->Text(), "Bericht");
    s.DateiNameEdit->SetText("unter/../../weg");  // no way out of the working folder
    s.Button1->BenutzerKlick();
  });
  // Queued after the window's script but before the export, which is when both are used.
  for (int i = 0; i < 4; ++i)
    d.dienste.dialoge.ErwarteMeldung("Geben Sie einen Dateinamen in das Eingabefeld \"Dateiname\" ein!");
  EXPECT_EQ(PDFExportieren(Auftrag()), fs::current_path() / "weg.PDF");
  EXPECT_TRUE(fs::exists("weg.PDF"));
}

TEST_F(PDFExport, VorhandeneDateiNurNachRueckfrage) {
  HinweisWeg();
  Schreib("Lohn.PDF", "alt");
  d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    // The field lacks the extension, but the check looks for Lohn.PDF, the name the file will get.
    s.DateiNameEdit->SetText("Lohn");
    s.Button1->BenutzerKlick();  // "Nein": stays open for another name
    EXPECT_EQ(s.ModalResult(), gui::mrNone);
    s.Button1->BenutzerKlick();  // "Ja"
  });
  // The answers are used in the order queued: the first click gets No, the second Yes.
  d.Nein();
  d.Ja();
  PDFExportieren(Auftrag());
  EXPECT_EQ(d.dienste.dialoge.Fragen(),
            (std::vector<std::string>(2, "Die Datei \"Lohn.PDF\" ist bereits vorhanden. Wollen Sie sie ersetzen?")));
  // The three old bytes were no PDF, so a sound file proves that it was replaced.
  EXPECT_TRUE(test::PDFGueltig("Lohn.PDF"));
}

TEST_F(PDFExport, DoppelklickOeffnetDieGelisteteDatei) {
  HinweisWeg();
  Schreib("alt.pdf", "a");
  d.dienste.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    s.FileListBox1->BenutzerWaehlt(0);
    // The double click opens the file but does not end the window; cancelling then closes it
    // without an export, so the shell gets a single call.
    s.FileListBox1->BenutzerDoppelklick();
    s.Button2->BenutzerKlick();
  });
  PDFExportieren(Auftrag());
  EXPECT_EQ(Geoeffnet(), std::vector<std::string>{(fs::current_path() / "alt.pdf").string()});
}

TEST_F(PDFExport, UngueltigeGroesseUndNichtSchreibbareDatei) {
  HinweisWeg();
  // Not a number, just below and just above the range. The save-as step is queued anew for each
  // round, as a script serves one window.
  for (const char* groesse : {"acht", "0", "41"}) {
    Speichern("Lohn");
    EXPECT_TRUE(PDFExportieren(Auftrag(groesse)).empty());
  }
  EXPECT_EQ(d.dienste.dialoge.Meldungen(),
            (std::vector<std::string>{"'acht' ist kein gültiger Integerwert",
                                      "'0' ist keine gültige Schriftgröße (1 bis 40)",
                                      "'41' ist keine gültige Schriftgröße (1 bis 40)"}));
  EXPECT_FALSE(fs::exists("Lohn.PDF"));

  // A folder of this name stands where the writer wants its temporary file, so creating it fails
  // although the target name itself is free.
  fs::create_directory("Lohn.PDF.tmp");  // the file cannot be written
  Speichern("Lohn");
  d.dienste.dialoge.ErwarteMeldung("kann nicht erstellt werden");
  EXPECT_TRUE(PDFExportieren(Auftrag()).empty());
  // A failed export must also take the progress window away, or it would stay on the screen.
  EXPECT_FALSE(PDFvorbereitenForm->Visible());
  EXPECT_TRUE(Geoeffnet().empty());
}

}  // namespace
