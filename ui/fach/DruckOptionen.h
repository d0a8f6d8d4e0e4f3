#pragma once
// The values of the report options window as plain data, and the small files that keep some of
// them per employer: <stem>DruOpt.dat, the monthly levy file <stem><year><month>DGADruOpt.dat and
// the marker <stem>_ohneFreibKommSt.opt. No window here: the options window copies its controls
// into DruckOptionen, and the generators receive that struct.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

// The report keys, exactly as the launchers write them and the dispatch compares them.
namespace berichte {
inline constexpr std::string_view Lohnabrechnung = "Lohn- / Gehaltsabrechnung";
inline constexpr std::string_view LohnkontenDetails = "Lohnkonten-Details";
inline constexpr std::string_view Ueberweisungsliste = "Überweisungsliste Lohn- / Gehaltsabrechnung";
inline constexpr std::string_view Lohnbestaetigung = "Arbeits- und Lohnbestätigung";
inline constexpr std::string_view Arbeitsstaette = "elektronische Übermittlung Adresse der Arbeitsstätte";
inline constexpr std::string_view LohnzettelElda = "elektronische Übermittlung Lohnzettel";
inline constexpr std::string_view Lohnkonten = "Lohnkonten";
inline constexpr std::string_view Betriebssummenblatt = "Betriebssummenblatt";
inline constexpr std::string_view DNZeiten = "Dienstnehmer-Zeiten";
inline constexpr std::string_view UrlaubZeitkonten = "Urlaubs- und Zeitkonten";
inline constexpr std::string_view DNDatenGesamt = "Dienstnehmer-Daten gesamt";
inline constexpr std::string_view LohnGehaltsliste = "Lohn-Gehaltsliste";
inline constexpr std::string_view DNAdressen = "Dienstnehmer-Adressen";
inline constexpr std::string_view DNGeburtsdaten = "Dienstnehmer-Geburtsdaten";
inline constexpr std::string_view MBGM = "mBGM - Monatliche Beitragsgrundlagenmeldung";
inline constexpr std::string_view LstDbDzKommSt = "Lohnsteuer DB DZ Kommunalsteuer";
inline constexpr std::string_view KommStErklaerung = "Kommunalsteuererklaerung";
}  // namespace berichte

// Every text and tick of the options window that a report reads; the defaults are the window's
// start values. Texts as the window shows them (UTF-8; the numeric ones are plain ASCII).
struct DruckOptionen {
  std::string Bericht;  // the report key (caption of DruckErgebnis)
  // row 1: levies
  std::string Kommunalst = "3", DB, DZ = "0,42";
  // row 2: Vienna employer levy
  bool DGA = false;  // "DGA (Wien)": the window ticks it for an employer in Vienna (AdresseInWien)
  std::string DGAAnzMitarb = "1", Wochen = "4", DGAabzug = "0", DGABeitrag = "2", befreitDGA = "0";
  // row 3: period
  std::string Jahr, VonTag = "1", MonatVon = "1", BisTag = "31", MonatBis = "1";
  bool DatumVorschlagen = true;
  bool MonatVonSichtbar = true;  // period validation runs only while the from-month is shown
  bool DGAAnzMitarbSichtbar = false;  // the monthly levy file is written only while it is shown
  // rows 4 to 11
  std::string nurStandort, nurEinePersNr, Zeilen = "6", Kostenstelle;
  bool LohnartenDetail = true, Kontierung = true, ohneFreibetrag = false, ELDADatei = true;
  std::string ELDASatzart, LohnzettelSatzart;
  bool ExportFuerExcel = false;  // the tick of "Export für Excel"
  bool ELDATestDaten = false, MitAuslandsTaet = false;
  // kept only in the option file, never shown
  std::string AnzMalusArb = "0", MalusArb = "0,00", AnzMalusAng = "0", MalusAng = "0,00", unbezUrl = "0,00";
};

// The edition's DB rate as the window shows it: "3,9" (2022), "3,7" (2023 and later).
std::string DBSatzText(int ausgabeJahr);

// Whether an employer address lies in Vienna (a postcode 1010 to 1239, or the town "Wien"):
// only there does "DGA (Wien)" start ticked.
bool AdresseInWien(std::string_view plz, std::string_view ort);

// Start values of the window for an edition, with the year proposed from the clock's year: that
// year while it is the edition's or the one before; a clock far behind, or a year after the
// edition's (an edition kept for its own year's reports), proposes the edition year.
DruckOptionen DruckOptionenStart(int ausgabeJahr, int uhrJahr);

// The input rules of the fields: each field filtered as its change handler does.
void DruckOptionenFiltern(DruckOptionen& o);

// File names (bare, in the data folder).
std::string DruckOptionenDateiName(std::string_view stem);  // <stem>DruOpt.dat
std::string DGAMonatsDateiName(std::string_view stem, const DruckOptionen& o);  // <stem><year><month>DGADruOpt.dat
std::string DGAMonatsDateiName(std::string_view stem, std::string_view jahr, std::string_view monat);
std::string OhneFreibetragDateiName(std::string_view stem);  // <stem>_ohneFreibKommSt.opt

// The fields of such a line: every character up to the next ";" or the end; none for an empty line.
std::vector<std::string> OptionsFelder(std::string_view text);

// The one line of each file, without line end. The options file keeps the DB rate per edition
// year: fields 15 and 16 the rate and year of `ausgabeJahr`, then the other years' pairs as the
// file held them before (`bisher`, its old text).
std::string DruckOptionenText(const DruckOptionen& o, int ausgabeJahr, std::string_view bisher = {});
std::string DGAMonatsText(const DruckOptionen& o);

// Writes <stem>DruOpt.dat (keeping the other editions' DB rates it holds), and the month's levy
// file while the employee count is shown, each replacing the file whole. false when a file could not be written: `fehler` (when given) then
// says which and why ("Datei X kann nicht geschrieben werden: Sie haben keine ...").
bool DruckOptionenSpeichern(const std::filesystem::path& ordner, std::string_view stem, const DruckOptionen& o,
                            int ausgabeJahr, std::string* fehler = nullptr);

// Fills the saved fields from the options file's text. The DB rate is the one saved for the
// edition's year, or the edition's proposal when the file holds none for it, or one that is no
// number, or the file is empty or missing; an empty text changes nothing else.
void DruckOptionenAusText(std::string_view text, DruckOptionen& o, int ausgabeJahr);
// DruckOptionenLaden: the same from <stem>DruOpt.dat in the folder; a missing file changes nothing
// but the DB rate.
// Throws std::runtime_error when the file exists but cannot be read.
void DruckOptionenLaden(const std::filesystem::path& ordner, std::string_view stem, DruckOptionen& o,
                        int ausgabeJahr);

// The marker of "ohne Freibetrag KommSt": created with its sentence when ticked, removed when not.
// Throws std::runtime_error when the file cannot be written or removed.
void OhneFreibetragMarkieren(const std::filesystem::path& ordner, std::string_view stem, bool an);
bool OhneFreibetragMarkiert(const std::filesystem::path& ordner, std::string_view stem);

}  // namespace tessra
