/*
 * Runs the PDF export from start to finish: hint, check for data, save-as window, check of the
 * font size, writing with progress, opening the result. From the data check on, a refusal, a
 * cancel or a file error ends the run with an empty path. The windows are created once, reused for
 * each export and reached through global pointers that their constructors set.
 */
#include "ui/fenster/PDFExport.h"

#include "platform/Dienste.h"
#include "store/Eingabe.h"
#include "ui/fach/Berichtsdarstellung.h"
#include "ui/fach/PDFBericht.h"
#include "ui/fach/PrintPDF.h"
#include "ui/fenster/PDFAuswahlFormUnit.h"
#include "ui/fenster/PDFspeichernUnter.h"
#include "ui/fenster/PDFvorbereiten.h"

namespace tessra {
namespace {

// The windows live until the program ends, like every window created at start-up.
void FensterAnlegen() {
  // release() gives up the owner; the constructor has already stored the window in the global
  // pointer, and that pointer keeps a second one from being made.
  if (!PDFAuswahlForm) gui::Erzeuge<TPDFAuswahlForm>().release();
  if (!PDFSpeichernUnterForm) gui::Erzeuge<TPDFSpeichernUnterForm>().release();
  if (!PDFvorbereitenForm) gui::Erzeuge<TPDFvorbereitenForm>().release();
}

}  // namespace

void PDFModulEinrichten(std::vector<std::function<void()>>& nachWartenForm) {
  // Only queued here; PDFExportieren makes the same call, so an export does not depend on the
  // queue having run.
  nachWartenForm.push_back(FensterAnlegen);
}

std::filesystem::path PDFExportieren(const PDFExportAuftrag& a) {
  FensterAnlegen();
  const std::filesystem::path ordner = a.ordner.empty() ? std::filesystem::current_path() : a.ordner;
  if (!std::filesystem::exists(ordner / PDFHinweisMarker)) {
    PDFAuswahlForm->Ordner = ordner;
    PDFAuswahlForm->ShowModal();  // however it is closed, the export goes on
  }
  if (!a.berichtDa || BerichtLeer(a.bericht)) {
    MeldungZeigen(std::string(KeineDatenText));
    return {};
  }

  auto& speichern = *PDFSpeichernUnterForm;
  // Before ShowModal, because the window's question about an existing file looks in this folder.
  speichern.OrdnerSetzen(ordner);
  // Only "Speichern" saves: "Abbrechen" and the window's close box cancel.
  if (speichern.ShowModal() != gui::mrOk) return {};

  // The size arrives as typed text, so it can fail twice: as no number at all, or as a number
  // outside the limits.
  const auto s = GanzzahlAusText(a.schriftgrad);
  if (!s) {
    MeldungZeigen("'" + a.schriftgrad + "' ist kein gültiger Integerwert");
    return {};
  }
  if (*s < PDFSchriftgradMin || *s > PDFSchriftgradMax) {
    MeldungZeigen("'" + a.schriftgrad + "' ist keine gültige Schriftgröße (" + std::to_string(PDFSchriftgradMin) +
                  " bis " + std::to_string(PDFSchriftgradMax) + ")");
    return {};
  }

  const std::filesystem::path ziel = speichern.Ziel();
  auto& fortschritt = *PDFvorbereitenForm;
  fortschritt.ZeileLabel->SetCaption(" ");
  fortschritt.Show();
  // Painted at once, because BerichtAlsPDF keeps this function busy until the file is written.
  fortschritt.Repaint();
  PDFBerichtOptionen optionen;
  optionen.schriftgrad = *s;
  long meldungen = 0;
  try {
    BerichtAlsPDF(a.bericht, optionen, ziel.string(), [&](const std::string& text) {
      // The caption changes at each call, but a text that starts with a digit is painted only at
      // calls 100, 200 and so on; other texts are painted immediately.
      fortschritt.ZeileLabel->SetCaption(text);
      // Painting every line would cost more than writing it.
      if (++meldungen % 100 == 0 || text.front() < '0' || text.front() > '9') fortschritt.Repaint();
    });
  } catch (const PDFDateiFehler& f) {
    fortschritt.Hide();
    MeldungZeigen(f.what());
    return {};
  }
  DateiAusfuehren(ziel.string());
  fortschritt.Hide();
  return ziel;
}

}  // namespace tessra
