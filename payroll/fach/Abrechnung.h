#pragma once
// Gross-to-net calculation of one employee's payroll run over the employee
// window's fields: gross pay and special payments with the annual sixth,
// social-insurance bases and employee contributions, wage tax and net pay.
#include <optional>
#include <string>
#include <vector>

#include "payroll/fach/AbrechnungsHistorie.h"
#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Beitragssaetze.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Rueckfragen.h"
#include "store/Beschaeftigung.h"
#include "store/Dezimal.h"

namespace tessra {

// The four sums of the additional wage types of the run.
struct Lohnartensummen {
  Dezimal SummeLohnarten;            // added to the gross pay
  Dezimal SummeLohnartenLstFrei;     // free of wage tax
  Dezimal SummeLohnartenSVFrei;      // free of social insurance
  Dezimal SummeLohnartenDBKommFrei;  // free of DB, DZ and municipal tax
  // Parts by the catalogue's kind of the code (set by the calculation's own
  // summing): non-cash rows count as benefits in kind, not as gross pay, and
  // reimbursements and the Teuerungsprämie do not raise the annual sixth.
  Dezimal SummeLohnartenUnbar;
  Dezimal SummeLohnartenOhneSechstel;
  // Profit-share rows liable to social insurance (a special payment for it), and the part of
  // them liable to wage tax.
  Dezimal SummeGewinnbeteiligungSV, SummeGewinnbeteiligungSVLst;
};

// What the calculation keeps beside the fields; the payroll record binding
// reads these after a calculation.
struct Rechenwerte {
  // The year's earlier runs.
  Dezimal SummeSZBisher;             // special payments subject to social insurance
  Dezimal SummeSonderZlgBisher;      // special payments including the SV-free ones
  Dezimal SummeLstFreibetrSZBisher;  // special-payment tax allowances
  Dezimal SummeSZnachSVBisher;       // special payments within the sixth after contributions
  // Social insurance.
  Dezimal SZUeberHoechstbeitragsGrdl;
  Dezimal ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  Dezimal SZSVfreiDifferenz;
  Dezimal SZHoechstbeitragsDifferenz;
  Dezimal KUWFbasisSzUeberSechstel;
  Dezimal AbschlagSatzDN;  // sum of the rate reductions (0 or negative)
  Dezimal ZuschlagSatzSZ;  // rate supplement on special payments
  Beitragssaetze Saetze;   // rates of the Beschäftigtengruppe
  // Wage tax.
  Dezimal SteuerfreiSumme;
  Dezimal J6Wert;
  // What the month's earlier runs (the main run before a partial run) took of
  // the monthly allowances: commuter allowance, commuter euro, family bonus.
  Dezimal PendlerpauschaleMonat, PendlereuroMonat, FABOMonat;
  // The commuter allowance this run grants, once calculated; the employee's
  // amount in the field stays as it is.
  std::optional<Dezimal> Pendlerpauschale;
  // The commuter euro this run grants (apart from »sonst.SZ LSt«, which keeps what the clerk typed).
  Dezimal Pendlereuro;
  // What this run pays of the monthly salary (salaried employees) and of "Zulage".
  std::optional<Dezimal> GehaltLauf;
  std::optional<Dezimal> ZulageLauf;
  // The month's earlier runs: their current pay's SV base, wage-tax base and wage tax, the
  // base and the amount of their low-income reduction.
  Dezimal BruttoMonat, SVGrundlageMonat, LstGrundlageMonat, LstMonat, AMPFGGrundlageMonat, AMPFGMonat;
  // The employment as "Ein-/Austritt" gives it (nullopt: no readable date), and its days in an
  // entry or exit month (the SV days and the daily tariff; nullopt in a whole month).
  std::optional<Beschaeftigungszeit> Beschaeftigung;
  std::optional<int> Beschaeftigungstage;
  // The year's current pay up to and including this run, as the annual sixth counts it.
  Dezimal LfdBezuegeJahr;
  // Profit shares: the earlier runs' part liable to social insurance (it uses up the annual
  // ceiling of the special payments), this run's special-payment base of it, and the employee's
  // contributions on its tax-free part.
  Dezimal GewinnbeteiligungBisher, GewinnbeteiligungBasis, GewinnbeteiligungSV;
  // The profit share's part of the special payments' low-income reduction (0 or negative).
  Dezimal GewinnbeteiligungAMPFG;
  // The run's SV bases as the record stores them (the window shows them as reported).
  Dezimal SVGrundlage, SVGrundlageSZ;
  // The control sixth of the year's last run: the tax it withholds in this run, the special
  // payments it re-taxes by the tariff and their contributions.
  Dezimal KontrollsechstelLst, KontrollsechstelBetrag, KontrollsechstelSV;
};

// What the run settles before the calculation.
struct Laufvorgaben {
  // A partial run that shows the employee's master salary or "Zulage" unchanged: it pays only
  // what the month's earlier runs left of them.
  bool gehaltNurRest = false, zulageNurRest = false;
  // An earlier employment with this employer ended less than twelve months before the entry:
  // the provision contribution is due from the first day.
  bool mvAbErstemTag = false;
};

enum class Rechenergebnis {
  Berechnet,
  Abgebrochen,  // a message told the user why; nothing may be stored
};

// Messages of the calculation, as the user sees them.
namespace Meldungstexte {
inline constexpr const char* kGehaltOderStdLohn = "Checkbox Gehalt ODER StdLohn muß angekreuzt sein";
inline constexpr const char* kStundenlohnUebernommen =
    "ACHTUNG: Es muss für Arbeiter der Stundenlohn im Feld \"Gehalt/Std-Lohn\" erfasst werden. Der Stundenlohn "
    "wurde aus dem Feld \"Überstd-Satz\" übernommen. Bitte überprüfen Sie den Wert und speichern Sie die Daten des "
    "Dienstnehmers!";
inline constexpr const char* kAbrechnungsdateiBelegt = "Abrechnungsdatei wird gerade verwendet";
inline constexpr const char* kAltersteilzeitALV =
    "HINWEIS: Die ALV-Verminderung wird vom herabgesetzten Entgelt berechnet. Zur Beurteilung der Prozentminderung "
    "ist die gesamte Bemessungsgrundlage vor derAltersteilzeit zu betrachten.";
// What the info line of the run says when the control sixth withholds tax.
std::string KontrollsechstelInfo(Dezimal steuer);
// ... and when the commuter euro reduced the wage tax.
std::string PendlereuroInfo(Dezimal betrag);
inline constexpr const char* kSonderfall20 =
    "Sonderfall zur Berechnung der Versichertenanteile (SV darf 20 % der Geldbezüge nicht überschreiten ...) jetzt "
    "berücksichtigen?";
// Refusal for a Beschäftigtengruppe without rates.
std::string UnbekannteGruppe(const std::string& gruppe);
}  // namespace Meldungstexte

class Lohnabrechnung {
 public:
  // ausgabe: the edition's legal values the run is calculated by.
  Lohnabrechnung(const Ausgabewerte& ausgabe, Formularfelder& felder, AbrechnungsHistorie& historie,
                 Rueckfragen& rueckfragen)
      : a_(ausgabe), f_(felder), historie_(historie), r_(rueckfragen) {}

  // Sums of the wage-types window for this run.
  Lohnartensummen lohnarten;
  Laufvorgaben vorgaben;
  // Working values and year-to-date sums of the last calculation.
  Rechenwerte werte;
  // The earlier runs could not be read (busy file, damaged run, torn file): the
  // calculation stopped after saying why, as if the run had not been started.
  bool historieNichtLesbar = false;

  // The whole calculation. Throws Konvertierungsfehler for a field that is
  // not a number (the fields written so far keep their texts; nothing may be
  // stored).
  Rechenergebnis AbrechnungBerechnen();

  void LeereZahlenfelderNull();
  void BerechnungsfelderLoeschen();
  // Annual sixth and year-to-date sums; false when the earlier runs cannot be read.
  bool JahressechstelBerechnen();
  // The year's current pay with benefits in kind up to and including this run;
  // nullopt when the earlier runs cannot be read (the message has been shown).
  std::optional<Dezimal> LfdBezuegeBisher();
  // The year's special payments within the annual sixth up to and including this run.
  std::optional<Dezimal> SonderzahlungenBisher();
  bool AMPFGGruppePruefen() const;

 private:
  struct Schluessel {
    int persNr, monat, jahr, teil;
  };
  Schluessel LaufSchluessel() const;
  // The earlier runs that count for this run: months before it and the lower
  // partial runs of its own month. nullopt (message shown) when unreadable.
  std::optional<std::vector<FruehererLauf>> FruehereLaeufe(bool nurTeil0und1);
  void Jahressechstel(const std::vector<FruehererLauf>& laeufe);

  void Stufe1(const std::vector<FruehererLauf>& laeufe);
  void Stufe2Grundlagen();
  void Stufe2Beitraege();
  void Stufe3(const std::vector<FruehererLauf>& laeufe);
  void Kontrollsechstel(const std::vector<FruehererLauf>& laeufe, bool alleinverdiener, int kinder);
  void AMPFGAutomatisch();
  void Monatswerte(const std::vector<FruehererLauf>& laeufe);
  // The wage tax on current pay of a month's base: the daily tariff over the days of an entry
  // or exit month, else the monthly tariff.
  Bruch MonatsLohnsteuer(Dezimal grundlage, bool alleinverdiener, int kinder) const;

  Dezimal Z(std::string_view name) const { return f_.Zahl(name); }
  Dezimal B(std::string_view name, const Bruch& wert, int dez = 2) { return f_.SetzeBetrag(name, wert, dez); }

  const Ausgabewerte& a_;
  Formularfelder& f_;
  AbrechnungsHistorie& historie_;
  Rueckfragen& r_;
};

// A run's SV bases as the mBGM and the payroll account report them, from the bases the record
// stores: the stored current-pay base holds the special payments above the annual sixth (they
// carry contributions within the annual ceiling), which are reported as special payments; those
// above the annual ceiling stay with the current pay. Neither comes out negative; the two add up
// to the stored ones.
struct GemeldeteSVGrundlagen {
  Dezimal lfd, sz;
};
GemeldeteSVGrundlagen SVGrundlagenWieGemeldet(Dezimal svGrundlage, Dezimal svGrundlageSZ, Dezimal ueberschreitung,
                                              Dezimal ueberMaxSZ);

// The leave days of a leave compensation paid at the exit ("UrlaubsersatzTageEdit"): calendar
// days after the exit that the insurance runs on, each with the daily SV ceiling. Empty or below
// 0 counts as none; a text that is no whole number throws Konvertierungsfehler.
int UrlaubsersatzTage(const Formularfelder& felder);

// Values the payroll record stores beside the fields (shift of the SV-free
// excess, levy bases, rate totals), from the fields and the calculation's
// values after a calculation.
struct Speicherwerte {
  Dezimal SVBeitragsgrundlage, SVBeitragsGrundlageSonderzahlung;
  Dezimal KUGrundlage, WFGrundlage, LKGrundlage, SWGrundlage, IEGrundlage, NBGrundlage;
  Dezimal mBGMSatzLfd, mBGMSatzSZ;
  Dezimal DbDzKommStFreierBetrag;
  Dezimal ueberMaxSVBeitrGrdlSZ;
  std::optional<Dezimal> NormArbeitszeit;  // the commuter allowance granted, in place of the field's
  // What the run paid of the salary and "Zulage", in place of the fields (which show the
  // employee's master values).
  std::optional<Dezimal> Gehalt, Zulage;
  Dezimal KontrollsechstelLst, KontrollsechstelBetrag, KontrollsechstelSV, GewinnbeteiligungSV;
  Dezimal Pendlereuro;  // granted in the run
};
Speicherwerte SpeicherwerteBerechnen(const Formularfelder& felder, const Rechenwerte& werte,
                                     const Lohnartensummen& lohnarten);

}  // namespace tessra
