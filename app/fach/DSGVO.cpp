#include "app/fach/DSGVO.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "app/fach/Sperrdateien.h"
#include "platform/Dienste.h"
#include "platform/Formate.h"
#include "platform/Text1252.h"
#include "store/Abrechnungsdaten.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {

namespace {
std::filesystem::path DateiMitEndung(std::string_view stem, std::string_view ext) {
  return std::filesystem::path(std::string(stem) + std::string(ext));
}

// Counts (and with `loeschen` deletes) the runs up to the month; nullopt when busy.
std::optional<int> LaeufeBis(const std::string& stem, int grenze, bool loeschen) {
  int anzahl = 0;
  Ergebnis e = AbrechnungenLoeschenBis(stem, "ABR", grenze, false, anzahl, loeschen);
  if (e == Ergebnis::Erledigt) return anzahl;
  std::error_code f;
  if (e == Ergebnis::Belegt && !std::filesystem::exists(stem + ".ABR", f)) return 0;
  return std::nullopt;
}
}  // namespace

std::string DSGVOZeitText(const Zeitpunkt& t) { return ZeitFormatieren("d.M.yyyy h:m:s", t); }

int32_t DSGVODatumSchluessel(const Zeitpunkt& t) { return t.jahr * 10000 + t.monat * 100 + t.tag; }

std::filesystem::path DSGVODatei(std::string_view stem) { return DateiMitEndung(stem, ".DSP"); }

std::optional<std::vector<DSGVOSatz>> DSGVOLesen(std::string_view stem) {
  Satzdatei d(DSGVODatei(stem), DSGVOSatzGroesse, Satzdatei::Art::Lesen);
  std::vector<DSGVOSatz> saetze;
  if (!d.Durchlaufen([&](size_t, const uint8_t* s) { saetze.emplace_back(s); })) return std::nullopt;
  return saetze;
}

bool DSGVOProtokollSchreiben(std::string_view stem, std::string_view text, int32_t benutzerID,
                             int32_t personalID, int32_t abrechnungID) {
  Zeitpunkt jetzt = Jetzt();
  DSGVOSatz satz;
  satz.SetzeText(DSGVOSatz::VorgangTyp, 50, text);
  satz.SetzeText(DSGVOSatz::DatumUhrzeit, 20, DSGVOZeitText(jetzt));
  satz.SetzeI32(DSGVOSatz::DatumSchluessel, DSGVODatumSchluessel(jetzt));
  satz.SetzeI32(DSGVOSatz::BenutzerID, benutzerID);
  satz.SetzeI32(DSGVOSatz::PersonalID, personalID);
  satz.SetzeI32(DSGVOSatz::AbrechnungID, abrechnungID);
  const std::filesystem::path datei = DSGVODatei(stem);
  // Created exclusively when missing; appended under the log's lock, which the
  // purge holds too, behind the last whole entry (a tail cut off mid-write is
  // written over, so the entries stay at their multiples of 252).
  int angelegt = DateiNeuAnlegen(datei, "");
  bool ok = angelegt == 0 || angelegt == EEXIST;
  if (ok) {
    Satzdatei log(datei, DSGVOSatzGroesse, Satzdatei::Art::Aendern);
    ok = log.Anhaengen(satz.Daten());
  }
  if (!ok) {
    MeldungZeigen("Protokoll-Datei wird von einer anderen Anwendung verwendet");
    return false;
  }
  return true;
}

void DSGVOEintrag(std::string_view stem, std::string_view text) {
  // Another user's entry holds the marker for a moment only: it is waited for
  // as the stores wait for a busy file (busy cursor); a marker that stays longer
  // (left by a crash) skips the entry without a word.
  using Uhr = std::chrono::steady_clock;
  const Uhr::time_point frist = Uhr::now() + SperrWartezeit();
  std::chrono::milliseconds pause(1);
  bool sanduhr = false;
  std::optional<Sperre> marker;
  SperrErgebnis e;
  while ((e = Sperre::Setzen(stem, "SDP", SperrTextDSGVO, marker)) == SperrErgebnis::Vorhanden &&
         Uhr::now() < frist) {
    if (!sanduhr) SanduhrZeigen(sanduhr = true);
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(10));
  }
  if (sanduhr) SanduhrZeigen(false);
  switch (e) {
    case SperrErgebnis::Vorhanden: return;  // skipped without a word
    case SperrErgebnis::Fehler:
      MeldungZeigen("Protokoll-Datei wird von einer anderen Anwendung verwendet");
      return;
    case SperrErgebnis::Gesetzt: break;
  }
  DSGVOProtokollSchreiben(stem, text, 1, 0, 0);
}

int DSGVOProtokollBereinigen(std::string_view stem, bool bericht) {
  Zeitpunkt heute = Jetzt();
  const int32_t grenze = DSGVODatumSchluessel(heute) - 10000;
  auto alt = [&](const uint8_t* s) { return I32An(s, DSGVOSatz::DatumSchluessel) < grenze; };
  int entfernt = 0;
  {
    // Under the lock every entry takes: an entry is in the new log or written
    // after it. A log someone holds is left for the next purge.
    Satzdatei log(DSGVODatei(stem), DSGVOSatzGroesse, Satzdatei::Art::Aendern);
    if (!log.Offen()) return 0;
    if (!log.Durchlaufen([&](size_t, const uint8_t* s) { entfernt += alt(s) ? 1 : 0; })) return 0;
    if (entfernt == 0) return 0;
    // One rename replaces the log: the old log stays whole until the new one is complete.
    if (!log.Weglassen(DateiMitEndung(stem, "._DP"), alt)) {
      MeldungZeigen("Der Vorgang konnte nicht abgeschlossen werden. Prüfen Sie bitte die Netzwerkverbindung und "
              "die Zugriffsrechte. Beenden Sie das Modul und wählen Sie dann im Hauptmenü / Extras / "
              "Datenverbindung freigeben! Führen Sie den Vorgang dann nochmals aus.");
      return 0;
    }
  }
  if (bericht)
    DSGVOProtokollSchreiben(stem, std::to_string(entfernt) + " Einträge gelöscht vor " + std::to_string(grenze) + "!",
                            0, 0, 0);
  return entfernt;
}

std::optional<std::filesystem::path> DSGVOProtokollExportieren(std::string_view stem) {
  std::error_code f;
  if (!std::filesystem::exists(DSGVODatei(stem), f)) return std::nullopt;
  auto saetze = DSGVOLesen(stem);
  if (!saetze) return std::nullopt;
  std::filesystem::path ordner("CSVBerichte");
  std::filesystem::create_directories(ordner, f);
  Zeitpunkt t = Jetzt();
  std::string name = std::string(stem) + "_Protokoll" + std::to_string(t.jahr) + std::to_string(t.monat) +
                     std::to_string(t.tag) + std::to_string(t.stunde) + std::to_string(t.minute) +
                     std::to_string(t.sekunde) + ".csv";
  std::filesystem::path datei = ordner / name;
  std::string inhalt = "BenutzerID;Datum Uhrzeit;VorgangTyp;PersonalID;AbrechnungID\r\n";
  // One line of five columns per entry: a ";" in a text would shift the
  // columns, a line break would split the row.
  auto spalte = [](std::string t) {
    for (char& c : t) {
      if (c == ';') c = ',';
      if (c == '\r' || c == '\n') c = ' ';
    }
    return t;
  };
  for (const auto& s : *saetze)
    inhalt += std::to_string(s.Benutzer()) + ";" + spalte(s.Zeit()) + ";" + spalte(s.Vorgang()) + ";" +
              std::to_string(s.Personal()) + ";" + std::to_string(s.Abrechnung()) + "\r\n";
  if (!DateiSicherErsetzen(datei, Nach1252(inhalt))) {
    MeldungZeigen("Protokoll-Datei wird von einer anderen Anwendung verwendet");
    return std::nullopt;
  }
  DateiAusfuehren("CSVBerichte");
  return datei;
}

Zeitpunkt DSGVOLoeschVorschlag() {
  Zeitpunkt v;
  v.jahr = Jetzt().jahr - 7;
  v.monat = 12;
  v.tag = 31;
  return v;
}

int DSGVODatenLoeschen(std::string_view stamm, const Zeitpunkt& datum) {
  const std::string stem(stamm);
  const int grenze = datum.jahr * 100 + datum.monat;
  // The payroll lock keeps another user's calculation from running while the file is rewritten.
  Sperren sab;
  if (!sab.SetzenOderMelden(stem, {"SAB"}, SperrTextDaten)) return 0;
  auto anzahl = LaeufeBis(stem, grenze, false);
  if (!anzahl) {
    MeldungZeigen("Abrechnungsdatei wird gerade verwendet");
    return 0;
  }
  if (*anzahl == 0) {
    MeldungZeigen("Keine zu löschenden Daten gefunden.");
    return 0;
  }
  if (!FrageJaNein("Sind Sie sicher, dass Sie " + std::to_string(*anzahl) +
                   " Abrechnungsdaten des ausgewählten Dienstgebers löschen wollen?"))
    return 0;
  DSGVOEintrag(stem, "DSGVO Daten löschen bis " + std::to_string(grenze));
  auto geloescht = LaeufeBis(stem, grenze, true);
  if (!geloescht) {
    MeldungZeigen("Abrechnungsdatei wird gerade verwendet");
    return 0;
  }
  MeldungZeigen(std::to_string(*geloescht) + " Abrechnungsdaten wurden gelöscht!");
  return *geloescht;
}

void DSGVOProtokollAbfragen(std::string_view stem) {
  DSGVOEintrag(stem, "DSGVO-Protokoll abfragen");
  MeldungZeigen("Klicken Sie auf OK und warten Sie bitte, bis der Ordner mit dem Protokoll geöffnet wird!");
  DSGVOProtokollExportieren(stem);
}

}  // namespace tessra
