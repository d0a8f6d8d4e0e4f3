/*
 * Hands the month's options to the writer, drives the dialogs from its result and returns that
 * result unchanged.
 */
#include "elda/MBGMAufruf.h"

#include "elda/EldaOrdnerFrage.h"
#include "platform/Dienste.h"

namespace tessra {

MBGMErgebnis MBGMAusfuehren(const MBGMOptionen& o) {
  MBGMErgebnis e = MBGMErstellen(o);
  for (const std::string& m : e.meldungen) MeldungZeigen(m);
  if (e.ordnerFragen) EldaOrdnerOeffnenFragen(ELDA_FRAGE_MBGM, o.datenordner);
  return e;
}

}  // namespace tessra
