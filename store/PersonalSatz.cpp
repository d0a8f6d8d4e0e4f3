/*
 * Fills a new employee record with its starting values and empties the reserved slots of an
 * existing one. Both go through the bytes held by the base class, so a field not named here stays
 * as it was, which is zero or empty in a new record.
 */
#include "store/PersonalSatz.h"

#include <cstring>

namespace tessra {

std::string PersonalSatz::Bezeichnung() const { return "Dienstnehmer " + std::to_string(PersNr()); }

PersonalSatz PersonalSatz::Neu(int32_t persNr, int32_t artDesLohnzettels) {
  PersonalSatz s;
  s.SetzePersNr(persNr);
  s.SetzeSozialeStellung(3);
  s.SetzeStaat("A");
  s.SetzeAdresseLand("A");
  s.SetzeBeitragsgruppe("D1");
  s.SetzeUrlaubsAnspruch(Dezimal(25));
  s.SetzemVERG("1");
  s.SetzeArtDesLohnzettels(artDesLohnzettels);
  s.SetzeAngestellter(true);
  s.SetzeKU(true);
  s.SetzeWF(true);
  s.SetzeIE(true);
  return s;
}

void PersonalSatz::LeereReserveFelder() {
  uint8_t* d = Daten();
  d[703] = 0;
  d[934] = 0;
  for (size_t off : {1036, 1087, 1138}) d[off] = 0;
  std::memset(d + 1208, 0, 4);
  std::memset(d + 1232, 0, 15 * 4);
  SetzeLandarbFrei(Dezimal(0));
  std::memset(d + 1394, 0, 6);
  std::memset(d + 1406, 0, 6);
  std::memset(d + 1418, 0, 6);
  std::memset(d + 1430, 0, 17 * 6);
  std::memset(d + 1549, 0, 3);
  // Seven text slots 51 bytes apart, from 2062 to 2368; zeroing the length byte is enough to make
  // each read as empty.
  for (size_t i = 0; i < 7; ++i) d[2062 + 51 * i] = 0;
}

}  // namespace tessra
