/*
 * Reads an employee's stored runs of one year from the payroll file and copies each record into a
 * FruehererLauf for the calculation. The status separates runs found, no runs and an unreadable
 * file, so a read error does not pass for a year without earlier pay. Wage-type lines are
 * unpacked, and their amounts are worked out again from quantity and rate.
 */
#include "payroll/fach/AbrechnungsdateiHistorie.h"

#include <system_error>

#include "payroll/fach/Bruch.h"
#include "store/Abrechnungsdaten.h"
#include "store/Eingabe.h"

namespace tessra {

HistorieStatus AbrechnungsdateiHistorie::LaeufeDesJahres(int persNr, int jahr, std::vector<FruehererLauf>& laeufe) {
  laeufe.clear();
  auto saetze = AbrechnungenDesJahres(stem_, ext_, persNr, jahr);
  if (!saetze) {
    std::error_code fehler;
    // If the existence check itself fails, fehler is set and the file counts as unreadable,
    // because nothing proves it absent.
    bool da = std::filesystem::exists(Dateiname(stem_, ext_), fehler);
    return (da || fehler) ? HistorieStatus::NichtLesbar : HistorieStatus::Keine;
  }
  for (const AbrechnungsSatz& s : *saetze) {
    FruehererLauf l;
    l.Monat = s.Monat();
    l.Teilabrechnung = s.Teilabrechnung();
    l.Brutto = s.Brutto();
    l.SachbezuegeAbre = s.SachbezuegeAbre();
    l.Sonderzahlung = s.Sonderzahlung();
    l.SZSVfrei = s.SZSVfrei();
    l.InnerhSechstel = s.InnerhSechstel();
    l.InnerhSechstelSVfrei = s.InnerhSechstelSVfrei();
    l.SV_DN_SZ_Gesamt = s.SV_DN_SZ_Gesamt();
    l.LstFreibetragSZ = s.LstFreibetragSZ();
    l.NormArbeitszeit = s.NormArbeitszeit();
    l.Pendlereuro = s.PendlereuroGewaehrt();
    l.FABObetrag = s.FABObetrag();
    l.Gehalt = s.Gehalt();
    l.Zulage = s.Zulage();
    l.SVFreibetrag = s.SVFreibetrag();
    l.SVBeitragsgrundlage = s.SVBeitragsgrundlage();
    l.Sueberschreitung = s.Sueberschreitung();
    l.ueberMaxSVBeitrGrdlSZ = s.ueberMaxSVBeitrGrdlSZ();
    l.GrundlageLST = s.GrundlageLST();
    l.LohnsteuerBetrag = s.LohnsteuerBetrag();
    l.AMPFG_RueckVerrBetrag = s.AMPFG_RueckVerrBetrag();
    l.LstSZ = s.LstSZ();
    l.KontrollsechstelLst = s.KontrollsechstelLst();
    l.UrlaubsersatzTage = s.UrlaubsersatzTage();
    // An empty slot does not end the list; later slots are still read.
    for (int i = 1; i <= 10; ++i) {
      std::string zeile = s.Lohnarten(i);
      if (zeile.empty()) continue;
      Lohnzeile z = EntpackeLohnzeile(zeile);
      // The amount as the wage-type window rounded it when the run was stored.
      auto code = GanzzahlAusText(Getrimmt(z.Code));
      auto anzahl = ZahlAusText(z.Anzahl), satz = ZahlAusText(z.Satz);
      if (!code || !anzahl || !satz) continue;
      // The product is formed as a Bruch and rounded once: quantity 3 at rate 12.50 gives 37.50.
      l.Lohnarten.push_back({*code, Runde(Bruch(*anzahl) * *satz), z.Lst, z.SV});
    }
    laeufe.push_back(l);
  }
  // A readable file without a record for this person and year also gives Keine.
  return laeufe.empty() ? HistorieStatus::Keine : HistorieStatus::Gefunden;
}

}  // namespace tessra
