#pragma once
// Monthly contribution-base notification (mBGM): the ELDA file of one month with a notification
// per employee, and its readable listing with the sums and the account proposal.
//
// The package total and each notification's sum stand in front of the positions they add up,
// so the month is computed whole in memory first and then written in one go. The inputs are
// read once; nothing is written before they have been checked, and the ELDA file is renamed
// into place only when complete.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "payroll/fach/Ausgabewerte.h"
#include "platform/Uhr.h"
#include "store/AdresseBearb.h"

namespace tessra {

inline constexpr const char* MBGM_BERICHT = "mBGM - Monatliche Beitragsgrundlagenmeldung";

// What the report options window hands over.
struct MBGMOptionen {
  std::filesystem::path datenordner;    // holds <kurzname>.PER/.ABR and the folder "ELDA"
  std::filesystem::path programmordner; // holds the account program's settings "K_Tessra.ini"
  std::filesystem::path berichtDatei;   // the report work file the listing goes into
  std::string kurzname;                 // employer short name, stem of the record files
  std::string abrechnungsEndung = "ABR";
  int monat = 0;                        // from-month
  int jahr = 0;
  int32_t persNr = 0;                   // number of "nurEinePersNrEdit"; 0 = every employee
  int32_t kostenstelle = 0;             // number of "KostenstelleEdit"; 0 = every cost centre
  bool storno = false;                  // "Storno mBGM" chosen
  bool testdaten = false;               // "ELDATestDatenCheckBox"
  bool ordnerFragen = false;            // "ELDADateiCheckBox": offer to open the folder afterwards
  bool exportFuerExcel = false;         // "Export für Excel"
  DienstgeberKopf dienstgeber;
  const Ausgabewerte* ausgabe = nullptr;  // the edition's values
  std::string versionsDatum;            // the edition's version date
  std::string startDatumTTMMJJJJ;       // the day the program was started; empty: the clock's day
  std::function<Zeitpunkt()> uhr = Jetzt;
};

struct MBGMErgebnis {
  std::vector<std::filesystem::path> dateien;  // written: the listing, the ELDA file when made
  std::filesystem::path eldaDatei;             // empty when no ELDA file was written
  std::vector<std::string> meldungen;          // for the window, in this order
  bool ordnerFragen = false;                   // ask ELDA_FRAGE_MBGM (elda/EldaOrdnerFrage.h)
  int anzahlMeldungen = 0;
};

// Name of the ELDA file: ELDA/<kurzname>[_DN<nr>]-<jahr><mm><mm>[_STO].mBGM.
std::filesystem::path MBGMDateiname(const MBGMOptionen& o);

// An employee's runs of the month go into one tariff block per tariff. A month with nothing to
// notify writes nothing (ELDA refuses a package without a notification) and says why.
MBGMErgebnis MBGMErstellen(const MBGMOptionen& o);

}  // namespace tessra
