#pragma once
// The windows the modules create at start-up live until the program ends; a test that plays a
// whole start frees them when its start ends (and before the next one).
#include "app/fenster/DatenForm.h"
#include "payroll/fenster/PersForm.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DruckOption.h"

namespace tessra::test {

inline void StartfensterFreigeben() {
  delete PersForm();
  delete DatenForm;
  DruOptFormFreigeben();
  DZFormFreigeben();
  DGAdatenFormFreigeben();
}

}  // namespace tessra::test
