#include "payroll/programm/PersFormModul.h"

#include "app/zustand/Befehle.h"
#include "payroll/fenster/PersForm.h"

namespace tessra {

void PersFormModulEinrichten(std::vector<std::function<void()>>& nachWartenForm) {
  Befehlstabelle().PersFormZeigen = [] { PersFormZeigen(); };
  nachWartenForm.push_back([] {
    // Lives until the program ends, like every window created at start-up.
    if (!PersForm()) gui::Erzeuge<TPersForm>().release();
  });
}

}  // namespace tessra
