#pragma once
// What the reports share (monthly, period and the ELDA listings): the report
// text they build, the number layouts of their columns, the period line, the
// reading of the record files with the busy test, and the employer heading.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/AbrechnungsSatz.h"
#include "store/AdresseBearb.h"
#include "store/Dezimal.h"
#include "store/PersonalSatz.h"

namespace tessra {

// What a report generator hands back to the window that started it.
struct BerichtErgebnis {
  std::vector<std::string> meldungen;  // to show in this order
  bool geschrieben = false;            // the work file holds the new report (possibly empty)
};

// The report being written: lines given as UTF-8 go to the work file as
// Windows-1252 with CR LF line ends; a page that must start on a new sheet gets
// a form feed in front of its first line. The lines go to a temporary file
// of this process's own beside the work file, which replaces the work file
// under the work file's lock (store/Dateisperre.h) only when the report is
// complete, so a failure never leaves half a report and no other user's
// report ever mixes in.
class Berichtstext {
 public:
  explicit Berichtstext(std::filesystem::path datei);
  ~Berichtstext();  // an unfinished report is thrown away
  Berichtstext(const Berichtstext&) = delete;
  Berichtstext& operator=(const Berichtstext&) = delete;

  void Zeile(std::string_view text = "");
  // The next line starts with a form feed.
  void Seitenvorschub() { vorschub_ = true; }
  // Puts the report (possibly empty) in place of the work file: erg.geschrieben,
  // or a message when it could not be written.
  void Abschliessen(BerichtErgebnis& erg);

 private:
  void Ausschreiben();
  std::filesystem::path datei_, temp_;
  int fd_ = -1;
  int fehler_ = 0;
  std::string puffer_;
  bool vorschub_ = false;
};

inline constexpr const char* MELDUNG_ABR_BELEGT = "Abrechnungsdatei wird gerade verwendet";
inline constexpr const char* MELDUNG_PER_BELEGT = "Personaldatei wird gerade verwendet";

// Number layouts: w:d a fixed-point amount with d decimals and a decimal point,
// right-aligned in at least w characters (a longer value is written whole);
// :w a whole number right-aligned in at least w characters.
std::string Zahl(Dezimal wert, int breite, int dezimalen);
void ZahlAnhaengen(std::string& zeile, Dezimal wert, int breite, int dezimalen);
std::string Ganz(int64_t wert, int breite);
// A text right-aligned in at least `breite` characters, never cut.
std::string Rechts(std::string_view text, int breite);
// ... and left-aligned, filled with blanks.
std::string Links(std::string_view text, int breite);
std::string Strich(char zeichen, int laenge);

// Rounded to whole cents, an exact half to the even cent.
Dezimal CentGeradeGerundet(Dezimal wert);

// "Für den Zeitraum von: ..." with day numbers when the period ends in December.
std::string ZeitraumZeile(int32_t monatVon, int32_t monatBis, int32_t jahr);

// The employer's short name: the stem without its folder.
std::string Kurzname(const std::string& stem);

// "Dienstgeber: " with salutation and name; the address line only when a town is entered.
void DienstgeberZeilen(Berichtstext& t, const DienstgeberKopf& dg);

// The fields of a payroll run that the period reports read, converted once
// when the file is read; the whole 2,236-byte record is not kept.
struct Lauf {
  explicit Lauf(const uint8_t* satz);
  int32_t Monat, Jahr, PersNr, Teilabrechnung, gehoertZuStandort, Kostenstelle;
  bool ueberSechzig;
  std::string Bemerkungen;
  Dezimal Normalstunden, Mehrstunden, Ueberstunden50, Ueberstunden75, Ueberstunden100,
      Ueberstunden200, Urlaubstunden, Fehlstunden, UrlaubsKontoTage, ZeitKontoStd,
      Brutto, Sonderzahlung, SZSVfrei, SonstSZ, BruttoGesamt,
      SachbezuegeAbre, SVFreibetrag, SVBeitragsgrundlage, ueberMaxSVBeitrGrdlSZ, Sueberschreitung,
      SV_DN_Gesamt, SVBeitragsGrundlageSonderzahlung, SV_DN_SZ_Gesamt, SonstSZSV, SV_AbzGes,
      ServiceEntgelt_eCard, Freibetr, GrundlageLST, LohnsteuerBetrag, LstFreibetragSZ,
      GrundlLstSZ, LstSZ, SonstSZLST, FABObetrag, LstGesamt,
      NettoBetrag, BMVGbetrag, Krankensch, NormArbeitszeit, DbDzKommStFreierBetrag,
      AuslandsTaet, Spesenersatz, Zukunftssicherung, AuslPensDG, Vorschuss,
      Exekution, Auszahlungsbetrag, KommPlus, KontrollsechstelLst;
  // The commuter euro granted, kept apart from »sonst.SZ LSt« (0 in a run before, whose
  // »sonst.SZ LSt« holds it).
  Dezimal Pendlereuro;
  // The run's wage-type rows of reimbursements (§ 26 EStG: per diems, mileage), within its gross pay.
  Dezimal Kostenersatz;
};

// The record files of a report, read once. The busy test comes first for the
// payroll file, then for the employee file; a busy or missing file gives its
// message, a read error its own, and `ok` stays false. A file that ends in a
// torn record throws DateiUnvollstaendig (store/Satzdatei.h): no report is
// written from it.
struct Bestand {
  bool ok = false;
  std::vector<PersonalSatz> personal;   // file order
  std::vector<Lauf> laeufe;             // file order, only those `auswahl` kept
};
struct Auswahl {
  bool abrechnungen = true;                               // false: the employee file only
  std::function<bool(const uint8_t*)> lauf = nullptr;     // keeps a stored run (null: all)
  // Reports that only sum: with `jeLauf` set every kept run is handed to it as
  // the file is read, and not kept; `personalGelesen` gets the employees
  // first, once their file is read.
  std::function<void(const std::vector<PersonalSatz>&)> personalGelesen = nullptr;
  std::function<void(const Lauf&)> jeLauf = nullptr;
};
Bestand BestandLesen(const std::string& stem, const std::string& perExt, const std::string& abrExt,
                     const Auswahl& auswahl, BerichtErgebnis& erg);

// Keeps the runs of months von..bis of the year, of one employee and one cost
// centre (0: all).
Auswahl ZeitraumAuswahl(int32_t von, int32_t bis, int32_t jahr, int32_t persNr = 0, int64_t kostenstelle = 0);

// The runs of each personnel number, in file order.
class LaeufeJeDN {
 public:
  explicit LaeufeJeDN(const Bestand& b);
  const std::vector<const Lauf*>& Von(int32_t persNr) const;

 private:
  std::unordered_map<int32_t, std::vector<const Lauf*>> m_;
};

}  // namespace tessra
