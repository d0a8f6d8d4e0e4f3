#include "app/DienstgeberModul.h"

#include "app/DatOpenForm.h"
#include "app/DatenForm.h"
#include "app/Befehle.h"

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
