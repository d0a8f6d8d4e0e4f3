// Not built: a store file that reads the program state.
#include "app/zustand/Zustand.h"
#include "store/Recht.h"
