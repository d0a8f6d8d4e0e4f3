#include "app/Zustand.h"

namespace tessra {

Programmzustand& Zustand() {
  static Programmzustand zustand;
  return zustand;
}

}  // namespace tessra
