// Not built: a store header that includes only the platform.
#include "platform/Dienste.h"
