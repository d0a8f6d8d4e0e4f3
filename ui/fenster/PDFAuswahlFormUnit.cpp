/*
 * Shows the hint window ahead of a PDF export; both buttons and the link at the bottom end by
 * closing it. PDFExportieren sets Ordner, shows the window modally and carries on once it is
 * closed, so no handler here starts the export itself. The link also writes the marker file that
 * PDFExportieren looks for before it shows the window.
 */
#include "ui/fenster/PDFAuswahlFormUnit.h"


#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/FmxUtils.h"
#include "ui/fenster/HauptmenueAblauf.h"

namespace tessra {

// Set by the constructor and cleared by the destructor; PDFExport.cpp creates the window only
// while this is null.
TPDFAuswahlForm* PDFAuswahlForm = nullptr;

namespace {

using namespace gui::layout;

const Zeile PDFAuswahlFormLayout[] = {
    // kind   name                     parent left top width height caption / text  hint tab more
    {Memo,   "Memo1",                  "",   12,  12, 456, 120, "", "", -1, {.merkmale = NurLesen}},
    {BitBtn, "BitBtn1",                "",   12, 144, 220,  30, "mehr INFOs zum PDF-Drucker", "", 0},
    {Button, "integriertesPDFButton",  "",  248, 144, 220,  30, "einfaches PDF", "", 1},
    {Label,  "Label1",                 "",   12, 188, 220,  16, "diese Meldung nicht mehr anzeigen", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
};

}  // namespace

TPDFAuswahlForm::TPDFAuswahlForm() : Form("PDFAuswahlForm") {
  SetCaption("PDF erstellen oder per e-Mail senden");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 480, 216);
  Aufbauen(*this, PDFAuswahlFormLayout);
  Memo1 = Steuerelement<gui::Memo>("Memo1");
  BitBtn1 = Steuerelement<gui::BitBtn>("BitBtn1");
  integriertesPDFButton = Steuerelement<gui::Button>("integriertesPDFButton");
  Label1 = Steuerelement<gui::Label>("Label1");
  OnShow = [this] { FormShow(); };
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  integriertesPDFButton->OnClick = [this] { integriertesPDFButtonClick(); };
  Label1->OnClick = [this] { Label1Click(); };
  PDFAuswahlForm = this;
}

TPDFAuswahlForm::~TPDFAuswahlForm() {
  // Only the window it points to clears it, so the end of another instance leaves it as it is.
  if (PDFAuswahlForm == this) PDFAuswahlForm = nullptr;
}

void TPDFAuswahlForm::FormShow() {
  Memo1->SetLines({"Diesen Bericht können Sie direkt in Tessra durch Auswahl eines PDF-Druckers",
                   " >> als PDF speichern", " >> oder per e-Mail versenden.", "",
                   "Dazu ist nur die Installation eines (kostenlosen) PDF-Druckers erforderlich.", "",
                   "Alternativ dazu können einfache PDFs ohne Logo mit dem integrierten Tool erstellt werden."});
  // Set at each showing, because the same window is kept and reused between exports.
  BitBtn1->SetFocus();
}

// The message comes before the page is opened, since the page is on the web and needs the
// connection.
void TPDFAuswahlForm::BitBtn1Click() {
  MeldungZeigen("Stellen Sie bitte eine Internetverbindung her und klicken dann auf OK um mehr Infos zu erhalten ...");
  DateiAusfuehren(Hersteller().web + "/PDF-Drucker.htm");
  Close();
}

void TPDFAuswahlForm::integriertesPDFButtonClick() { Close(); }

// Ordner has to be set before this runs: with an empty path the marker's name would stand alone
// and mean the current directory.
void TPDFAuswahlForm::Label1Click() {
  // Only its presence counts; a marker that cannot be written means the hint comes again.
  DateiSicherErsetzen(Ordner / PDFHinweisMarker, "Hinweis: PDF Infos - wurde angezeigt.");
  Close();
}

}  // namespace tessra
