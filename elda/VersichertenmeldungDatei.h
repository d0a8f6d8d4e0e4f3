#pragma once
// The reduced insured-person notification file ("VR") of one employee, from the values of the
// employee window's notification panel: header, notification record and trailer, written whole
// under a temporary name and renamed into place.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Uhr.h"
#include "store/AdresseBearb.h"

namespace tessra {

inline constexpr const char* VR_HINWEIS_2023 = "Versichertenmeldung REDUZIERT ab 2019";
inline constexpr const char* VR_AUSWAHL_FEHLT =
    "A C H T U N G :  wählen Sie bitte einen Dienstnehmer und die \"Art der Meldung\" aus!";

// The panel's and the employee window's values, as texts the window shows. The window's own
// fields are never changed: what does not apply is left out of the file only.
struct VersichertenmeldungWerte {
  std::string art;  // "DN_Satzart": "M3", "M4", "M6", "M8", "M9", "S3", "S4"
  bool testdaten = false;
  std::string ADAT, RDAT, ZUGE, EBSV, AGRD, SAGR, KEAB, KEBI, UEAB, UEBI, NSGA, NSGE, BVAB, BVEN;
  // The rows the panel shows as not applicable, by control name ("EBSV", "RDAT", "KEAB", "KEBI",
  // "UEAB", "UEBI", "BVAB", "BVEN", the lists "ComboBox4" and "ComboBox5"): written blank.
  std::set<std::string> entfaellt;
  // The employee window.
  std::string famName, vorname, persNr, svNr, mREFU, mREFV;
  bool geringfuegig = false, freierDN = false, bmvg = false;
};

struct VersichertenmeldungOptionen {
  std::filesystem::path datenordner;
  std::string kurzname;
  DienstgeberKopf dienstgeber;
  int ausgabeJahr = 2022;
  std::string versionsDatum;
  std::string startDatumTTMMJJJJ;  // the day the program was started; empty: the clock's day
  std::function<Zeitpunkt()> uhr = Jetzt;
};

struct VersichertenmeldungErgebnis {
  std::filesystem::path datei;          // empty when none was written
  std::vector<std::string> meldungen;   // for the window, in this order
  bool ordnerFragen = false;            // ask ELDA_FRAGE_VERSICHERTENMELDUNG
};

// ELDA/<kurzname>_P_<persNr>_<first five letters of the family name, "_"-filled>_<art>.VR;
// nullopt with a message when a part is no safe file-name text.
std::optional<std::filesystem::path> VersichertenmeldungDateiname(const VersichertenmeldungOptionen& o,
                                                                 const VersichertenmeldungWerte& w,
                                                                 std::string& meldung);

// A deregistration ("M4", or its correction "M9"): the kinds that end the pay claim.
bool Abmeldung(const std::string& art);

// With leave compensation ("Urlaubsersatzleistung bis" given and applicable) a deregistration's pay
// claim ends on its last day: the message why ELDA would refuse the notification when "ADAT" is
// another date, nullopt when it is fine.
std::optional<std::string> UrlaubsersatzleistungPruefen(const VersichertenmeldungWerte& w);

// Date of birth from the SV number's digits 5 to 10 (DDMMYY) as DDMMYYYY, in the century that
// does not put it after `heute`. Empty when the number has fewer than ten digits.
std::string GeburtsdatumAusSVNr(const std::string& svNr, const Zeitpunkt& heute);

VersichertenmeldungErgebnis EldaVRDateiErstellen(const VersichertenmeldungOptionen& o,
                                                 const VersichertenmeldungWerte& w);

// As the create button runs it: the writer, its messages and the closing question.
VersichertenmeldungErgebnis EldaVRDateiErstellenUndFragen(const VersichertenmeldungOptionen& o,
                                                          const VersichertenmeldungWerte& w);

}  // namespace tessra
