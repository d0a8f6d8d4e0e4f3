#include "reports/monthly/Berichtsdatei.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/Text1252.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {

namespace fs = std::filesystem;

Berichtstext::Berichtstext(fs::path datei) : datei_(std::move(datei)), temp_(datei_) {
  // One temporary name per process: two users of a shared folder never write into each other's.
  temp_ += ".";
  temp_ += std::to_string(::getpid());
  temp_ += ".neu";
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) fehler_ = errno;
  puffer_.reserve(1 << 17);
}

Berichtstext::~Berichtstext() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

void Berichtstext::Stueck(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; }))
    puffer_ += text;
  else
    Nach1252Anhaengen(puffer_, text);
  if (puffer_.size() >= (1 << 16)) Leeren();
}

void Berichtstext::Leeren() {
  if (speicher_) return;
  for (size_t i = 0; fd_ >= 0 && fehler_ == 0 && i < puffer_.size();) {
    ssize_t n = ::write(fd_, puffer_.data() + i, puffer_.size() - i);
    if (n < 0 && errno != EINTR) fehler_ = errno;
    if (n > 0) i += size_t(n);
  }
  puffer_.clear();
}

bool Berichtstext::Schreiben(std::vector<std::string>& meldungen) {
  Leeren();
  if (fd_ >= 0) {
    if (fehler_ == 0 && ::fdatasync(fd_) != 0) fehler_ = errno;
    if (::close(fd_) != 0 && fehler_ == 0) fehler_ = errno;
    fd_ = -1;
    if (fehler_ == 0 && ::rename(temp_.c_str(), datei_.c_str()) != 0) fehler_ = errno;
    if (fehler_ == 0) {
      UmbenennungSichern(datei_);
      return true;
    }
    ::unlink(temp_.c_str());
  }
  meldungen.push_back("I/O-Fehler " + std::to_string(fehler_));
  return false;
}

std::string Betrag(Dezimal wert, int breite) {
  std::string s = wert.Text(2, '.');
  if (int(s.size()) < breite) s.insert(0, size_t(breite) - s.size(), ' ');
  return s;
}

std::string Ganz(int64_t wert, int breite) {
  std::string s = std::to_string(wert);
  if (int(s.size()) < breite) s.insert(0, size_t(breite) - s.size(), ' ');
  return s;
}

std::string Feld(std::string_view text, int breite) {
  size_t n = Zeichenzahl(text);
  std::string s(text);
  if (n < size_t(breite)) s.append(size_t(breite) - n, ' ');
  return s;
}

std::string Abzug(std::string_view text) { return Feld(text, 43) + "-"; }

std::string ZeitraumZeile(int32_t von, int32_t bis, int32_t jahr) {
  if (bis == 12) return "Für den Zeitraum von: 1." + Ganz(von, 2) + ". bis 31." + Ganz(bis, 2) + "." + Ganz(jahr, 4);
  return "Für den Zeitraum von: " + Ganz(von, 2) + " bis " + Ganz(bis, 2) + "/" + Ganz(jahr, 4);
}

std::string FremdtextLesen(std::string_view bytes) {
  std::string text = AusFremdtext(bytes);
  std::string r;
  r.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      r += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      r += "\r\n";
    } else {
      r += c;
    }
  }
  return r;
}

bool DateiInhalt(const fs::path& datei, std::string& inhalt) {
  std::error_code f;
  if (!fs::is_regular_file(datei, f)) return false;
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) return false;
  inhalt.assign(std::istreambuf_iterator<char>(ein), {});
  return !ein.bad();
}

Berichtseingang BerichtsdatenLesen(const MonatsberichtAuftrag& a, const std::function<void(const uint8_t*)>& lauf,
                                   std::vector<std::string>& meldungen) {
  Berichtseingang e;
  // Both files stay open (shared lock) while they are read, so no store can
  // change them half-way.
  Satzdatei abr(Dateiname(a.stem, a.ext), AbrechnungsSatz::GROESSE, Satzdatei::Art::Lesen);
  if (abr.Stand() == Satzdatei::Status::Belegt) {
    meldungen.push_back(MELDUNG_ABRECHNUNG_BELEGT);
    e.belegt = true;
    return e;
  }
  Satzdatei per(Dateiname(a.stem, "PER"), PersonalSatz::GROESSE, Satzdatei::Art::Lesen);
  if (per.Stand() == Satzdatei::Status::Belegt) {
    meldungen.push_back(MELDUNG_PERSONAL_BELEGT);
    e.belegt = true;
    return e;
  }
  auto fehler = [&](const Satzdatei& d) {
    meldungen.push_back("I/O-Fehler " + std::to_string(d.LetzterFehler()));
    e.belegt = true;
    e.personal.clear();
  };
  if (per.Offen() && !per.Durchlaufen([&](size_t, const uint8_t* s) {
        if (a.persNr == 0 || I32An(s, PersonalSatz::PersNr_Offset) == a.persNr) e.personal.emplace_back(s);
      })) {
    fehler(per);
    return e;
  }
  if (abr.Offen() && !abr.Durchlaufen([&](size_t, const uint8_t* s) { lauf(s); })) fehler(abr);
  return e;
}

bool ImZeitraum(const uint8_t* s, const MonatsberichtAuftrag& a) {
  int32_t m = I32An(s, AbrechnungsSatz::Monat_Offset);
  return I32An(s, AbrechnungsSatz::Jahr_Offset) == a.jahr && a.von <= m && m <= a.bis &&
         (a.kostNr == 0 || I32An(s, AbrechnungsSatz::Kostenstelle_Offset) == a.kostNr);
}

const std::vector<AbrechnungsSatz>& LaeufeJeDN::Von(int32_t persNr) {
  static const std::vector<AbrechnungsSatz> keine;
  auto it = laeufe_.find(persNr);
  if (it == laeufe_.end()) return keine;
  std::stable_sort(it->second.begin(), it->second.end(), [](const AbrechnungsSatz& x, const AbrechnungsSatz& y) {
    return std::pair(x.Monat(), x.Teilabrechnung()) < std::pair(y.Monat(), y.Teilabrechnung());
  });
  return it->second;
}

Lohnart LohnartenPruefung::Lesen(const AbrechnungsSatz& lauf, int i) {
  Lohnart l;
  if (lauf.Daten()[AbrechnungsSatz::LohnartOffset(i)] == 0) return l;  // empty: its length byte is 0
  std::string zeile = lauf.Lohnarten(i);
  l.leer = false;
  Lohnzeile z = EntpackeLohnzeile(zeile);
  l.text = z.Text;
  l.code = int32_t(std::stol(z.Code.substr(0, 9)));
  auto zahl = [&](const std::string& t, Dezimal& wert) {
    if (auto d = Dezimal::AusText(t)) {
      wert = *d;
      return true;
    }
    return false;
  };
  if (!zahl(z.Anzahl, l.anzahl) | !zahl(z.Satz, l.satz))
    fehler_.push_back("Personal-Nr. " + std::to_string(lauf.PersNr()) + ", " + std::to_string(lauf.Monat()) + "/" +
                      std::to_string(lauf.Jahr()) +
                      (lauf.Teilabrechnung() > 0 ? " Teil-Abrechnung " + std::to_string(lauf.Teilabrechnung()) : "") +
                      ", Lohnart " + std::to_string(i) + " (Code " + std::to_string(l.code) + ")");
  return l;
}

std::string LohnartenPruefung::Meldung() const {
  if (fehler_.empty()) return "";
  std::string m = "Anzahl oder Satz dieser Lohnarten ist keine gültige Zahl und wurde mit 0 gerechnet:";
  for (const std::string& f : fehler_) m += "\n" + f;
  return m;
}

bool AufEinenMonat(MonatsberichtAuftrag& a) {
  if (a.bis == a.von) return false;
  a.bis = a.von;
  return true;
}

}  // namespace tessra
