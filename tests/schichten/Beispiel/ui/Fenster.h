// Not built: a window on the component model.
#include "app/Zustand.h"
#include "platform/Komponenten.h"
