// Not built: a calculation file that includes the component model and a window.
#include "platform/Komponenten.h"
#include "store/Recht.h"
#include "ui/fenster/Fenster.h"
