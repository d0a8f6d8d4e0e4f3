/*
 * Feeds the monthly reports: one pass over the employee file, then one over the payroll file,
 * whose records go to a callback so that the report picks its own runs. Runs collected this way
 * are put in order per employee only when a report asks for them. Wage-type lines become numbers
 * and are classed by their code, and the lines that fail to convert gather in the
 * LohnartenPruefung object until the report fetches one message. The remaining functions pad
 * labels, split notes and settle the period.
 */
#include "reports/monthly/Berichtsdatei.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Lohnarten.h"
#include "platform/Text1252.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {

namespace fs = std::filesystem;

// Pads by characters and not by bytes, so a label with umlauts still ends in the right column. A
// text as wide as the field or wider comes back whole and pushes what follows to the right.
std::string Feld(std::string_view text, int breite) {
  size_t n = Zeichenzahl(text);
  std::string s(text);
  if (n < size_t(breite)) s.append(size_t(breite) - n, ' ');
  return s;
}

std::string Abzug(std::string_view text) { return Feld(text, 43) + "-"; }

std::vector<std::string> FremdtextZeilen(std::string_view bytes) {
  std::string text = AusFremdtext(bytes);
  // Starting with one empty line means the result is never empty, so a caller may use back() even
  // for an empty file.
  std::vector<std::string> zeilen(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF is taken as one line end; without the extra step "a", CR LF, "b" would give an empty
      // line between the two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      zeilen.emplace_back();
    } else {
      zeilen.back() += c;
    }
  }
  return zeilen;
}

bool DateiInhalt(const fs::path& datei, std::string& inhalt) {
  return DateiSicherLesen(datei, inhalt) == Lesestand::Gelesen;
}

Berichtseingang BerichtsdatenLesen(const MonatsberichtAuftrag& a, const std::function<void(const uint8_t*)>& lauf,
                                   BerichtErgebnis& erg) {
  std::vector<std::string>& meldungen = erg.meldungen;
  Berichtseingang e;
  // Both files stay open (shared lock) while they are read, so no store can
  // change them half-way.
  Satzdatei abr(Dateiname(a.stem, a.ext), AbrechnungsSatz::GROESSE, Satzdatei::Art::Auswerten);
  if (abr.Stand() == Satzdatei::Status::Belegt) {
    meldungen.push_back(MELDUNG_ABR_BELEGT);
    e.belegt = true;
    return e;
  }
  Satzdatei per(Dateiname(a.stem, "PER"), PersonalSatz::GROESSE, Satzdatei::Art::Auswerten);
  if (per.Stand() == Satzdatei::Status::Belegt) {
    meldungen.push_back(MELDUNG_PER_BELEGT);
    e.belegt = true;
    return e;
  }
  // A read error is treated like a busy file, so callers test `belegt` alone. The employees are
  // dropped, so loops over them print nothing from a half-read file; records already handed to
  // `lauf` stay with the caller.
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
  // The persNr filter is not applied here: `lauf` sees the runs of other employees too, and the
  // reports leave them out by walking the employee list.
  if (abr.Offen() && !abr.Durchlaufen([&](size_t, const uint8_t* s) { lauf(s); })) fehler(abr);
  return e;
}

Auswahl Zeitraum(const MonatsberichtAuftrag& a) { return ZeitraumAuswahl(a.von, a.bis, a.jahr, 0, a.kostNr); }

// Sorts in place on each call; the stable sort keeps file order for equal keys. The year is not
// part of the key, so the runs taken in must belong to one year. An unknown number gives a shared
// empty list and adds no entry to the map.
const std::vector<AbrechnungsSatz>& AbrechnungenJeDN::Von(int32_t persNr) {
  static const std::vector<AbrechnungsSatz> keine;
  auto it = laeufe_.find(persNr);
  if (it == laeufe_.end()) return keine;
  std::stable_sort(it->second.begin(), it->second.end(), [](const AbrechnungsSatz& x, const AbrechnungsSatz& y) {
    return std::pair(x.Monat(), x.Teilabrechnung()) < std::pair(y.Monat(), y.Teilabrechnung());
  });
  return it->second;
}

LohnartWerte LohnartenPruefung::Lesen(const AbrechnungsSatz& lauf, int i) {
  LohnartWerte l;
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
  // The single | makes both conversions run, so a bad count does not cost the line its rate. A
  // line with both values bad is still noted once.
  if (!zahl(z.Anzahl, l.anzahl) | !zahl(z.Satz, l.satz))
    fehler_.push_back("Personal-Nr. " + std::to_string(lauf.PersNr()) + ", " + std::to_string(lauf.Monat()) + "/" +
                      std::to_string(lauf.Jahr()) +
                      (lauf.Teilabrechnung() > 0 ? " Teil-Abrechnung " + std::to_string(lauf.Teilabrechnung()) : "") +
                      ", Lohnart " + std::to_string(i) + " (Code " + std::to_string(l.code) + ")");
  return l;
}

LohnartenPruefung::Art LohnartenPruefung::ArtDerZeile(const AbrechnungsSatz& lauf, int32_t code) {
  if (!lauf.UnbareLohnarten()) return Art::Brutto;
  switch (ArtDesCodes(AusgabewerteFuer(lauf.Jahr()), code)) {
    case LohnartArt::Unbar: return Art::Sachbezug;
    case LohnartArt::FiktiveGrundlage: return Art::FiktiveGrundlage;
    default: return Art::Brutto;
  }
}

// A row whose code, count or rate does not convert adds nothing, which agrees with the 0 that
// Lesen puts in its place. Negative rows lower the sum: 2 x 15.00 and -1 x 15.00 give 15.00.
Dezimal LohnartenPruefung::Summe(const AbrechnungsSatz& lauf, Art art) {
  Dezimal s;
  for (int i = 1; i <= 10; ++i) {
    if (lauf.Daten()[AbrechnungsSatz::LohnartOffset(i)] == 0) continue;
    // The code alone decides; the amounts are read (and their faults noted) by the table itself.
    Lohnzeile z = EntpackeLohnzeile(lauf.Lohnarten(i));
    auto code = GanzzahlAusText(Getrimmt(z.Code));
    if (!code || ArtDerZeile(lauf, *code) != art) continue;
    auto anzahl = Dezimal::AusText(z.Anzahl), satz = Dezimal::AusText(z.Satz);
    if (anzahl && satz) s += *anzahl * *satz;
  }
  return s;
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

// The kind stored with the run decides; GehaltVorher means none was stored. An employee ticked as
// both Arbeiter and Angestellter counts as salaried, and without `dn` the last resort is false.
bool GehaltIstStundenlohn(const AbrechnungsSatz& r, const PersonalSatz* dn) {
  if (r.GehaltArt() != AbrechnungsSatz::GehaltVorher) return r.GehaltArt() == AbrechnungsSatz::GehaltStunde;
  if (!r.LohnNormalstunden().IstNull() || !r.LohnUrlaubstunden().IstNull() || !r.LohnFehlstunden().IstNull())
    return true;
  return dn && dn->Arbeiter() && !dn->Angestellter();
}

}  // namespace tessra
