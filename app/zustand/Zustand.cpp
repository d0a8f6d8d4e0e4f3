/*
 * Keeps the process-wide state and moves it between memory and disk. EinstellungenLaden takes the
 * short name, logo flag and password out of the settings record; DienstgeberDatenLaden then looks
 * up the heading by that short name, so the settings must be loaded first. EinstellungenSpeichern
 * goes the other way, and the DSGVO functions at the end pass the current short name on to their
 * two-argument or one-argument namesakes.
 */
#include "app/zustand/Zustand.h"

#include <cerrno>
#include <cstdlib>

#include "app/fach/DSGVO.h"
#include "app/fach/Einstellungen.h"
#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "store/AdresseBearb.h"

namespace tessra {

Programmzustand& Zustand() {
  static Programmzustand zustand;
  return zustand;
}

// Assigns into the existing instance, so references obtained earlier stay valid and see the
// defaults. The edition year has a static of its own and survives this.
void ZustandZuruecksetzen() { Zustand() = Programmzustand{}; }

namespace {
int& AusgabeJahrRef() {
  static int jahr = 2023;
  return jahr;
}
}  // namespace

int AusgabeJahr() { return AusgabeJahrRef(); }
void SetzeAusgabeJahr(int jahr) { AusgabeJahrRef() = jahr; }

namespace {
void KopfSetzen(const DienstgeberKopf& k) {
  auto& z = Zustand();
  z.DGAnrede = k.Anrede;
  z.DGName = k.Name;
  z.DGStrasse = k.Strasse;
  z.DGLand = k.Land;
  z.DGPLZ = k.PLZ;
  z.DGOrt = k.Ort;
  z.DGTelefon = k.Telefon;
  z.DGEMail = k.EMail;
  z.DGBeitragskontoNr = k.BeitragskontoNr;
  z.DGSteuerNr = k.SteuerNr;
  z.DGVersTraegerName = k.VersTraegerName;
  z.DGFinanzamtNr = k.FinanzamtNr;
  z.DGDVRNr = k.DVRNr;
  z.DGGemeindeKz = k.GemeindeKz;
  z.DGUebermittlerStNr = k.UebermittlerStNr;
  z.DGFinanzamtNr2 = k.FinanzamtNr2;
  z.DGDVRNr2 = k.DVRNr2;
  z.DGVersTraegerCode = k.VersTraegerCode;
  z.DGGemeindeKz2 = k.GemeindeKz2;
}
}  // namespace


bool DienstgeberDatenLaden() {
  auto kopf = DienstgeberKopfLesen(Zustand().DGKurzname);
  // Never a stranger's heading: emptied, and the user learns why.
  KopfSetzen(kopf ? *kopf : DienstgeberKopfAus(InitDienstgeberDaten()));
  // Shown after KopfSetzen, so the old employer's values are already gone while the message is up.
  if (!kopf) MeldungZeigen(DienstgeberDatenFehltMeldung());
  return kopf.has_value();
}

std::filesystem::path Berichtsordner() {
  auto& z = Zustand();
  std::error_code f;
  if (!z.NurLesen) return std::filesystem::current_path(f);
  // The folder is made once and reused; if it has vanished during the run, a new one is made. With
  // the error code, a failed check counts as "not a directory" and does not throw.
  if (z.EigenerBerichtsordner.empty() || !std::filesystem::is_directory(z.EigenerBerichtsordner, f)) {
    // A name nobody else can have taken, made for this user only (mode 0700).
    const std::filesystem::path temp = std::filesystem::temp_directory_path(f);
    // mkdtemp writes the final name over the six X's, hence the modifiable string.
    std::string vorlage = (temp / "tessra-berichte-XXXXXX").string();
    if (!::mkdtemp(vorlage.data())) {
      // Saved at once, because building the message may change errno.
      const int fehler = errno;
      // Said as what it is: the program's own folder in the temporary folder, not the data folder.
      MeldungZeigen("Der Bericht kann nicht erstellt werden: Tessra kann seinen eigenen Ordner für Ihre Berichte "
                    "im temporären Ordner " + temp.string() + " nicht anlegen (" +
                    SchreibUrsache(temp / "tessra-berichte", fehler) +
                    "). Da der Datenordner nur gelesen werden kann, legt Tessra die Berichte dort ab.");
      return {};
    }
    z.EigenerBerichtsordner = vorlage;
  }
  return z.EigenerBerichtsordner;
}

std::filesystem::path EinstellungenDatei() { return std::filesystem::path(Zustand().EinstellungenName + ".LOA"); }

void EinstellungenLaden() {
  auto& z = Zustand();
  z.EinstellungenName = "Lohnver";
  z.BerichtDokument = "VARN.DOC";
  z.ExportFuerExcel = false;
  // NurLesen must be set by now: it decides whether a missing file may be created.
  Satz satz = EinstellungenLesen(EinstellungenDatei(), !z.NurLesen);
  z.Einstellungen = satz;
  z.DGKurzname = satz.Text(einstellungen::DGKurzname, 13);
  z.LogoDrucken = satz.B(einstellungen::LogoDrucken);
  z.Kennwort = satz.Text(einstellungen::Kennwort, 50);
}

void EinstellungenSpeichern() {
  auto& z = Zustand();
  Satz satz = z.Einstellungen;
  satz.SetzeText(einstellungen::DGKurzname, 13, z.DGKurzname);
  satz.SetzeB(einstellungen::LogoDrucken, z.LogoDrucken);
  satz.SetzeText(einstellungen::Kennwort, 50, z.Kennwort);
  EinstellungenSchreiben(EinstellungenDatei(), satz);
  // Taken over only after the write has succeeded; when it throws, the record as last loaded
  // stays.
  z.Einstellungen = satz;
}

std::string HeuteDatumTTMMJJJJ() { return Zustand().StartDatumTTMMJJJJ; }

void DSGVOEintrag(std::string_view text) { DSGVOEintrag(Zustand().DGKurzname, text); }
int DSGVODatenLoeschen(const Zeitpunkt& datum) { return DSGVODatenLoeschen(Zustand().DGKurzname, datum); }
void DSGVOProtokollAbfragen() { DSGVOProtokollAbfragen(Zustand().DGKurzname); }

}  // namespace tessra
