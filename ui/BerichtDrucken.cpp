#include "ui/BerichtDrucken.h"

#include "platform/Text1252.h"
#include "ui/Berichtsdarstellung.h"
#include "ui/Drucklayout.h"
#include "ui/sendenAnDruckerForm.h"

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
  if (zeilen.empty()) return false;  // no report, nothing to print
  auto auftrag = drucker.Beginnen(std::string(DruckTitel), a.mitDialog);
  if (!auftrag) return false;
  e.druckbareHoehe = static_cast<int>(auftrag->SeitenHoeheMm() * 10);
  DruckLaeuft laeuft;
  auto seiten = DruckSeitenAufbauen(zeilen, e);
  // Windows asks for the cell height; a point is 254/72 tenths of a millimetre.
  auto schrift = [&](int zellenhoehe, bool fett) {
    return DruckSchrift{a.schrift, zellenhoehe * 72.0 / 254.0, fett};
  };
  int nummer = 0;
  for (const auto& seite : seiten) {
    if (nummer > 0) auftrag->NeueSeite();
    laeuft.Seite(++nummer);
    for (const auto& x : seite.schritte) {
      if (x.art == DruckSchritt::Art::Logo) {
        auftrag->Bild(x.x / 10.0, x.y / 10.0, x.breite / 10.0, x.hoehe / 10.0, logo);
      } else if (x.text.find_first_not_of(' ') != std::string::npos) {
        auftrag->Text(x.x / 10.0, x.y / 10.0, schrift(x.hoehe, x.fett), Aus1252(x.text));
      }
    }
    NachrichtenVerarbeiten();
  }
  return auftrag->Beenden();
}

}  // namespace tessra
