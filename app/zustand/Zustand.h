#pragma once
// Process-wide state shared by the windows and the start. One instance each,
// alive for the whole run; the start-up sequence fills it. The domain below
// never reads it: windows pass its values on as arguments.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Uhr.h"
#include "store/Satz.h"

namespace tessra {

struct Programmzustand {
  std::string DGKurzname;               // current employer's short name, stem of its files
  std::string Kennwort;                 // the password
  std::string EingegebenesKennwort;
  bool KennwortOK = false;
  bool LogoDrucken = true;
  std::string EinstellungenName = "Lohnver";
  std::string BerichtDokument = "VARN.DOC";
  std::string BerichtDateiName = "varn.doc";
  bool ExportFuerExcel = false;
  std::string VersionsDatum;
  bool NeueDNHinweisZeigen = true;
  int BerichtsMonatVorschlag = 0;
  // The data folder may not be written (told at the start): nothing is created there at the
  // start, the program runs to show what is there, and every change is refused with its cause.
  bool NurLesen = false;
  std::filesystem::path EigenerBerichtsordner;  // made for the reports when NurLesen (Berichtsordner)
  std::string StartDatumTTMMJJJJ;       // set when the main window is first shown
  std::string AdresseVorgabeName;
  std::string HilfeDateiName;

  // The settings record as last loaded; every field the program does not own is
  // written back from here unchanged.
  Satz Einstellungen = Satz(416);

  // Employer heading strings, loaded from employer record number 1.
  std::string DGAnrede, DGName, DGStrasse, DGLand, DGPLZ, DGOrt, DGTelefon, DGEMail;
  std::string DGBeitragskontoNr, DGSteuerNr, DGVersTraegerName, DGFinanzamtNr, DGFinanzamtNr2, DGDVRNr, DGDVRNr2;
  std::string DGGemeindeKz, DGGemeindeKz2, DGUebermittlerStNr, DGVersTraegerCode;
};

// The one instance.
Programmzustand& Zustand();
// Back to the values of a fresh start (tests).
void ZustandZuruecksetzen();

// The edition (payroll year) this process runs as, set once at start from the
// executable (app/zustand/Ausgabe.h has its values).
int AusgabeJahr();
// Only the program start and tests call this.
void SetzeAusgabeJahr(int jahr);

// Where the report work file "varn.doc" and its copies lie: the data folder; in one the user may
// not write (NurLesen), a folder of this user's own, made at the first report of the run, so that
// reports can still be shown, printed and opened in other programs. Empty when that folder cannot
// be made in the temporary folder: the user is told so, naming it, and no report is made.
std::filesystem::path Berichtsordner();

// The settings record "Lohnver.LOA" (from EinstellungenName) in the working folder.
std::filesystem::path EinstellungenDatei();
// Applies the defaults, creates the file with the default record when it is
// missing (in a folder the user may not write, the defaults stand in for it),
// reads it and takes over employer, logo flag and password.
// A file that cannot be created or read throws IOFehler.
void EinstellungenLaden();
// Writes employer, logo flag and password into the record as last loaded and
// replaces the file through a temporary file and a rename, so a failed write
// leaves the old file intact. Throws IOFehler when that fails.
void EinstellungenSpeichern();

// Loads record 1 of <DGKurzname>.ADR into the heading strings above.
// False when the file is missing or unreadable: the heading strings are then
// emptied (DGPLZ "0"), never left at another employer's values, and the user is
// told ("Dienstgeber-Daten nicht verfügbar!").
bool DienstgeberDatenLaden();

// The program's start date (DDMMYYYY), not today's: a run that passes midnight
// keeps it. Empty until the main window has been shown.
std::string HeuteDatumTTMMJJJJ();

// The audit log of the current employer (app/fach/DSGVO.h for any employer).
void DSGVOEintrag(std::string_view text);
int DSGVODatenLoeschen(const Zeitpunkt& datum);
void DSGVOProtokollAbfragen();

}  // namespace tessra
