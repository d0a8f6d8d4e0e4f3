#include "ui/fenster/BerichtDrucken.h"

#include <algorithm>

#include "platform/Text1252.h"
#include "ui/fach/Berichtsdarstellung.h"
#include "ui/fach/Drucklayout.h"
#include "ui/fenster/sendenAnDruckerForm.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

// While a job runs: the busy cursor and the print-progress window with the page being sent. Both
// go away however the job ends, also when the printer fails in the middle of a page.
class DruckLaeuft {
 public:
  DruckLaeuft() : fenster_(sendenAnDruckerForm) {
    SanduhrZeigen(true);
    if (fenster_) fenster_->Show();
  }
  ~DruckLaeuft() {
    // The window may have been freed by the program's end while the job ran.
    if (fenster_ && fenster_ == sendenAnDruckerForm) fenster_->Hide();
    SanduhrZeigen(false);
  }
  DruckLaeuft(const DruckLaeuft&) = delete;
  DruckLaeuft& operator=(const DruckLaeuft&) = delete;
  void Seite(int n) {
    if (fenster_ && fenster_ == sendenAnDruckerForm) fenster_->SeiteMelden(n);
  }

 private:
  TsendenAnDruckerForm* fenster_;
};

}  // namespace

bool BerichtDrucken(const BerichtDruckAuftrag& a, Drucker& drucker) {
  if (BerichtLeer(a.bericht)) {
    MeldungZeigen(std::string(KeineDatenText));
    return false;
  }
  auto s = SchriftgradAusText(a.schriftgrad);
  if (!s) {
    MeldungZeigen("'" + a.schriftgrad + "' ist keine gültige Schriftgröße (" + std::to_string(KleinsterSchriftgrad) +
                  " bis " + std::to_string(GroessterSchriftgrad) + ")");
    return false;
  }
  DruckEinstellung e;
  e.schriftgrad = *s;
  e.logo = a.logo;
  fs::path logo = DateiOderNeu(a.ordner, LogoDateiName);
  if (a.logo && !BmpPixelGroesse(logo, e.logoBreite, e.logoHoehe)) {
    std::error_code ec;
    if (!fs::exists(logo, ec)) MeldungZeigen(std::string(LogoFehltText));
    e.logoBreite = e.logoHoehe = 0;
  }
  auto zeilen = DruckZeilen(a.bericht);
  auto auftrag = drucker.Beginnen(std::string(DruckTitel), a.mitDialog,
                                  a.querformat ? Seitenlage::Querformat : Seitenlage::Hochformat);
  if (!auftrag) return false;
  e.druckbareHoehe = static_cast<int>(auftrag->SeitenHoeheMm() * 10);
  DruckLaeuft laeuft;
  auto seiten = DruckSeitenAufbauen(zeilen, e);
  // Windows asks for the cell height; a point is 254/72 tenths of a millimetre.
  auto schrift = [&](int zellenhoehe, bool fett) {
    return DruckSchrift{a.schrift, zellenhoehe * 72.0 / 254.0, fett};
  };
  // The factor by which the lines of one kind (the bold titles, the rest) are drawn smaller, so
  // that the widest of them ends within the page.
  const double seitenBreite = auftrag->SeitenBreiteMm();
  auto faktor = [&](bool titel) {
    double f = 1;
    for (int versuch = 0; versuch < 5; ++versuch) {  // font sizes do not scale widths exactly
      double noetig = 1;
      for (const auto& seite : seiten)
        for (const auto& x : seite.schritte) {
          if (x.art != DruckSchritt::Art::Text || x.fett != titel) continue;
          const size_t ende = x.text.find_last_not_of(' ');
          if (ende == std::string::npos) continue;
          const DruckSchrift s = schrift(x.hoehe, x.fett);
          const double breite =
              auftrag->TextBreiteMm({s.Name, s.Punkte * f, s.Fett}, Aus1252(x.text.substr(0, ende + 1)));
          const double platz = seitenBreite - x.x / 10.0;
          if (breite > platz) noetig = std::min(noetig, platz / breite);
        }
      if (noetig >= 1) break;
      f *= noetig * 0.999;
    }
    return f;
  };
  const double textFaktor = faktor(false), titelFaktor = faktor(true);
  int nummer = 0;
  for (const auto& seite : seiten) {
    if (nummer > 0) auftrag->NeueSeite();
    laeuft.Seite(++nummer);
    for (const auto& x : seite.schritte) {
      if (x.art == DruckSchritt::Art::Logo) {
        auftrag->Bild(x.x / 10.0, x.y / 10.0, x.breite / 10.0, x.hoehe / 10.0, logo);
      } else if (x.text.find_first_not_of(' ') != std::string::npos) {
        DruckSchrift s = schrift(x.hoehe, x.fett);
        s.Punkte *= x.fett ? titelFaktor : textFaktor;
        auftrag->Text(x.x / 10.0, x.y / 10.0, s, Aus1252(x.text));
      }
    }
    NachrichtenVerarbeiten();
  }
  if (auftrag->Beenden()) return true;
  MeldungZeigen(DruckFehlerText("Der Bericht", *auftrag));
  return false;
}

std::string DruckFehlerText(const std::string& was, const Druckauftrag& auftrag) {
  const std::string grund = auftrag.Fehler();
  return was + " konnte nicht vollständig gedruckt werden" + (grund.empty() ? "." : ". " + grund);
}

}  // namespace tessra
