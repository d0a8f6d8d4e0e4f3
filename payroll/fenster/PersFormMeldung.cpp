// The employee window's insured-person notification panel: the reduced
// notification's rows, the kind and its applicability colours, the date rows
// with their "heute" buttons, and the save that writes the notification.
#include <filesystem>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Zustand.h"
#include "elda/Meldungsfelder.h"
#include "elda/Versichertenmeldung.h"
#include "elda/VersichertenmeldungDatei.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Uhr.h"
#include "store/AdresseBearb.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

// These colours carry meaning as well as look. BitBtn2Click compares a row's current colour with
// kEntfaellt to decide what is left out of the notification, and the UEBI handler skips its
// proposal on the same test. The three values must therefore stay distinct, and no other code may
// paint such a row kEntfaellt for mere looks.
constexpr gui::Farbe kPflicht = 0x0082FFFF, kOptional = gui::clWindow, kEntfaellt = gui::clBtnFace;
const Schriftwahl kHinweis = {.groesse = 7, .farbe = gui::clNavy};

// ZEILE(n) turns a row number into a y position inside the panel: ZEILE(0) is 70 and ZEILE(15) is
// 70 + 15 * 24 = 430. A 19 pixel field in row 15 ends at 449, which leaves room above the buttons
// at y 480; a further row at 454 would still fit, a second one would run into them.
constexpr int kZ = 24;  // row pitch
#define ZEILE(n) (70 + (n) * kZ)

// The panel comes first, and each later entry names it as parent. It starts hidden and is shown by
// BitBtn1Click. Labels sit three pixels below the row's top to stand level with the text of their
// fields. The read-only edits hold the two-character codes that the handlers take from the lists
// beside them. The hidden controls at the end share a few positions, which does no harm as long as
// they stay invisible.
const Zeile MeldungLayout[] = {
    {Panel, "DnEldaPanel", "", 342, 32, 638, 532, "", "", -1, {.merkmale = Unsichtbar, .farbe = 15921906}},
    {Label, "Label102", "DnEldaPanel", 8, 6, 300, 16, " Versichertenmeldung reduziert", "", -1, {.schrift = {.groesse = 10, .stil = Fett}}},
    {Label, "Label103", "DnEldaPanel", 612, 6, 18, 14, " X ", "", -1, {.schrift = {.stil = Unterstrichen, .farbe = gui::clRed}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelHinweis1", "DnEldaPanel", 8, 28, 620, 14, "Hier erfassen Sie die Daten für die Versichertenmeldungen und klicken auf [Daten für ELDA erstellen] um die Meldungen mit", "", -1, {.schrift = kHinweis}},
    {Label, "LabelHinweis2", "DnEldaPanel", 8, 44, 620, 14, "ELDA Software an die Sozialversicherungsanstalt zu übertragen. Prüfen Sie dann bitte die Meldebestätigung von ELDA!", "", -1, {.schrift = kHinweis}},
    {Label, "LabelArt", "DnEldaPanel", 16, ZEILE(0) + 3, 160, 14, "Art der Meldung:"},
    {ComboBox, feld::ComboBox1, "DnEldaPanel", 180, ZEILE(0), 200, 21, "", "", 0, {.farbe = kPflicht}},
    {Edit, feld::DN_Satzart, "DnEldaPanel", 386, ZEILE(0), 30, 21, "", "", -1, {.merkmale = NurLesen}},
    {CheckBox, feld::Testdaten_CB, "DnEldaPanel", 16, ZEILE(1), 200, 18, "ELDA Testdaten", "zur Test-Übermittlung erstellen", 1},
    {Label, "LabelADAT", "DnEldaPanel", 16, ZEILE(2) + 3, 160, 14, "An/Abmeld/Änd.-Datum", "Entgeltanspruch"},
    {Edit, feld::ADAT, "DnEldaPanel", 180, ZEILE(2), 90, 19, "", "TT.MM.JJJJ  (Entgeltanspruch)", 2, {.farbe = kPflicht}},
    {Button, "Button15", "DnEldaPanel", 274, ZEILE(2), 40, 19, "heute"},
    {Label, "LabelRDAT", "DnEldaPanel", 16, ZEILE(3) + 3, 160, 14, "Richtiges An/Abmeldedatum"},
    {Edit, feld::RDAT, "DnEldaPanel", 180, ZEILE(3), 90, 19, "", "Format: TT.MM.JJJJ", 3, {.farbe = kOptional}},
    {Button, "Button14", "DnEldaPanel", 274, ZEILE(3), 40, 19, "heute"},
    {Label, "Label151", "DnEldaPanel", 16, ZEILE(4) + 3, 160, 14, "Beschäftigungsbereich"},
    {Edit, feld::ZUGE, "DnEldaPanel", 180, ZEILE(4), 30, 21, "", "", -1, {.merkmale = NurLesen}},
    {ComboBox, feld::ComboBox4, "DnEldaPanel", 214, ZEILE(4), 95, 21, "", "", 4, {.farbe = kPflicht}},
    {Label, "LabelEBSV", "DnEldaPanel", 16, ZEILE(5) + 3, 160, 14, "Ende Beschäftig. Datum", "arbeitsrechtlich"},
    {Edit, feld::EBSV, "DnEldaPanel", 180, ZEILE(5), 90, 19, "", "TT.MM.JJJJ (arbeitsrechtlich)", 5, {.farbe = kPflicht}},
    {Button, "Button18", "DnEldaPanel", 274, ZEILE(5), 40, 19, "heute"},
    {Label, "LabelAGRD", "DnEldaPanel", 16, ZEILE(6) + 3, 160, 14, "Abmeldegrund Code"},
    {Edit, feld::AGRD, "DnEldaPanel", 180, ZEILE(6), 30, 21, "", "", -1, {.merkmale = NurLesen}},
    {ComboBox, feld::ComboBox5, "DnEldaPanel", 214, ZEILE(6), 95, 21, "", "", 6, {.farbe = kOptional}},
    {Label, "LabelSAGR", "DnEldaPanel", 16, ZEILE(7) + 3, 160, 14, "Abmeldegrund Text"},
    {Edit, feld::SAGR, "DnEldaPanel", 180, ZEILE(7), 300, 19, "", "", 7, {.farbe = kEntfaellt}},
    {Label, "LabelKEAB", "DnEldaPanel", 16, ZEILE(8) + 3, 160, 14, "Kündigungsentschäd. ab"},
    {Edit, feld::KEAB, "DnEldaPanel", 180, ZEILE(8), 90, 19, "", "Format: TT.MM.JJJJ", 8, {.farbe = kOptional}},
    {Button, "Button19", "DnEldaPanel", 274, ZEILE(8), 40, 19, "heute"},
    {Label, "LabelKEBI", "DnEldaPanel", 16, ZEILE(9) + 3, 160, 14, "Kündigungsentschäd. bis"},
    {Edit, feld::KEBI, "DnEldaPanel", 180, ZEILE(9), 90, 19, "", "Format: TT.MM.JJJJ", 9, {.farbe = kOptional}},
    {Button, "Button20", "DnEldaPanel", 274, ZEILE(9), 40, 19, "heute"},
    {Label, "LabelUEAB", "DnEldaPanel", 16, ZEILE(10) + 3, 160, 14, "Urlaubsersatzleistung ab"},
    {Edit, feld::UEAB, "DnEldaPanel", 180, ZEILE(10), 90, 19, "", "Format: TT.MM.JJJJ", 10, {.farbe = kOptional}},
    {Button, "Button21", "DnEldaPanel", 274, ZEILE(10), 40, 19, "heute"},
    {Label, "LabelUEBI", "DnEldaPanel", 16, ZEILE(11) + 3, 160, 14, "Urlaubsersatzleistung bis"},
    {Edit, feld::UEBI, "DnEldaPanel", 180, ZEILE(11), 90, 19, "", "Format: TT.MM.JJJJ", 11, {.farbe = kOptional}},
    {Button, "Button22", "DnEldaPanel", 274, ZEILE(11), 40, 19, "heute"},
    {Label, "Label145", "DnEldaPanel", 16, ZEILE(12) + 3, 160, 14, "Geburtsdatum <> SV-Nr.", "optional - wenn von SV-Nr abweichend"},
    {Edit, feld::NSGA, "DnEldaPanel", 180, ZEILE(12), 90, 19, "", "Format: TT.MM.JJJJ", 12, {.farbe = kEntfaellt}},
    {Label, "Label146", "DnEldaPanel", 16, ZEILE(13) + 3, 160, 14, "Änderungsdatum bis"},
    {Edit, feld::NSGE, "DnEldaPanel", 180, ZEILE(13), 90, 19, "", "optionales Feld - dieses Datum darf nicht in der Zukunft liegen", 13, {.farbe = kEntfaellt}},
    {Button, "Button25", "DnEldaPanel", 274, ZEILE(13), 40, 19, "heute"},
    {Label, "LabelBVAB", "DnEldaPanel", 16, ZEILE(14) + 3, 160, 14, "Betr. Vorsorgebeitr. ab"},
    {Edit, feld::BVAB, "DnEldaPanel", 180, ZEILE(14), 90, 19, "", "Format: TT.MM.JJJJ", 14, {.farbe = kOptional}},
    {Button, "Button26", "DnEldaPanel", 274, ZEILE(14), 40, 19, "heute"},
    {Label, "LabelBVEN", "DnEldaPanel", 16, ZEILE(15) + 3, 160, 14, "Betr. Vorsorgebeitr. Ende"},
    {Edit, feld::BVEN, "DnEldaPanel", 180, ZEILE(15), 90, 19, "", "Format: TT.MM.JJJJ", 15, {.farbe = kOptional}},
    {Button, "Button27", "DnEldaPanel", 274, ZEILE(15), 40, 19, "heute"},
    {BitBtn, "BitBtn2", "DnEldaPanel", 16, 480, 180, 30, "Daten für ELDA erstellen", "", 16},
    {Button, "Button9", "DnEldaPanel", 204, 480, 100, 30, "Schließen", "", 17},
    {Button, "Button28", "DnEldaPanel", 312, 480, 100, 30, "< zurück", "", 18},
    // Values the data file carries that the reduced notification neither shows nor writes.
    {ComboBox, feld::ComboBox2, "DnEldaPanel", 440, 100, 100, 21, "", "", -1, {.merkmale = Unsichtbar}},
    {ComboBox, feld::ComboBox3, "DnEldaPanel", 440, 100, 100, 21, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::FNA1, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::FNA2, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::AKGR, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::STSL, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::GEGC, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::GEGT, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::VWVC, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::VWVT, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BETL, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::LVDA, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::LBDA, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::TAMO_CB, "DnEldaPanel", 440, 130, 90, 18, "TAMO", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BETR, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::ABEZ_CB, "DnEldaPanel", 440, 130, 90, 18, "ABEZ", "", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::SBZC_CB, "DnEldaPanel", 440, 130, 90, 18, "SBZC", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BTAG, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BSTD, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::MALU_CB, "DnEldaPanel", 440, 130, 90, 18, "MALU", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BGMA, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BKFZ, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BPLZ, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BORT, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::TAGE, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::E1LJ, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::BUAK_CB, "DnEldaPanel", 440, 130, 90, 18, "BUAK", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::ERTG, "DnEldaPanel", 440, 130, 90, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::AABG_CB, "DnEldaPanel", 440, 130, 90, 18, "AABG", "", -1, {.merkmale = Unsichtbar}},
};
#undef ZEILE

// The "heute" buttons and their fields.
const std::pair<const char*, const char*> kHeute[] = {
    {"Button15", feld::ADAT}, {"Button14", feld::RDAT}, {"Button18", feld::EBSV}, {"Button19", feld::KEAB},
    {"Button20", feld::KEBI}, {"Button21", feld::UEAB}, {"Button22", feld::UEBI}, {"Button25", feld::NSGE},
    {"Button26", feld::BVAB}, {"Button27", feld::BVEN}};

// Whatever is neither Pflicht nor Optional falls through to kEntfaellt, so a further value of
// Anwendbarkeit would count as not applicable until it gets its own case here.
gui::Farbe FarbeVon(Anwendbarkeit a) {
  return a == Anwendbarkeit::Pflicht ? kPflicht : a == Anwendbarkeit::Optional ? kOptional : kEntfaellt;
}

}  // namespace

// Builds the controls, then wires them into a chain: choosing a kind in ComboBox1 writes its code
// to DN_Satzart, whose change handler recolours the rows, and saving reads those colours. BitBtn1
// is not part of MeldungLayout and must already exist when this runs. The handlers keep plain
// pointers to the controls, so the controls must live as long as the handlers can be called.
void TPersForm::MeldungAufbauen() {
  // Has to come before the lookups below, which find the controls of MeldungLayout by name.
  Aufbauen(*this, MeldungLayout);
  DnEldaPanel = Steuerelement<gui::Panel>("DnEldaPanel");
  ComboBox1 = Steuerelement<gui::ComboBox>(feld::ComboBox1);
  DN_Satzart = Steuerelement<gui::Edit>(feld::DN_Satzart);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  Steuerelement<gui::Button>("Button9")->OnClick = [this] { Button9Click(); };
  // The back button and the red X label do the same as the close button: hide the panel and
  // restore the window's width, without saving.
  Steuerelement<gui::Button>("Button28")->OnClick = [this] { Button9Click(); };
  Steuerelement<gui::Label>("Label103")->OnClick = [this] { Button9Click(); };
  Steuerelement<gui::BitBtn>("BitBtn2")->OnClick = [this] { BitBtn2Click(); };

  ComboBox1->OnChange = [this] {
    const std::string t = ComboBox1->Text();
    // The kind's code is the first two characters of the list text, so a text starting with "M3"
    // gives "M3". A text of five characters or fewer leaves the previous code standing, unlike the
    // two code lists below, which fall back to blanks.
    if (t.size() > 5) DN_Satzart->SetText(t.substr(0, 2));
  };
  // Attached to the code field and not to the list, so the colours follow the code that is later
  // written to the notification.
  DN_Satzart->OnChange = [this] { DN_SatzartChange(); };
  // The codes of the two lists: two blanks for the empty item.
  for (auto [liste, code] : {std::pair{feld::ComboBox4, feld::ZUGE}, {feld::ComboBox5, feld::AGRD}}) {
    auto* l = Steuerelement<gui::ComboBox>(liste);
    auto* c = Steuerelement<gui::Edit>(code);
    // The two pointers are captured by value because l and c end with each pass of the loop, while
    // the handler outlives it.
    l->OnChange = [l, c] {
      // The blanks are set first, so that an item too short to carry a code replaces the old code
      // instead of keeping it.
      c->SetText("  ");
      if (l->Text().size() > 5) c->SetText(l->Text().substr(0, 2));
    };
  }
  auto* c4 = Steuerelement<gui::ComboBox>(feld::ComboBox4);
  auto* c5 = Steuerelement<gui::ComboBox>(feld::ComboBox5);
  // The list widens while it has the focus, to make its long items readable. The 95 restored on
  // leaving repeats the width in MeldungLayout; if one changes, the other must too, or the list
  // keeps a different width after its first visit.
  c4->OnEnter = [c4] { c4->SetWidth(200); };
  c4->OnExit = [c4] { c4->SetWidth(95); };
  c5->OnEnter = [c5] {
    c5->SetWidth(260);
    // At 260 pixels the list reaches x 474, so it is raised above its neighbours while it is wide.
    c5->BringToFront();
  };
  c5->OnExit = [c5] { c5->SetWidth(95); };
  auto* sagr = Steuerelement<gui::Edit>(feld::SAGR);
  // The reason text is shown as open for input only with reason code "00". The colour of SAGR is a
  // cue for the user alone: BitBtn2Click does not test it and passes the text on in either case.
  Steuerelement<gui::Edit>(feld::AGRD)->OnChange = [this, sagr] {
    sagr->SetColor(Steuerelement<gui::Edit>(feld::AGRD)->Text() == "00" ? gui::clWhite : kEntfaellt);
  };
  sagr->OnExit = [sagr] { sagr->SetText(SemikolonErsetzen(sagr->Text())); };

  // Date rows: normalised on leaving; a text that is no date stays with the message.
  for (const char* n : {feld::ADAT, feld::RDAT, feld::EBSV, feld::KEAB, feld::KEBI, feld::UEAB, feld::UEBI, feld::NSGA,
                        feld::NSGE, feld::BVAB, feld::BVEN}) {
    gui::Edit* e = Steuerelement<gui::Edit>(n);
    // ADAT has a normaliser of its own, the same one DN_SatzartChange applies to it. The
    // comparison goes through string_view so that the texts are compared and not the addresses.
    const bool anmeldung = std::string_view(n) == feld::ADAT;
    e->OnExit = [e, anmeldung] {
      auto d = anmeldung ? AnmeldedatumNormieren(e->Text()) : DatumNormieren(e->Text());
      if (d)
        e->SetText(*d);
      else
        MeldungZeigen(KeinDatumText(e->Text()));
    };
  }
  // With leave compensation a deregistration's pay claim ends on its last day (ELDA refuses another
  // date): the end of the compensation is proposed as the end of the pay claim.
  gui::Edit* uebi = Steuerelement<gui::Edit>(feld::UEBI);
  // The handler set in the loop above is copied into the capture before the new one replaces it,
  // then run first. This block must stay below that loop: an empty std::function would be copied
  // otherwise, and calling it throws.
  uebi->OnExit = [this, uebi, normieren = uebi->OnExit] {
    normieren();
    // The proposal needs a deregistration kind, an applicable row and a valid, non-empty date. The
    // separate test for empty text keeps a blank UEBI from wiping ADAT. When all hold, whatever
    // stood in ADAT is overwritten.
    if (Abmeldung(DN_Satzart->Text()) && uebi->Color() != kEntfaellt && DatumNormieren(uebi->Text()) &&
        !uebi->Text().empty())
      Steuerelement<gui::Edit>(feld::ADAT)->SetText(uebi->Text());
  };
  for (auto [knopf, feldname] : kHeute) {
    gui::Edit* e = Steuerelement<gui::Edit>(feldname);
    // The clock is read at the click and not when the panel is built, so a window left open past
    // midnight still enters the current day.
    Steuerelement<gui::Button>(knopf)->OnClick = [e] { e->SetText(HeuteAlsText(Jetzt())); };
  }
}

// Applicability of the rows by colour; the writer of the notification reads
// the colours back to know what to leave out.
void TPersForm::MeldungsfarbenStandard() {
  // The empty kind asks for the applicability that holds before a kind is known.
  for (const auto& n : KindAbhaengigeFelder())
    Steuerelement<gui::Control>(n)->SetColor(FarbeVon(FeldAnwendbarkeit("", n)));
}

// The colours the panel is created with, before any kind is chosen.
void TPersForm::MeldungsfarbenAnfang() {
  // These three groups repeat the colours given in MeldungLayout, so a changed starting colour has
  // to be changed in both places.
  for (const char* n : {feld::ADAT, feld::EBSV, feld::ComboBox1, feld::ComboBox4})
    Steuerelement<gui::Control>(n)->SetColor(kPflicht);
  for (const char* n : {feld::NSGA, feld::NSGE, feld::SAGR}) Steuerelement<gui::Control>(n)->SetColor(kEntfaellt);
  for (const char* n : {feld::RDAT, feld::ComboBox5, feld::KEAB, feld::KEBI, feld::UEAB, feld::UEBI, feld::BVAB,
                        feld::BVEN})
    Steuerelement<gui::Control>(n)->SetColor(kOptional);
}

// Recolours the rows for the code now in DN_Satzart, in two passes: the standard colours first,
// the kind's own colours only once ADAT holds a usable date.
void TPersForm::DN_SatzartChange() {
  // Done before the date check because that check can return early. The rows then show the
  // standard colours and not those of the kind chosen before.
  MeldungsfarbenStandard();
  gui::Edit* adat = Steuerelement<gui::Edit>(feld::ADAT);
  auto d = AnmeldedatumNormieren(adat->Text());
  // A text that is no date stays in the field for correcting. The kind's colours are not applied
  // in this case; they come with the next change of the code.
  if (!d) {
    MeldungZeigen(KeinDatumText(adat->Text()));
    return;
  }
  adat->SetText(*d);
  const std::string art = DN_Satzart->Text();
  // Goes through the same fields as MeldungsfarbenStandard, so each standard colour is replaced
  // and none is left over.
  for (const auto& n : KindAbhaengigeFelder())
    Steuerelement<gui::Control>(n)->SetColor(FarbeVon(FeldAnwendbarkeit(art, n)));
  // Must follow the loop, so that it overrides any colour SAGR was given there. A later change of
  // AGRD to "00" turns the field white again through its own handler.
  if (art == "M3" || art == "M6") Steuerelement<gui::Edit>(feld::SAGR)->SetColor(kEntfaellt);
}

void TPersForm::BitBtn1Click() {
  // The info picture lies in the area the panel is about to cover, so it is shut first.
  InfoPanel2Schliessen();
  // The panel spans x 342 to 342 + 638 = 980, so a client width of 990 shows it whole with ten
  // pixels to spare.
  SetClientSize(990, ClientHeight());
  DnEldaPanel->SetBounds(342, 32, 638, 532);
  DnEldaPanel->Show();
  DnEldaPanel->BringToFront();
  Steuerelement<gui::Label>("Label102")->SetCaption(" Versichertenmeldung reduziert");
}

// Back to the width of the window without the panel (the side menu's, when it is shown).
void TPersForm::Button9Click() {
  DnEldaPanel->Hide();
  // A missing MenuePanel, or one that is no control, gives a null pointer and counts as not shown:
  // the width becomes 810. With the menu visible it stays at 990.
  auto* menue = dynamic_cast<gui::Control*>(FindComponent("MenuePanel"));
  SetClientSize(menue && menue->Visible() ? 990 : 810, ClientHeight());
}

// Runs in a fixed order: store the employee, check the insurance number, collect the values and
// options, and only then hand both over for the file. A stop at any earlier step leaves no
// notification behind.
void TPersForm::BitBtn2Click() {
  // Stores the panel's values with the employee; a refused text writes no notification either.
  if (!Button2Click()) return;
  // By now the employee is already stored, so a number that is too short stops only the
  // notification and not the saving.
  if (NurZiffernLeer(SVNrEdit->Text()).size() < 10) {
    MeldungZeigen("Geben Sie bitte eine gültige Sozialversicherungsnummer (SV-Nr) ein!");
    return;
  }
  // Covers the collecting as well as the writing, since reading the working directory can throw
  // too. The user gets one general message, whatever the cause.
  try {
    auto T = [this](const char* n) { return Steuerelement<gui::Edit>(n)->Text(); };
    auto H = [this](const char* n) { return Steuerelement<gui::CheckBox>(n)->Checked(); };
    VersichertenmeldungWerte w;
    w.art = DN_Satzart->Text();
    w.testdaten = H(feld::Testdaten_CB);
    // Each pair joins a target in w with the field it is read from, so a new value needs just one
    // more pair. The first is spelled std::pair because the element type is deduced from it. Rows
    // marked as not applicable are read as well; their names go into entfaellt separately. For
    // ZUGE and AGRD the colour sits on the lists, so ComboBox4 and ComboBox5 are entered there
    // instead of the code fields.
    for (auto [ziel, n] : {std::pair{&w.ADAT, feld::ADAT}, {&w.RDAT, feld::RDAT}, {&w.ZUGE, feld::ZUGE},
                           {&w.EBSV, feld::EBSV}, {&w.AGRD, feld::AGRD}, {&w.SAGR, feld::SAGR}, {&w.KEAB, feld::KEAB},
                           {&w.KEBI, feld::KEBI}, {&w.UEAB, feld::UEAB}, {&w.UEBI, feld::UEBI}, {&w.NSGA, feld::NSGA},
                           {&w.NSGE, feld::NSGE}, {&w.BVAB, feld::BVAB}, {&w.BVEN, feld::BVEN},
                           {&w.famName, feld::FamNameEdit}, {&w.vorname, feld::VornameEdit},
                           {&w.persNr, feld::PersNrEdit}, {&w.svNr, feld::SVNrEdit}, {&w.mREFU, feld::mREFUedit},
                           {&w.mREFV, feld::mREFVedit}})
      *ziel = T(n);
    // What the colours mark as not applicable is left out of the file.
    for (const char* n : {feld::EBSV, feld::RDAT, feld::KEAB, feld::KEBI, feld::UEAB, feld::UEBI, feld::BVAB,
                          feld::BVEN, feld::ComboBox4, feld::ComboBox5})
      if (Steuerelement<gui::Control>(n)->Color() == kEntfaellt) w.entfaellt.insert(n);
    // These ticks belong to the employee window itself and not to the notification panel.
    w.geringfuegig = H(feld::GeringfCheckBox);
    w.freierDN = H(feld::freierDNcheckBox);
    w.bmvg = H(feld::BMVGcheckBox);
    VersichertenmeldungOptionen o;
    // The working directory is taken at the moment of the click, so the data folder follows any
    // change of it while the program runs.
    o.datenordner = std::filesystem::current_path();
    o.kurzname = Stem();
    // If no employer header can be read, an empty default one is used and the creation goes on.
    o.dienstgeber = DienstgeberKopfLesen(Stem()).value_or(DienstgeberKopf{});
    o.ausgabeJahr = AusgabeJahr();
    o.versionsDatum = Zustand().VersionsDatum;
    o.startDatumTTMMJJJJ = HeuteDatumTTMMJJJJ();
    EldaVRDateiErstellenUndFragen(o, w);
  } catch (...) {
    MeldungZeigen("Bei der Erstellung der Daten ist ein Fehler aufgetreten, starten Sie das Programm bitte neu!");
  }
}

}  // namespace tessra
