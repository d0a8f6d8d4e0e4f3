#include "app/fach/DSGVO.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "app/fach/Sperrdateien.h"
#include "platform/Dateizugriff.h"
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

// Counts (and with `loeschen` deletes) the runs up to the month; nullopt when the
// file could not be used (the store said why).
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
  // A failed append is cut off again (Satzdatei::Anhaengen) and said with its cause.
  int angelegt = DateiNeuAnlegen(datei, "");
  if (angelegt != 0 && angelegt != EEXIST) {
    MeldungZeigen(SchreibFehlerText(datei, angelegt));
    return false;
  }
  Satzdatei log(datei, DSGVOSatzGroesse, Satzdatei::Art::Aendern);
  if (!log.Offen()) {
    const int f = log.LetzterFehler();
    MeldungZeigen(f == 0 || f == EWOULDBLOCK || f == ENOENT || f == ELOOP
                      ? std::string("Protokoll-Datei wird von einer anderen Anwendung verwendet")
                      : SchreibFehlerText(datei, f));
    return false;
  }
  if (!log.Anhaengen(satz.Daten())) {
    MeldungZeigen(SchreibFehlerText(datei, log.LetzterFehler()));
    return false;
  }
  return true;
}

namespace {

std::string Rechnername() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

std::string DSGVOMarkerText() {
  return std::string(SperrTextDSGVO) + "\r\nRechner: " + Rechnername() + "\r\nProzess: " +
         std::to_string(::getpid()) + "\r\n";
}

namespace {

std::string Zeile(const std::string& inhalt, std::string_view schluessel) {
  size_t a = inhalt.find(schluessel);
  if (a == std::string::npos) return {};
  a += schluessel.size();
  return inhalt.substr(a, inhalt.find_first_of("\r\n", a) - a);
}

int64_t Nanosekunden(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Whether the process `pid` of this machine is the holder named by a marker
// written at `geschrieben` (wall clock, ns): it runs, and it started before the
// marker was written. A process that has ended but not been collected yet runs
// no more; one that started later got the number of the holder that ended.
bool HalterLaeuft(pid_t pid, int64_t geschrieben) {
  // A number that now belongs to another user's process answers "not permitted": its start tells.
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  std::string stat;
  if (!GanzLesen("/proc/" + std::to_string(pid) + "/stat", stat)) return true;
  const size_t klammer = stat.rfind(')');
  if (klammer == std::string::npos || klammer + 2 >= stat.size()) return true;
  if (stat[klammer + 2] == 'Z') return false;
  // Field 22, the start in clock ticks after boot; fields counted from the state (field 3).
  size_t pos = klammer + 2;
  for (int feld = 3; feld < 22 && pos != std::string::npos; ++feld) pos = stat.find(' ', pos + 1);
  if (pos == std::string::npos) return true;
  char* ende = nullptr;
  const unsigned long long ticks = std::strtoull(stat.c_str() + pos + 1, &ende, 10);
  const long proSekunde = ::sysconf(_SC_CLK_TCK);
  if (ende == stat.c_str() + pos + 1 || proSekunde <= 0) return true;
  // The start on the wall clock: boot (now on the wall clock minus the time since boot) plus the
  // ticks, to a tick; it never lies after the true start.
  timespec wand {}, boot {};
  if (::clock_gettime(CLOCK_REALTIME, &wand) != 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return true;
  const int64_t start = Nanosekunden(wand) - Nanosekunden(boot) +
                        int64_t(ticks / uint64_t(proSekunde)) * 1000000000 +
                        int64_t(ticks % uint64_t(proSekunde)) * 1000000000 / proSekunde;
  return start <= geschrieben;
}

std::chrono::seconds& MarkerFrist() {
  static std::chrono::seconds frist{60};
  return frist;
}

// When a marker came: its time, but never later than the last change of its
// file (which no program sets, on this machine's clock) nor than the moment
// this process first saw it. A marker dated ahead (another machine's clock)
// thus counts from when it came, as one dated now does.
std::time_t MarkerZeit(const struct stat& st, std::time_t jetzt) {
  std::time_t zeit = std::min(st.st_mtime, st.st_ctime);
  if (zeit <= jetzt) return zeit;
  struct Gesehen {
    dev_t geraet;
    ino_t knoten;
    std::time_t zeit, ab;
  };
  static std::vector<Gesehen> gesehen;
  std::erase_if(gesehen, [&](const Gesehen& g) { return jetzt - g.ab > 3600 || g.ab > jetzt; });
  for (const Gesehen& g : gesehen)
    if (g.geraet == st.st_dev && g.knoten == st.st_ino && g.zeit == zeit) return g.ab;
  if (gesehen.size() >= 64) gesehen.erase(gesehen.begin());
  gesehen.push_back({st.st_dev, st.st_ino, zeit, jetzt});
  return jetzt;
}

// Whether the marker open as `fd` was left behind: its holder, a process of
// this machine, runs no more (or its number now belongs to a process started
// after the marker was written), whoever's that process is; or (a holder
// elsewhere, or none named) it came more than a minute ago, far longer than any
// entry takes; or its time lies more than a minute ahead of this machine's
// clock (another machine's clock ahead, or this one set back).
bool Verwaist(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const std::time_t jetzt = std::time(nullptr);
  const std::time_t frist = MarkerFrist().count();
  if (st.st_mtime - jetzt > 60 || jetzt - MarkerZeit(st, jetzt) >= frist) return true;
  std::string inhalt;
  if (::lseek(fd, 0, SEEK_SET) != 0 || !AllesLesen(fd, inhalt)) return false;
  const std::string rechner = Zeile(inhalt, "Rechner: "), prozess = Zeile(inhalt, "Prozess: ");
  if (rechner.empty() || rechner != Rechnername() || prozess.empty() ||
      prozess.find_first_not_of("0123456789") != std::string::npos || prozess.size() > 9)
    return false;
  const pid_t pid = pid_t(std::stol(prozess));
  return pid > 0 && !HalterLaeuft(pid, Nanosekunden(st.st_mtim));
}

// Removes the marker `pfad` when it was left behind. Only one waiter removes
// it: the one that takes the lock of the marker file itself, and only while the
// name still holds that file (not a new marker set meanwhile). True when the
// marker is gone, so that setting it may be tried again at once.
bool VerwaistenMarkerEntfernen(const std::filesystem::path& pfad) {
  int fehler = 0;
  int fd = DateiSicherOeffnen(pfad, fehler);
  if (fd < 0) return fehler == ENOENT;
  bool weg = false;
  struct stat offen {}, jetzt {};
  if (Verwaist(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &offen) == 0) {
    weg = ::lstat(pfad.c_str(), &jetzt) != 0 || jetzt.st_ino != offen.st_ino || jetzt.st_dev != offen.st_dev;
    if (!weg) weg = ::unlink(pfad.c_str()) == 0;
  }
  ::close(fd);
  return weg;
}

}  // namespace

void DSGVOEintrag(std::string_view stem, std::string_view text) {
  // Another user's entry holds the marker for a moment only: it is waited for
  // as the stores wait for a busy file (busy cursor). A marker left behind is
  // taken over at once; an entry that still cannot be written after the wait
  // is said, never lost without a word: the log is what the employer shows.
  using Uhr = std::chrono::steady_clock;
  const Uhr::time_point frist = Uhr::now() + SperrWartezeit();
  const std::filesystem::path pfad = SperrdateiName(stem, "SDP");
  const std::string markerText = DSGVOMarkerText();
  std::chrono::milliseconds pause(1);
  bool sanduhr = false;
  int uebernommen = 0;  // left-over markers removed: never more than a hundred in one entry
  std::optional<Sperre> marker;
  SperrErgebnis e;
  while ((e = Sperre::Setzen(stem, "SDP", markerText, marker)) == SperrErgebnis::Vorhanden) {
    if (uebernommen < 100 && VerwaistenMarkerEntfernen(pfad)) {
      ++uebernommen;
      continue;
    }
    if (Uhr::now() >= frist) break;
    if (!sanduhr) SanduhrZeigen(sanduhr = true);
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(10));
  }
  const int fehler = errno;
  if (sanduhr) SanduhrZeigen(false);
  const std::string verloren =
      "Der Eintrag \"" + std::string(text) + "\" konnte nicht ins DSGVO-Protokoll geschrieben werden: ";
  switch (e) {
    case SperrErgebnis::Vorhanden:
      MeldungZeigen(verloren + "Die Protokoll-Datei wird von einer anderen Anwendung verwendet.");
      return;
    case SperrErgebnis::Fehler: MeldungZeigen(verloren + SchreibUrsache(pfad, fehler) + "."); return;
    case SperrErgebnis::Gesetzt: break;
  }
  DSGVOProtokollSchreiben(stem, text, 1, 0, 0);
}

void SetzeMarkerFrist(std::chrono::seconds frist) { MarkerFrist() = frist; }

int DSGVOProtokollBereinigen(std::string_view stem, bool bericht) {
  Zeitpunkt heute = Jetzt();
  const int32_t grenze = DSGVODatumSchluessel(heute) - 10000;
  auto alt = [&](const uint8_t* s) { return I32An(s, DSGVOSatz::DatumSchluessel) < grenze; };
  int entfernt = 0;
  {
    // Under the lock every entry takes: an entry is in the new log or written
    // after it. A log someone holds is left for the next purge.
    Satzdatei log(DSGVODatei(stem), DSGVOSatzGroesse, Satzdatei::Art::Aendern);
    if (!log.Offen()) {
      // Missing or busy: nothing to do, or the next purge does it. A log the user may not change
      // keeps entries older than a year, and he is told.
      const int f = log.LetzterFehler();
      if (log.Stand() == Satzdatei::Status::Belegt && f != 0 && f != EWOULDBLOCK && f != EINTR && f != ELOOP &&
          f != EAGAIN)
        MeldungZeigen("Die Einträge des DSGVO-Protokolls, die älter als ein Jahr sind, konnten nicht gelöscht "
                      "werden. " + SchreibFehlerText(log.Name(), f));
      return 0;
    }
    if (!log.Durchlaufen([&](size_t, const uint8_t* s) { entfernt += alt(s) ? 1 : 0; })) return 0;
    if (entfernt == 0) return 0;
    // One rename replaces the log: the old log stays whole until the new one is complete.
    if (!log.Weglassen(DateiMitEndung(stem, "._DP"), alt)) {
      MeldungZeigen("Die Einträge des DSGVO-Protokolls, die älter als ein Jahr sind, konnten nicht gelöscht werden. " +
                    SchreibFehlerText(DateiMitEndung(stem, "._DP"), log.LetzterFehler()));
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
  if (std::string grund; !AusgabeOrdnerAnlegen(std::filesystem::current_path(f), ordner, grund)) {
    MeldungZeigen("Das DSGVO-Protokoll wurde nicht exportiert. " + grund);
    return std::nullopt;
  }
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
    // (Not a regular file at the name: said already.)
    if (errno != ELOOP) MeldungZeigen("Das DSGVO-Protokoll wurde nicht exportiert. " + SchreibFehlerText(datei, errno));
    return std::nullopt;
  }
  DateiAusfuehren("CSVBerichte");
  return datei;
}

// Pay records are kept seven years from the end of the year they belong to
// (§ 132 Abs 1 BAO): in 2023 the runs of 2016 are kept to the end of 2023, so
// the latest deletable month is December of the year minus 8.
Zeitpunkt DSGVOLoeschVorschlag() {
  Zeitpunkt v;
  v.jahr = Jetzt().jahr - 8;
  v.monat = 12;
  v.tag = 31;
  return v;
}

std::string DSGVOLoeschFrage(int anzahl, const Zeitpunkt& datum) {
  const int letztesJahr = DSGVOLoeschVorschlag().jahr;
  std::string frage = "Sind Sie sicher, dass Sie " + std::to_string(anzahl) +
                      " Abrechnungsdaten des ausgewählten Dienstgebers löschen wollen?\n\n"
                      "Abrechnungen sind sieben Jahre ab dem Ende des Kalenderjahres aufzubewahren, zu dem sie "
                      "gehören (§ 132 Abs. 1 BAO): Gelöscht werden dürfen heute die Abrechnungen bis " +
                      std::to_string(letztesJahr) + ".";
  if (datum.jahr > letztesJahr)
    frage += " Achtung: Die Abrechnungen ab " + std::to_string(letztesJahr + 1) +
             " bis zum gewählten Tag sind noch aufzubewahren!";
  return frage;
}

int DSGVODatenLoeschen(std::string_view stamm, const Zeitpunkt& datum) {
  const std::string stem(stamm);
  const int grenze = datum.jahr * 100 + datum.monat;
  // The payroll lock keeps another user's calculation from running while the file is rewritten.
  Sperren sab;
  if (!sab.SetzenOderMelden(stem, {"SAB"}, SperrTextDaten)) return 0;
  auto anzahl = LaeufeBis(stem, grenze, false);
  if (!anzahl) return 0;
  if (*anzahl == 0) {
    MeldungZeigen("Keine zu löschenden Daten gefunden.");
    return 0;
  }
  if (!FrageJaNein(DSGVOLoeschFrage(*anzahl, datum))) return 0;
  DSGVOEintrag(stem, "DSGVO Daten löschen bis " + std::to_string(grenze));
  auto geloescht = LaeufeBis(stem, grenze, true);
  if (!geloescht) return 0;
  MeldungZeigen(std::to_string(*geloescht) + " Abrechnungsdaten wurden gelöscht!");
  return *geloescht;
}

void DSGVOProtokollAbfragen(std::string_view stem) {
  DSGVOEintrag(stem, "DSGVO-Protokoll abfragen");
  MeldungZeigen("Klicken Sie auf OK und warten Sie bitte, bis der Ordner mit dem Protokoll geöffnet wird!");
  DSGVOProtokollExportieren(stem);
}

}  // namespace tessra
