#pragma once
// The legal values of each edition: contribution rates, ceilings, the wage-tax
// tariff and its credits, and the catalogue of wage types. One table per
// payroll year; the caller passes the edition it runs as.
#include <array>
#include <span>
#include <string_view>

#include "store/Dezimal.h"

namespace tessra {

// Rates of a group of Beschäftigtengruppen with identical rates, in percent.
struct Satzzeile {
  std::string_view codes;  // four-character codes, separated by blanks
  Dezimal dnLfd, dgLfd, dnSZ, dgSZ;
  bool kaernten;  // employee special-payment rate + 0.75 with the Kärnten flag
};

struct Tarifstufe {
  Dezimal von, bis;  // above von, up to and including bis; bis 0 = no upper bound
  Dezimal satz;      // percent
  Dezimal steuerBeiVon;
};

// Bracket of the low-income reduction of the unemployment contribution.
struct AMPFGStufe {
  Dezimal bis;
  std::string_view gruppe;
  Dezimal satz;
  std::string_view gruppeLehrling;
  Dezimal satzLehrling;
};

// What a wage type is beside its liabilities: whether it is paid out and
// whether it is current pay for the annual sixth.
enum class LohnartArt {
  Bezug,             // pay in cash
  Kostenersatz,      // reimbursement (§ 26 EStG): paid out, but no pay, so outside the annual sixth
  Teuerungspraemie,  // § 124b Z 408 EStG: paid out, does not raise the annual sixth
  Unbar,             // non-cash: counts for the bases its ticks name, never paid out
  FiktiveGrundlage,  // notional SV base (unpaid leave): counts for the bases its ticks name, never paid out,
                     // is no benefit in kind and no pay for the annual sixth
  Gewinnbeteiligung, // profit share (§ 3 Abs 1 Z 35 EStG): paid out, a special payment for social insurance
                     // (§ 49 Abs 2 ASVG), no current pay for the annual sixth
};

// The unit of a tax-free per diem (§ 26 Z 4 EStG), whose rate the law limits per hour or per day.
enum class Diaeteneinheit { Keine, Stunde, Tag };

// A wage type of the catalogue.
struct Lohnart {
  int code;
  std::string_view text;
  bool lst;     // subject to wage tax
  bool sv;      // subject to social insurance
  bool dbKomm;  // subject to DB, DZ and municipal tax
  LohnartArt art = LohnartArt::Bezug;
  Diaeteneinheit diaet = Diaeteneinheit::Keine;
};

struct Ausgabewerte {
  int jahr;
  // Social insurance
  Dezimal hoechstSZJahr;           // annual ceiling of the special payments
  Dezimal hoechstFreierDNmitSZ;    // monthly ceiling, free employee with special-payment entitlement
  Dezimal hoechstFreierDNohneSZ;   // monthly ceiling, free employee without
  Dezimal hoechstTag;              // daily ceiling
  std::array<AMPFGStufe, 3> ampfg;
  std::span<const Satzzeile> beitragssaetze;
  // Wage tax
  std::array<Tarifstufe, 6> tarif;
  Dezimal verkehrsabsetzbetrag;
  // Sole-earner / single-parent credit per year: one child, two children,
  // each further child. Without a child there is none.
  Dezimal avabEinKind, avabZweiKinder, avabJeWeiteresKind;
  // Commuter allowance and commuter euro raised for the pay months from..to of the edition's year
  // (May 2022 to June 2023, § 124b EStG): the allowance by half, the commuter euro fourfold.
  int pendlerErhoehungVon = 0, pendlerErhoehungBis = 0;
  // Additional wage types
  std::span<const Lohnart> lohnarten;
};

// Whether the commuter increase applies to the pay month of the edition's table.
bool PendlerErhoehung(const Ausgabewerte& a, int monat, int jahr);

const Ausgabewerte& Ausgabe2022();
const Ausgabewerte& Ausgabe2023();
// The table of a payroll year; a year without its own table gets the latest.
const Ausgabewerte& AusgabewerteFuer(int jahr);


}  // namespace tessra
