/*
 * Builds the small window that shows how far the PDF has got. It has no handlers: PDFExportieren
 * shows it, writes each progress text into ZeileLabel, repaints it and hides it again.
 */
#include "ui/fenster/PDFvorbereiten.h"

#include "platform/Layout.h"

namespace tessra {

// Set by the constructor, so creating the window is enough to make it reachable here.
TPDFvorbereitenForm* PDFvorbereitenForm = nullptr;

namespace {

using namespace gui::layout;

const Zeile PDFvorbereitenLayout[] = {
    // kind  name          parent left top width height caption
    {Label, "Label1",     "",   16,  16, 220,  16, "die PDF-Datei wird erstellt ..."},
    {Label, "Label2",     "",   16,  44,  90,  16, "schreibe Zeile"},
    {Label, "ZeileLabel", "",  110,  44, 120,  16, " "},
};

}  // namespace

TPDFvorbereitenForm::TPDFvorbereitenForm() : Form("PDFvorbereitenForm") {
  SetCaption("PDF-Datei erstellen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 260, 80);
  Aufbauen(*this, PDFvorbereitenLayout);
  Label1 = Steuerelement<gui::Label>("Label1");
  Label2 = Steuerelement<gui::Label>("Label2");
  ZeileLabel = Steuerelement<gui::Label>("ZeileLabel");
  PDFvorbereitenForm = this;
}

TPDFvorbereitenForm::~TPDFvorbereitenForm() {
  // Left alone if it refers to another instance.
  if (PDFvorbereitenForm == this) PDFvorbereitenForm = nullptr;
}

}  // namespace tessra
