#include "store/Datumstexte.h"

#include <cstdio>

#include "app/Zustand.h"
#include "platform/Uhr.h"

namespace tessra {

std::string HeuteDatumTTMMJJJJ() { return Zustand().StartDatumTTMMJJJJ; }

namespace {
std::string Format(const char* f, int a, int b, int c) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, f, a, b, c);
  return puffer;
}
}  // namespace

std::string DatumJJJJMMTT() {
  Zeitpunkt t = Jetzt();
  return Format("%04d%02d%02d", t.jahr, t.monat, t.tag);
}

std::string ZeitHHMMSS() {
  Zeitpunkt t = Jetzt();
  return Format("%02d%02d%02d", t.stunde, t.minute, t.sekunde);
}

std::string DatumISO() {
  Zeitpunkt t = Jetzt();
  return Format("%04d-%02d-%02d", t.jahr, t.monat, t.tag);
}

std::string ZeitISO() {
  Zeitpunkt t = Jetzt();
  return Format("%02d:%02d:%02d", t.stunde, t.minute, t.sekunde);
}

}  // namespace tessra
