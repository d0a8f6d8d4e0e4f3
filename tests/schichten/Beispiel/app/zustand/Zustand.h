// Not built: the program state includes a window.
#include "ui/fenster/Fenster.h"
