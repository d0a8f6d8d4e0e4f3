#pragma once
// Contribution bases and positions of one payroll run in the monthly contribution-base
// notification: which bases are reported, their amounts and ceilings, and the tariff,
// reduction and supplement positions with the edition's rates. Pure calculation.
#include <string>
#include <vector>

#include "payroll/fach/Ausgabewerte.h"
#include "store/AbrechnungsSatz.h"
#include "store/Dezimal.h"

namespace tessra {

// The edition's values the notification needs.
struct MBGMWerte {
  Dezimal hoechstMonat;         // monthly ceiling of the general basis
  Dezimal hoechstFreierDN;      // monthly ceiling of a free service contract
  Dezimal hoechstSZ;            // ceiling of the special-payment basis
  Dezimal satzA08A09;           // accident-insurance reductions
  Dezimal hoechstTag;           // daily ceiling: each leave day of a leave compensation at the exit adds one
};
MBGMWerte MBGMWerteFuer(const Ausgabewerte& ausgabe);

// Rate of the further-training contribution (Z05) for a month: 0.35, from April 2019 0.5,
// from April 2021 0.8.
Dezimal Z05Satz(int monat, int jahr);

struct MBGMPosition {
  std::string code;         // "T01", "A01" ...
  std::string bezeichnung;  // label of the listing
  char satzVorzeichen = '+';
  Dezimal satz;             // percent, as written (without its sign character)
  Dezimal betrag;           // rounded to cents, signed: what goes into the file and the sum
  bool negativ = false;     // amount before rounding below 0
  int satzDezimalen = 0;    // listing: 2 (T01..T03) or 3 (V01, Z04) shows the rate line; 0 none
};

struct MBGMBasis {
  std::string code;         // "AB", "SZ" ...
  Dezimal betrag;           // unrounded
  std::vector<MBGMPosition> positionen;
};

// Casual employment (a single day) and shorter than a month, from a record's first and last day.
enum class MBGMBeschaeftigung { Regulaer, Fallweise, KuerzerAlsMonat };
MBGMBeschaeftigung MBGMBeschaeftigungsArt(int32_t vonDatum, int32_t bisDatum);

// What a tariff block's bases are computed from: the fields of one run, or of the month's runs of
// one employee and tariff summed.
struct MBGMLaufwerte {
  int monat = 0, jahr = 0;
  std::string mBSGR;                 // employment group
  std::string zuAbschlaege;          // flag string, 1 = A07 .. 12 = Z10
  std::string gruppe, gruppeSZ;      // low-income reduction of current pay and of special payments
  Dezimal satzLfd, satzSZ, kuLkWfMinderung;
  Dezimal svbg, sueberschreitung, fiktiveBMG, teilentgelt, unbezUrlaub, einmalzahlung, ueberMaxSZ;
  Dezimal sonderzahlung, altersteilzeitSZ;
  Dezimal bmvg, mvZuschlag, schlechtwetter, entwicklungshelfer, serviceEntgelt, aufloesungsabgabe;
  Dezimal urlaubsersatzTage;         // leave days of a leave compensation at the exit
};
MBGMLaufwerte MBGMLaufwerteAus(const AbrechnungsSatz& lauf);

// The month's runs of one employee and tariff as one: amounts and bases summed; the leave days of
// the month's leave compensation once (every run of the exit month carries them); a supplement or
// reduction flag of any run; rates and the low-income group of the month's last calculation, the
// special payments' group of the last run that pays one.
MBGMLaufwerte MBGMMonatswerte(const std::vector<const AbrechnungsSatz*>& laeufe);

// The bases of a run in their order, each with its positions. `freierDN` is the employee's flag.
std::vector<MBGMBasis> MBGMBasen(const MBGMLaufwerte& lauf, bool freierDN, MBGMBeschaeftigung art,
                                 const MBGMWerte& werte);
inline std::vector<MBGMBasis> MBGMBasen(const AbrechnungsSatz& lauf, bool freierDN, MBGMBeschaeftigung art,
                                        const MBGMWerte& werte) {
  return MBGMBasen(MBGMLaufwerteAus(lauf), freierDN, art, werte);
}

// Label of a basis code in the listing.
std::string MBGMBasisBezeichnung(const std::string& code);

}  // namespace tessra
