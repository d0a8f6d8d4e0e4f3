/*
 * Connects the employer file functions with the shared state, whose DGKurzname names the current
 * employer. Creating and selecting change that name only after the file work or the choice has
 * succeeded, and the steps that follow read it from there. The overloads without a current name
 * fill it in from the state and pass the call on.
 */
#include "app/zustand/DOpen.h"

#include <filesystem>

#include "app/fach/AutoBackup.h"
#include "app/fach/Beispieldienstgeber.h"
#include "app/fach/DSGVO.h"
#include "app/fach/IOFehler.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "store/Personal.h"

namespace tessra {

void EinstellungenMitDienstgeberSpeichern() {
  try {
    EinstellungenSpeichern();
  } catch (const IOFehler& f) {
    // The failure ends here, so callers carry on and the new employer stays current for this run
    // even though the settings were not written.
    MeldungZeigen(f.what());
  }
}

bool DienstgeberAnlegen(std::string_view eingabe) {
  auto name = DienstgeberDateienAnlegen(eingabe);
  if (!name) return true;
  Zustand().DGKurzname = *name;
  MeldungZeigen("Der Dienstgeber " + *name + ". wurde angelegt und zur Bearbeitung ausgewählt");
  return false;
}

void BeispielDienstgeberAnlegen() {
  std::error_code f;
  // Must be asked before the files are created, since afterwards an old DEMO.PER could not be told
  // from a new one, and the sample employee belongs only in a new one.
  if (std::filesystem::exists(std::string(BEISPIEL_DIENSTGEBER) + ".PER", f)) {
    DienstgeberAnlegen(BEISPIEL_DIENSTGEBER);
    return;
  }
  auto name = DienstgeberDateienAnlegen(BEISPIEL_DIENSTGEBER);
  if (!name) return;  // the user was told why
  Zustand().DGKurzname = *name;
  // Through the store like any saved employee; it confirms nothing here, the message below says it all.
  if (SatzEinfuegen(*name, "PER", BeispielDienstnehmer(), false) != Ergebnis::Erledigt) return;
  MeldungZeigen("Der Beispiel-Dienstgeber \"DEMO\" wurde angelegt und zur Bearbeitung ausgewählt. Er enthält die "
                "Beispiel-Dienstnehmerin \"Muster\" (Personal-Nr. 1), noch ohne Abrechnungen: Probieren Sie damit "
                "alles aus. Ihre eigene Firma legen Sie im Hauptmenü unter \"Dienstgeber / neu\" an.");
}

bool DokumentenOrdnerAnlegen() { return DokumentenOrdnerAnlegen(Zustand().DGKurzname); }

void DienstgeberAuswaehlen(const std::optional<std::string>& stamm) {
  // Comes first because DGKurzname still names the employer being left; after the assignment below
  // the backup would be of the new one.
  AutoBackupAnlegen(Zustand().DGKurzname);
  if (!stamm) {
    MeldungZeigen("Bitte selektieren Sie vorher einen Dienstgeber");
  } else {
    Zustand().DGKurzname = *stamm;
    EinstellungenMitDienstgeberSpeichern();
    DienstgeberDatenLaden();
  }
  // A folder that cannot be created ends the action here, after the change of employer.
  if (!DokumentenOrdnerAnlegen()) return;
  // Without a selection the steps from here on still run, for the unchanged employer.
  if (auto& melden = Befehlstabelle().DienstgeberLabelAktualisieren) melden();
  DSGVOEintrag("Dienstgeber öffnen ");
  DSGVOProtokollBereinigen(Zustand().DGKurzname, true);
}

bool DienstgeberLoeschen(std::string_view stamm) { return DienstgeberLoeschen(stamm, Zustand().DGKurzname); }

}  // namespace tessra
