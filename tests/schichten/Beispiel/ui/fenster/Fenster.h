// Not built: a window on the component model.
#include "app/zustand/Zustand.h"
#include "platform/Komponenten.h"
