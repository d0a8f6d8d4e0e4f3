/*
 * Builds a window of clickable labels and hands the target behind a clicked label to the shell
 * through DateiAusfuehren. The layout table gives each control its name, place and look, while a
 * second table, Ziele, maps label names to relative paths. The constructor joins the two: it
 * creates the controls, fills the member pointers by name and then gives each label listed in
 * Ziele its click handler. A label missing from Ziele stays plain text, whatever its look.
 */
#include "ui/fenster/VideosForm.h"

#include <map>

#include "platform/Dienste.h"
#include "platform/Layout.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Look of a clickable row: underlined navy text and the hand cursor. It only sets the appearance;
// the click itself comes from an entry in Ziele.
const Mehr Link = {.schrift = {.groesse = 10, .stil = Fett | Unterstrichen, .farbe = gui::clNavy},
                   .zeiger = gui::Mauszeiger::Hand};
// Look of a group heading, without underline or hand cursor because nothing happens on a click.
const Mehr Gruppe = {.schrift = {.groesse = 10, .stil = Fett, .farbe = gui::clMaroon}};

// The names here are the keys for both Ziele and the pointer assignments in the constructor, so a
// renamed row must be renamed there too. Rows at left 72 are sub-steps of the row above them at
// 48. The content keeps a margin of 16: Image2 ends at 686 + 48 = 734, as does the line Panel1 at
// 16 + 718, in a window 750 wide.
const Zeile VideosFormLayout[] = {
    // kind  name       parent left top width height caption                                         hint tab more
    {Image, "Image1",   "",     16,  12,  48,  48, "", "", -1, {.merkmale = Zentriert}},
    {Image, "Image2",   "",    686,  12,  48,  48, "", "", -1, {.merkmale = Zentriert}},
    {Label, "Label33",  "",     80,  14, 400,  24, "Schulungs-Videos", "", -1, {.schrift = {.groesse = 14, .stil = Fett, .farbe = gui::clRed}}},
    {Label, "Label32",  "",     80,  44, 500,  18, "Starten Sie die Videos per Klick auf folgende Links:", "", -1, {.schrift = {.groesse = 10, .stil = Fett, .farbe = gui::clBlue}}},
    {Panel, "Panel1",   "",     16,  72, 718,   2, "", "", -1, {.farbe = gui::clGray, .rand = gui::PanelRand::Keiner}},
    {Label, "Label30",  "",     32,  90, 400,  18, "Grundlagen und Abrechnung", "", -1, Gruppe},
    {Label, "Label2",   "",     48, 116, 420,  18, "Neuen Dienstgeber anlegen", "", -1, Link},
    {Label, "Label1",   "",     48, 140, 420,  18, "Neuen Dienstnehmer anlegen", "", -1, Link},
    {Label, "Label3",   "",     48, 164, 420,  18, "Lohn-Gehaltsabrechnung erstellen", "", -1, Link},
    {Label, "Label31",  "",     32, 202, 450,  18, "Berichte an Sozialversicherung und Finanzamt", "", -1, Gruppe},
    {Label, "Label34",  "",     48, 228, 420,  18, "An- Abmeldung von Dienstnehmern [PDF]", "", -1, Link},
    {Label, "Label4",   "",     48, 252, 420,  18, "Überweisungs- und Buchungsliste (monatlich)", "", -1, Link},
    {Label, "Label5",   "",     48, 276, 420,  18, "mBGM - monatliche Beitragsgrundlagenmeldung", "", -1, Link},
    {Label, "Label6",   "",     72, 300, 400,  18, ">> elektronische Übermittlung", "", -1, Link},
    {Label, "Label7",   "",     48, 324, 420,  18, "Lohnsteuer DB DZ Kommunalsteuer (monatlich)", "", -1, Link},
    {Label, "Label8",   "",     48, 348, 420,  18, "Jahreslohnzettel auf Papier ", "", -1, Link},
    {Label, "Label9",   "",     48, 372, 420,  18, "Jahreslohnzettel elektronisch", "", -1, Link},
    {Label, "Label10",  "",     72, 396, 400,  18, ">> elektronische Übermittlung", "", -1, Link},
    {Label, "Label11",  "",     48, 420, 420,  18, "Kommunalsteuererklärung (jährlich)", "", -1, Link},
    {Label, "Label29",  "",    560,  90, 160,  18, "Handbuch öffnen", "", -1,
     {.schrift = {.groesse = 10, .stil = Fett | Unterstrichen, .farbe = gui::clRed}, .zeiger = gui::Mauszeiger::Hand}},
};

// Built on the first call and shared from then on by Ziel and the constructor. Label6 and Label10
// lead to the same file, since both explain the electronic transmission.
const std::map<std::string, std::string>& Ziele() {
  static const std::map<std::string, std::string> ziele = {
      {"Label2", "S-Videos/Brisund.exe"},  {"Label1", "S-Videos/Kaltmor.exe"},  {"Label3", "S-Videos/Ferdalun.exe"},
      {"Label34", "HTML/Trevosk.pdf"},     {"Label4", "S-Videos/Gostrel.exe"},  {"Label5", "S-Videos/Hadrune.exe"},
      {"Label6", "S-Videos/Ivasker.exe"},  {"Label7", "S-Videos/Jorvane.exe"},  {"Label8", "S-Videos/Lumbrak.exe"},
      {"Label9", "S-Videos/Mirsolt.exe"},  {"Label10", "S-Videos/Ivasker.exe"}, {"Label11", "S-Videos/Nostrak.exe"},
      {"Label29", "Tessra_Handbuch.pdf"},
  };
  return ziele;
}

}  // namespace

// Uses find so that an unknown name yields an empty string: "Label34" gives "HTML/Trevosk.pdf",
// the heading "Label30" gives "".
std::string TVideosForm::Ziel(const std::string& link) {
  auto it = Ziele().find(link);
  return it == Ziele().end() ? std::string() : it->second;
}

TVideosForm::TVideosForm() : Form("VideosForm") {
  SetCaption("Schulungsvideos ansehen");
  SetColor(gui::clWhite);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 750, 520);
  // Must come before the assignments below, which look up the controls by the names created here.
  gui::layout::Aufbauen(*this, VideosFormLayout);
  Zuordnen<gui::Image>({{&Image1, "Image1"}, {&Image2, "Image2"}});
  Zuordnen<gui::Label>({{&Label33, "Label33"}, {&Label32, "Label32"}, {&Label30, "Label30"}, {&Label31, "Label31"},
                        {&Label2, "Label2"},   {&Label1, "Label1"},   {&Label3, "Label3"},   {&Label34, "Label34"},
                        {&Label4, "Label4"},   {&Label5, "Label5"},   {&Label6, "Label6"},   {&Label7, "Label7"},
                        {&Label8, "Label8"},   {&Label9, "Label9"},   {&Label10, "Label10"}, {&Label11, "Label11"},
                        {&Label29, "Label29"}});
  Panel1 = Steuerelement<gui::Panel>("Panel1");
  Image1->SetPicture("thema:video-x-generic");
  Image2->SetPicture("thema:help-browser");
  // Each key of Ziele must name a Label of the layout, as the result is dereferenced directly. The
  // path is copied into the handler, so a click needs no further lookup.
  for (const auto& [name, ziel] : Ziele())
    Steuerelement<gui::Label>(name)->OnClick = [ziel = ziel] { DateiAusfuehren(ziel); };
}

void TVideosForm::Zeigen() { Show(); }  // a window already open comes to the front

}  // namespace tessra
