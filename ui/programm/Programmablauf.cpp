/*
 * Connects the start sequence in Programmstart to the real windows by filling a Startumgebung with
 * callbacks. Programmstart decides when each step runs; the callbacks create, show and query the
 * windows held in Startfenster.
 */
#include "ui/programm/Programmablauf.h"

#include "app/programm/DienstgeberModul.h"
#include "ui/fenster/Hauptmenuebefehle.h"
#include "app/zustand/Start.h"
#include "app/zustand/Zustand.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "payroll/programm/PersFormModul.h"
#include "platform/Dienste.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/PDFExport.h"
#include "ui/fenster/PasswordDlg.h"
#include "ui/fenster/WartenForm.h"

namespace tessra {

// Call before TessraStarten, which runs these lists during the start. Entries run in the order
// they were added.
void ModuleEinrichten(Startfenster& f) {
  DienstgeberModulEinrichten(f.NachHauptmenue);
  PDFModulEinrichten(f.NachWartenForm);
  BerichtsaufrufEinrichten(f.NachWartenForm);
  PersFormModulEinrichten(f.NachWartenForm);
  HauptmenueBefehleEinrichten(f.NachHauptmenue);
}

int TessraStarten(Startfenster& f, const std::function<void(gui::Form&)>& hauptschleife) {
  Startumgebung u;
  u.InstanzSperren = [](const std::string& name) {
    auto* sperre = Dienste().einzelinstanz;
    // Without a single-instance service the lock counts as obtained, so the start goes on.
    return sperre ? sperre->Sperren(name) : true;
  };
  // The lock is held until the process ends.
  u.InstanzFreigeben = [] {};
  u.TitelSetzen = [](const std::string& titel) { AnwendungstitelSetzen(titel); };
  u.FensterAnlegen = [&f] {
    f.Hauptmenue = gui::Erzeuge<THauptmenue>();
    f.WartenForm = gui::Erzeuge<TWartenForm>();
    for (auto& erzeugen : f.NachHauptmenue) erzeugen();
    f.PasswordDlg = gui::Erzeuge<TPasswordDlg>();
  };
  u.WartenFormZeigen = [&f] {
    f.WartenForm->Show();
    NachrichtenVerarbeiten();  // paint its pictures at once
    // Enabled only after the painting, so that the splash's display time doesn't include it.
    f.WartenForm->Timer1->SetEnabled(true);
  };
  u.WeitereFensterAnlegen = [&f] {
    for (auto& erzeugen : f.NachWartenForm) erzeugen();
  };
  u.KennwortDialog = [&f]() -> std::optional<std::string> {
    // The dialog is created once, so text from an earlier attempt is cleared before each showing.
    f.PasswordDlg->Password->SetText("");
    // nullopt means cancelled, which keeps it distinct from an empty password confirmed with OK.
    if (f.PasswordDlg->ShowModal() != gui::mrOk) return std::nullopt;  // Abbrechen, Esc, close box
    return Zustand().EingegebenesKennwort;
  };
  u.EldaModulLabelSetzen = [&f](const std::string& text) { f.Hauptmenue->EldaModulLabel->SetCaption(text); };
  u.HauptfensterLauf = [&f, &hauptschleife] { hauptschleife(*f.Hauptmenue); };
  return Programmstart(u);
}

}  // namespace tessra
