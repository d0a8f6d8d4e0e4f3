#include "app/zustand/DOpen.h"

#include "app/fach/AutoBackup.h"
#include "app/fach/DSGVO.h"
#include "app/fach/IOFehler.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"

namespace tessra {

void EinstellungenMitDienstgeberSpeichern() {
  try {
    EinstellungenSpeichern();
  } catch (const IOFehler& f) {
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

bool DokumentenOrdnerAnlegen() { return DokumentenOrdnerAnlegen(Zustand().DGKurzname); }

void DienstgeberAuswaehlen(const std::optional<std::string>& stamm) {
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
  if (auto& melden = Befehlstabelle().DienstgeberLabelAktualisieren) melden();
  DSGVOEintrag("Dienstgeber öffnen ");
  DSGVOProtokollBereinigen(Zustand().DGKurzname, true);
}

bool DienstgeberLoeschen(std::string_view stamm) { return DienstgeberLoeschen(stamm, Zustand().DGKurzname); }

}  // namespace tessra
