#include "app/fach/Beispieldienstgeber.h"

#include "store/Dezimal.h"

namespace tessra {

PersonalSatz BeispielDienstnehmer() {
  PersonalSatz s = PersonalSatz::Neu(1);  // the defaults of a new employee in the window
  s.SetzeFamName("Muster");
  s.SetzeVorname("Maria");
  s.Setzeweiblich(true);
  s.SetzeSVNr("1233150485");  // born 15.04.1985
  s.SetzeGeburtsdaten("1");   // the ELDA reference number: the personnel number, as the window proposes
  s.SetzeStrasse("Hauptstraße 12");
  s.SetzeAdresseLand("A");
  s.SetzePLZ(1010);
  s.SetzeOrt("Wien");
  s.SetzeBankKtoNr("AT611904300234573201");
  s.SetzeFamStand("ledig");
  s.SetzeBeruf("Bürokauffrau");
  s.SetzeEintrittsDatum("01.03.2020");
  s.SetzeSVtraeger("11");  // ÖGK, Landesstelle Wien
  s.SetzeGehalt(Dezimal(2450));
  s.SetzemBSGR("B002");
  s.SetzeBMVG(true);
  return s;
}

}  // namespace tessra
