#pragma once
// The year's earlier payroll runs of an employee, as the calculation needs them.
// The store answers through this interface; the calculation itself does no file
// access.
#include <vector>

#include "store/Dezimal.h"

namespace tessra {

// A wage-type row of a stored run: its code and its amount (count x rate, in cents).
struct LohnartBetrag {
  int code = 0;
  Dezimal betrag;
  bool lst = true, sv = true;  // the row's wage-tax and social-insurance ticks
};

struct FruehererLauf {
  int Monat = 0;
  int Teilabrechnung = 0;
  Dezimal Brutto, SachbezuegeAbre;
  Dezimal Sonderzahlung, SZSVfrei;
  Dezimal InnerhSechstel, InnerhSechstelSVfrei;
  Dezimal SV_DN_SZ_Gesamt;
  Dezimal LstFreibetragSZ;
  // The month's allowances the run took: commuter allowance, commuter euro granted, family bonus.
  Dezimal NormArbeitszeit, Pendlereuro, FABObetrag;
  // What the run paid of the employee's monthly salary and "Zulage".
  Dezimal Gehalt, Zulage;
  // What a later run of the same month continues: the current pay's SV base (with the special
  // payments above the sixth as stored) and its wage tax, and the low-income reduction.
  Dezimal SVFreibetrag, SVBeitragsgrundlage, Sueberschreitung, ueberMaxSVBeitrGrdlSZ;
  Dezimal GrundlageLST, LohnsteuerBetrag;
  Dezimal AMPFG_RueckVerrBetrag;
  // The special-payment tax, and the tax the control sixth withheld.
  Dezimal LstSZ, KontrollsechstelLst;
  // The leave days of a leave compensation at the exit: they extend the month's SV ceiling.
  Dezimal UrlaubsersatzTage;
  std::vector<LohnartBetrag> Lohnarten;
};

enum class HistorieStatus {
  Gefunden,     // runs found (the list holds them)
  Keine,        // no run of this employee in this year
  NichtLesbar,  // the payroll file cannot be read now (in use, damaged)
};

class AbrechnungsHistorie {
 public:
  virtual ~AbrechnungsHistorie() = default;
  // Every stored run of the employee in the year (all months, all partial runs).
  // A run with a damaged amount throws FeldBeschaedigt (store/Satz.h), a
  // payroll file that ends in a torn record DateiUnvollstaendig (store/Satzdatei.h).
  virtual HistorieStatus LaeufeDesJahres(int persNr, int jahr, std::vector<FruehererLauf>& laeufe) = 0;
};

// A history held in memory: for tests and for callers that have the runs at hand.
class HistorieImSpeicher : public AbrechnungsHistorie {
 public:
  struct Eintrag {
    int persNr, jahr;
    FruehererLauf lauf;
  };
  std::vector<Eintrag> eintraege;
  bool nichtLesbar = false;

  void Hinzufuegen(int persNr, int jahr, const FruehererLauf& lauf) { eintraege.push_back({persNr, jahr, lauf}); }

  HistorieStatus LaeufeDesJahres(int persNr, int jahr, std::vector<FruehererLauf>& laeufe) override {
    laeufe.clear();
    if (nichtLesbar) return HistorieStatus::NichtLesbar;
    for (const Eintrag& e : eintraege)
      if (e.persNr == persNr && e.jahr == jahr) laeufe.push_back(e.lauf);
    return laeufe.empty() ? HistorieStatus::Keine : HistorieStatus::Gefunden;
  }
};

}  // namespace tessra
