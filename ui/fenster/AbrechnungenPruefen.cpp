#include "ui/fenster/AbrechnungenPruefen.h"

#include <filesystem>

#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "reports/monthly/ListeOhneAbrechnung.h"
#include "store/Dateisperre.h"
#include "store/Eingabe.h"
#include "store/Satzdatei.h"
#include "ui/fach/Berichtsdarstellung.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/DruckShow.h"

namespace tessra {

void AbrechnungenPruefen(const std::string& monat, const std::string& jahr) {
  if (Getrimmt(monat).empty() || Getrimmt(jahr).empty()) {
    MeldungZeigen(MELDUNG_ZEITRAUM_WAEHLEN);
    return;
  }
  std::filesystem::path ordner = std::filesystem::current_path();
  MonatsberichtAuftrag a;
  a.stem = (ordner / Zustand().DGKurzname).string();
  a.von = a.bis = ZiffernAlsZahl(monat);
  a.jahr = ZiffernAlsZahl(jahr);
  const std::filesystem::path berichte = Berichtsordner();
  if (berichte.empty()) return;  // said why
  a.berichtDatei = Arbeitsdatei(berichte);
  // The list and its viewer are this user's: the work file stays locked until the viewer has it.
  Dateisperre arbeitsdatei(a.berichtDatei);
  if (!arbeitsdatei.Gesperrt()) {
    MeldungZeigen(
        arbeitsdatei.FehlerText(verteilertexte::ArbeitsdateiBelegt, verteilertexte::BerichtNichtErstellt));
    return;
  }
  OhneAbrechnungDialog d;
  d.frage = [](const std::string& t) { return FrageJaNein(t); };
  d.meldung = [](const std::string& t) { MeldungZeigen(t); };
  d.listeZeigen = [] {
    if (BerichtAnzeigen()) BerichtSchriftgradSetzen("10", 10);
  };
  d.listeSchliessen = [] {};  // the list stays open beside the employee window
  try {
    ListeOhneAbrechnungPruefen(a, 1, d);
  } catch (const DateiUnvollstaendig& f) {  // no list from a torn file
    MeldungZeigen(f.what());
  }
}

}  // namespace tessra
