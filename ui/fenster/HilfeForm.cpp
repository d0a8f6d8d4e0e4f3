/*
 * Shows a help text in a list window and prints it. When the form is created it takes the file
 * name from the shared state, reads the file and splits its bytes into lines, which are kept for
 * both the list and the printout. A failed read returns before the success flag is set, and the
 * code opening the window checks that flag before showing it.
 */
#include "ui/fenster/HilfeForm.h"

#include <iterator>

#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"
#include "ui/fenster/BerichtDrucken.h"

namespace tessra {

namespace {

using namespace gui::layout;

const Zeile HilfeFormLayout[] = {
    // kind       name            parent   left top width height caption  hint                      tab more
    {Panel,       "Panel1",       "",         0,   0, 560,  36, "", "", -1, {.align = gui::Ausrichtung::Oben, .rand = gui::PanelRand::Keiner}},
    {SpeedButton, "SpeedButton1", "Panel1",   4,   2,  40,  32, "", "an den Drucker senden"},
    {SpeedButton, "SpeedButton2", "Panel1",  48,   2,  40,  32, "", "Fenster schliessen", -1, {.merkmale = Abbruch}},  // also Esc
    {ListBox,     "HilfeListBox", "",         0,  36, 560, 384, "", "", -1,
     {.schrift = {.name = "Lucida Console", .groesse = 8, .farbe = gui::clNavy}, .align = gui::Ausrichtung::Fuellend}},
};

}  // namespace

// CR, LF and CR LF each end a line: "a\r\nb\n\nc" gives "a", "b", "" and "c". A line end at the
// very end adds no empty line, and empty input gives no lines.
std::vector<std::string> HilfeZeilen(const std::string& bytes) {
  std::vector<std::string> zeilen;
  std::string zeile;
  bool offen = false;  // characters since the last line end
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      zeilen.push_back(Aus1252(zeile));
      zeile.clear();
      offen = false;
      // Skips the LF of a pair, which would otherwise add an empty line after each CR LF.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    zeile += c;
    offen = true;
  }
  if (offen) zeilen.push_back(Aus1252(zeile));
  return zeilen;
}

THilfeForm::THilfeForm() : Form("HilfeForm") {
  SetCaption("Hilfe");
  SetBounds(0, 0, 560, 420);
  // The controls have to be built before they are looked up by name below.
  gui::layout::Aufbauen(*this, HilfeFormLayout);
  Panel1 = Steuerelement<gui::Panel>("Panel1");
  Zuordnen<gui::SpeedButton>({{&SpeedButton1, "SpeedButton1"}, {&SpeedButton2, "SpeedButton2"}});
  HilfeListBox = Steuerelement<gui::ListBox>("HilfeListBox");
  SpeedButton1->SetGlyph("thema:document-print");
  SpeedButton2->SetGlyph("thema:process-stop");
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  OnCreate = [this] { FormCreate(); };
}

void THilfeForm::FormCreate() {
  datei_ = Zustand().HilfeDateiName;
  std::string inhalt;
  // An empty name counts as a missing file without any read being tried.
  const Lesestand stand = datei_.empty() ? Lesestand::Fehlt : DateiSicherLesen(ProgrammDokument(datei_), inhalt);
  if (stand == Lesestand::Abgelehnt) return;  // said so
  if (stand == Lesestand::Fehlt) {
    MeldungZeigen("Die Hilfe-Datei \"" + datei_ + "\" wurde nicht gefunden.");
    return;
  }
  if (stand == Lesestand::Fehler) {
    MeldungZeigen("Die Hilfe-Datei \"" + datei_ + "\" konnte nicht gelesen werden.");
    return;
  }
  zeilen_ = HilfeZeilen(inhalt);
  HilfeListBox->SetItems(zeilen_);
  // An empty file also gets here: it counts as read and shows an empty list.
  gelesen_ = true;
}

void THilfeForm::SpeedButton1Click() {
  // Without a printer service the job is null too, and the click ends silently.
  auto auftrag = Dienste().drucker ? Dienste().drucker->Beginnen(Caption(), true) : nullptr;
  if (!auftrag) return;  // print dialog cancelled
  DruckSchrift schrift{HilfeListBox->Font().Name, 8};
  const double rand = 15, hoehe = auftrag->ZeilenHoeheMm(schrift);
  double y = rand;
  for (const std::string& zeile : zeilen_) {
    // Breaks before a line that would run into the bottom margin. With a page of 297 and lines of
    // 4, the limit is 282: the 66th line starts at 275, and the next, at 279, moves to a new page.
    // As a page is begun only for a waiting line, no blank one follows the last.
    if (y + hoehe > auftrag->SeitenHoeheMm() - rand) {
      auftrag->NeueSeite();
      y = rand;
    }
    auftrag->Text(rand, y, schrift, zeile);
    y += hoehe;
  }
  if (!auftrag->Beenden()) MeldungZeigen(DruckFehlerText("Die Hilfe", *auftrag));
}

void THilfeForm::SpeedButton2Click() { Close(); }

}  // namespace tessra
