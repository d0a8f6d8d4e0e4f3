#include "store/AbrechnungsSatz.h"

#include <cstring>
#include <optional>
#include <stdexcept>

namespace tessra {

std::string AbrechnungsSatz::Bezeichnung() const {
  return "Abrechnung " + std::to_string(Monat()) + "/" + std::to_string(Jahr()) + " (Teilabrechnung " +
         std::to_string(Teilabrechnung()) + ") des Dienstnehmers " + std::to_string(PersNr());
}

Dezimal AbrechnungsSatz::BetragAn(const uint8_t* satz, size_t off, const char* feld) {
  if (satz[off] == 0) return Dezimal();  // exponent 0: zero, most of a run's fields
  if (std::optional<Dezimal> w = R48WertAn(satz, off)) return *w;
  throw FeldBeschaedigt(AbrechnungsSatz(satz).Bezeichnung(), feld);
}

Dezimal AbrechnungsSatz::PendlereuroGewaehrtAn(const uint8_t* satz) {
  if (satz[PendlereuroStand_Offset] != PendlereuroVorher) return BetragAn(satz, Pendlereuro_Offset, "Pendlereuro");
  // Before, the commuter euro was written into »sonst.SZ LSt« as a credit.
  return Max(-BetragAn(satz, SonstSZLST_Offset, "SonstSZLST"), Dezimal());
}

AbrechnungsSatz AbrechnungsSatz::Neu() {
  AbrechnungsSatz s;
  s.SetzeSV_Lohn_Tage(30);
  s.SetzeVVON(1);
  return s;
}

void AbrechnungsSatz::LeereReserveFelder() {
  uint8_t* d = Daten();
  std::memset(d + 886, 0, 3);
  std::memset(d + 890, 0, 6);
  std::memset(d + 1990, 0, 6);
  std::memset(d + 2230, 0, 6);
}

size_t AbrechnungsSatz::LohnartOffset(int i) {
  if (i < 1 || i > 10) throw std::out_of_range("Lohnart 1..10");
  return LOHNARTEN_OFFSET + 51 * size_t(i - 1);
}

}  // namespace tessra
