#include "app/programm/DienstgeberModul.h"

#include "app/fenster/DatOpenForm.h"
#include "app/fenster/DatenForm.h"
#include "app/zustand/Befehle.h"

namespace tessra {

void DienstgeberModulEinrichten(std::vector<std::function<void()>>& nachHauptmenue) {
  Befehlstabelle().DienstgeberAuswahlZeigen = [](bool neu) { DienstgeberFensterOeffnen(neu); };
  // The main window writes its own audit entry.
  Befehlstabelle().DienstgeberDatenZeigen = [] { DienstgeberDatenBearbeiten(false); };
  nachHauptmenue.push_back([] {
    // Lives until the program ends, like every window created at start-up.
    if (!DatenForm) gui::Erzeuge<TDatenForm>().release();
  });
}

}  // namespace tessra
