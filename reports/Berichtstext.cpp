/*
 * Gathers payroll data for reports and turns it into text files. BestandLesen reads the personnel
 * records and, if asked, the payroll runs, unpacking the runs into Lauf objects that are either
 * collected or handed on one at a time; LaeufeJeDN then indexes the collected ones by personnel
 * number. The formatting helpers build padded columns, which go to Berichtstext::Zeile. That class
 * buffers converted text into a temporary file, and only Abschliessen puts it in the target's
 * place. A write error is kept in fehler_ and surfaces as a message at that point, so callers need
 * not check each line.
 */
#include "reports/Berichtstext.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Lohnarten.h"
#include "platform/Dateizugriff.h"
#include "platform/Text1252.h"
#include "store/Dateisperre.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "store/Real48.h"
#include "store/Satzdatei.h"

namespace tessra {

namespace fs = std::filesystem;

// Flush threshold in bytes. Zeile tests it after appending, so the buffer can pass it by a line;
// the constructor reserves 512 bytes more for that.
constexpr size_t PUFFER = 1 << 16;

namespace {

// The run's wage-type rows of a reimbursement code (§ 26 EStG), count x rate; a row whose count or
// rate is no number counts 0, as in the reports that list the rows.
Dezimal KostenersatzZeilen(const uint8_t* s) {
  Dezimal summe;
  const Ausgabewerte* ausgabe = nullptr;
  for (int i = 1; i <= 10; ++i) {
    const size_t off = AbrechnungsSatz::LohnartOffset(i);
    // The row starts with a length byte; the cap of 50 keeps a damaged length from reading beyond
    // the row's text.
    const size_t laenge = std::min<size_t>(s[off], 50);
    if (laenge == 0) continue;  // most rows of most runs
    // The code first, from its three characters: only a reimbursement row is unpacked.
    int code = 0;
    bool ziffer = false;
    // Blanks may only lead: " 42" gives 42, while "42 " or "4 2" clears ziffer and the row is
    // skipped. A text shorter than three characters is read to its end, so "42" also gives 42.
    for (size_t k = 1; k <= std::min<size_t>(laenge, 3); ++k) {
      const uint8_t c = s[off + k];
      if (c >= '0' && c <= '9') {
        code = code * 10 + (c - '0');
        ziffer = true;
      } else if (c != ' ' || ziffer) {
        ziffer = false;
        break;
      }
    }
    if (!ziffer) continue;
    // Looked up at most once per run, with the run's own year, and not at all when no row carries
    // a numeric code.
    if (!ausgabe) ausgabe = &AusgabewerteFuer(I32An(s, AbrechnungsSatz::Jahr_Offset));
    if (ArtDesCodes(*ausgabe, code) != LohnartArt::Kostenersatz) continue;
    Lohnzeile z = EntpackeLohnzeile(Aus1252(std::string_view(reinterpret_cast<const char*>(s) + off + 1, laenge)));
    auto anzahl = Dezimal::AusText(z.Anzahl), satz = Dezimal::AusText(z.Satz);
    if (anzahl && satz) summe += *anzahl * *satz;
  }
  return summe;
}

}  // namespace

Berichtstext::Berichtstext(fs::path datei) : datei_(std::move(datei)) {
  // A name of this process's own: another user's report never touches it.
  temp_ = EigenerTempName(datei_);
  fd_ = TempDateiAnlegen(temp_);  // never written through a link planted there
  // With no descriptor, the error set here keeps Ausschreiben from writing and makes Abschliessen
  // report the failure.
  if (fd_ < 0) fehler_ = errno;
  puffer_.reserve(PUFFER + 512);
}

// A descriptor still open here means Abschliessen never ran, so the unfinished temporary file is
// dropped and the target stays as it was.
Berichtstext::~Berichtstext() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

void Berichtstext::Zeile(std::string_view text) {
  // The form feed waits for the next line, so a page break requested after the last line leaves no
  // empty page at the end.
  if (vorschub_) puffer_ += '\f';
  vorschub_ = false;
  Nach1252Anhaengen(puffer_, text);
  puffer_ += "\r\n";
  if (puffer_.size() >= PUFFER) Ausschreiben();
}

// Writes the whole buffer, continuing after partial writes and interrupted calls. After an error
// the loop no longer runs but the buffer is still emptied, so a long report on a full disk does
// not pile up in memory.
void Berichtstext::Ausschreiben() {
  size_t von = 0;
  while (fehler_ == 0 && von < puffer_.size()) {
    ssize_t n = ::write(fd_, puffer_.data() + von, puffer_.size() - von);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno; EIO stands in for it, since fehler_ == 0 would count
    // as success and the loop would not end.
    if (n <= 0) fehler_ = n < 0 ? errno : EIO;
    else von += size_t(n);
  }
  puffer_.clear();
}

void Berichtstext::Abschliessen(BerichtErgebnis& erg) {
  if (fd_ >= 0) {
    Ausschreiben();
    // Checked before the replacement, so an incomplete temporary file never takes the target's
    // place.
    if (fehler_ != 0) {
      ::close(fd_);
      ::unlink(temp_.c_str());
    } else {
      // Under the work file's lock: the one the report's caller holds, else
      // taken (with the stores' wait) for the moment of the replacement.
      Dateisperre sperre(datei_);
      if (!sperre.Gesperrt()) {
        // The lock may be refused without an error number; EWOULDBLOCK then keeps fehler_ from
        // staying 0 and the report from being marked as written.
        fehler_ = sperre.Fehler() != 0 ? sperre.Fehler() : EWOULDBLOCK;
        ::close(fd_);
        ::unlink(temp_.c_str());
      } else if (!sperre.Uebernehmen(fd_, temp_)) {
        fehler_ = errno;
      }
    }
    // Tells the destructor that nothing is left to close or unlink, whichever branch ran.
    fd_ = -1;
  }
  if (fehler_ == 0) {
    erg.geschrieben = true;
  } else {
    erg.meldungen.push_back("Der Bericht konnte nicht geschrieben werden. " + SchreibFehlerText(datei_, fehler_));
  }
}

std::string Zahl(Dezimal wert, int breite, int dezimalen) {
  std::string z;
  ZahlAnhaengen(z, wert, breite, dezimalen);
  return z;
}

// Works on the scaled integer, without floating point. Digits are filled into the buffer from the
// back, so the sign comes last. breite is a minimum: a longer number is printed in full and shifts
// the column.
void ZahlAnhaengen(std::string& z, Dezimal wert, int breite, int dezimalen) {
  // Places beyond those Dezimal stores are not printed, and a negative count is taken as 0.
  dezimalen = std::clamp(dezimalen, 0, Dezimal::STELLEN);
  int64_t einheit = 1;
  for (int k = dezimalen; k < Dezimal::STELLEN; ++k) einheit *= 10;
  // Rounded half away from zero, in whole units of the last place printed.
  int64_t roh = wert.Roh();
  bool negativ = roh < 0;
  // Adding 1 before negating avoids the overflow that negating the smallest int64_t would cause.
  uint64_t betrag = negativ ? uint64_t(-(roh + 1)) + 1 : uint64_t(roh);
  uint64_t b = betrag / uint64_t(einheit);
  if ((betrag % uint64_t(einheit)) * 2 >= uint64_t(einheit)) ++b;
  // An amount that rounds to zero loses its sign: -0.004 at two places prints as 0.00.
  negativ = negativ && b != 0;
  char puffer[32];
  int p = sizeof puffer;
  for (int k = 0; k < dezimalen; ++k, b /= 10) puffer[--p] = char('0' + b % 10);
  if (dezimalen > 0) puffer[--p] = '.';
  // Runs at least once, so there is always a digit before the point: 0.5 at two places gives 0.50.
  do {
    puffer[--p] = char('0' + b % 10);
    b /= 10;
  } while (b != 0);
  if (negativ) puffer[--p] = '-';
  int laenge = int(sizeof puffer) - p;
  if (laenge < breite) z.append(size_t(breite - laenge), ' ');
  z.append(puffer + p, size_t(laenge));
}

std::string Ganz(int64_t wert, int breite) { return Rechts(std::to_string(wert), breite); }

// Pads on the left by the count from Zeichenzahl, not by the byte length. Longer text is not cut.
// breite must not be negative, because the conversion to size_t would turn it into a huge width.
std::string Rechts(std::string_view text, int breite) {
  size_t n = Zeichenzahl(text);
  std::string s;
  if (n < size_t(breite)) s.assign(size_t(breite) - n, ' ');
  s += text;
  return s;
}

std::string Links(std::string_view text, int breite) {
  size_t n = Zeichenzahl(text);
  std::string s(text);
  if (n < size_t(breite)) s.append(size_t(breite) - n, ' ');
  return s;
}

std::string Strich(char zeichen, int laenge) { return std::string(size_t(laenge), zeichen); }

// Rounds to whole cents with exact halves going to the even cent: 0.125 leaves q = 12 and stays
// 0.12, 0.135 leaves q = 13 and becomes 0.14. ZahlAnhaengen rounds halves away from zero, so the
// two are not interchangeable.
Dezimal CentGeradeGerundet(Dezimal wert) {
  constexpr int64_t c = Dezimal::SKALA / 100;
  int64_t r = wert.Roh();
  int64_t q = r / c, rest = r % c;  // truncated toward zero
  int64_t halb = c / 2;
  int64_t betrag = rest < 0 ? -rest : rest;
  // The quotient was truncated toward zero, so rounding up means one step away from zero, in the
  // direction of the sign of r.
  if (betrag > halb || (betrag == halb && (q % 2 != 0))) q += r < 0 ? -1 : 1;
  return Dezimal::AusCent(q);
}

std::string Kurzname(const std::string& stem) { return fs::path(stem).filename().string(); }

// A period ending in December is written with days, such as "1. 1. bis 31.12.2024"; the fixed 31
// fits because no other month reaches that branch. Other periods show months only, such as " 1 bis
// 6/2024".
std::string ZeitraumZeile(int32_t monatVon, int32_t monatBis, int32_t jahr) {
  if (monatBis == 12)
    return "Für den Zeitraum von: 1." + Ganz(monatVon, 2) + ". bis 31." + Ganz(monatBis, 2) + "." + Ganz(jahr, 4);
  return "Für den Zeitraum von: " + Ganz(monatVon, 2) + " bis " + Ganz(monatBis, 2) + "/" + Ganz(jahr, 4);
}

void DienstgeberZeilen(Berichtstext& t, const DienstgeberKopf& dg) {
  t.Zeile("Dienstgeber: " + dg.Anrede + " " + dg.Name);
  // Without a town the whole address line is dropped, including postcode and street.
  if (!dg.Ort.empty()) t.Zeile(dg.PLZ + " " + dg.Ort + ", " + dg.Strasse);
}

namespace {
using A = AbrechnungsSatz;
// A damaged amount names its run and its field.
#define LAUF_BETRAG(n) n(A::BetragAn(s, A::n##_Offset, #n))
}  // namespace

// Unpacks one raw record, which must be of full AbrechnungsSatz size. LAUF_BETRAG derives member,
// offset and error text from one name, so a new amount needs a matching _Offset constant.
// Bemerkungen is a length byte followed by text, capped at 100. Kostenersatz is not read from a
// field but summed from the wage-type rows.
Lauf::Lauf(const uint8_t* s)
    : Monat(I32An(s, A::Monat_Offset)), Jahr(I32An(s, A::Jahr_Offset)), PersNr(I32An(s, A::PersNr_Offset)), Teilabrechnung(I32An(s, A::Teilabrechnung_Offset)), gehoertZuStandort(I32An(s, A::gehoertZuStandort_Offset)), Kostenstelle(I32An(s, A::Kostenstelle_Offset)),
      ueberSechzig(s[A::ueberSechzig_Offset] != 0),
      Bemerkungen(Aus1252(std::string_view(reinterpret_cast<const char*>(s) + A::Bemerkungen_Offset + 1,
                                           std::min<size_t>(s[A::Bemerkungen_Offset], 100)))),
      LAUF_BETRAG(Normalstunden),
      LAUF_BETRAG(Mehrstunden),
      LAUF_BETRAG(Ueberstunden50),
      LAUF_BETRAG(Ueberstunden75),
      LAUF_BETRAG(Ueberstunden100),
      LAUF_BETRAG(Ueberstunden200),
      LAUF_BETRAG(Urlaubstunden),
      LAUF_BETRAG(Fehlstunden),
      LAUF_BETRAG(UrlaubsKontoTage),
      LAUF_BETRAG(ZeitKontoStd),
      LAUF_BETRAG(Brutto),
      LAUF_BETRAG(Sonderzahlung),
      LAUF_BETRAG(SZSVfrei),
      LAUF_BETRAG(SonstSZ),
      LAUF_BETRAG(BruttoGesamt),
      LAUF_BETRAG(SachbezuegeAbre),
      LAUF_BETRAG(SVFreibetrag),
      LAUF_BETRAG(SVBeitragsgrundlage),
      LAUF_BETRAG(ueberMaxSVBeitrGrdlSZ),
      LAUF_BETRAG(Sueberschreitung),
      LAUF_BETRAG(SV_DN_Gesamt),
      LAUF_BETRAG(SVBeitragsGrundlageSonderzahlung),
      LAUF_BETRAG(SV_DN_SZ_Gesamt),
      LAUF_BETRAG(SonstSZSV),
      LAUF_BETRAG(SV_AbzGes),
      LAUF_BETRAG(ServiceEntgelt_eCard),
      LAUF_BETRAG(Freibetr),
      LAUF_BETRAG(GrundlageLST),
      LAUF_BETRAG(LohnsteuerBetrag),
      LAUF_BETRAG(LstFreibetragSZ),
      LAUF_BETRAG(GrundlLstSZ),
      LAUF_BETRAG(LstSZ),
      LAUF_BETRAG(SonstSZLST),
      LAUF_BETRAG(FABObetrag),
      LAUF_BETRAG(LstGesamt),
      LAUF_BETRAG(NettoBetrag),
      LAUF_BETRAG(BMVGbetrag),
      LAUF_BETRAG(Krankensch),
      LAUF_BETRAG(NormArbeitszeit),
      LAUF_BETRAG(DbDzKommStFreierBetrag),
      LAUF_BETRAG(AuslandsTaet),
      LAUF_BETRAG(Spesenersatz),
      LAUF_BETRAG(Zukunftssicherung),
      LAUF_BETRAG(AuslPensDG),
      LAUF_BETRAG(Vorschuss),
      LAUF_BETRAG(Exekution),
      LAUF_BETRAG(Auszahlungsbetrag),
      LAUF_BETRAG(KommPlus), LAUF_BETRAG(KontrollsechstelLst), LAUF_BETRAG(Pendlereuro),
      Kostenersatz(KostenersatzZeilen(s)) {}
#undef LAUF_BETRAG

namespace {

std::string Lesefehler(const fs::path& datei, int fehler) {
  return "Die Datei " + datei.filename().string() + " konnte nicht gelesen werden (I/O-Fehler " +
         std::to_string(fehler) + "). Der Bericht wurde nicht erstellt.";
}

}  // namespace

// Returns ok = true only when everything requested was read; otherwise a message is added to erg
// and the returned lists are empty. Personnel records are read in any case, runs only with
// auswahl.abrechnungen.
Bestand BestandLesen(const std::string& stem, const std::string& perExt, const std::string& abrExt,
                     const Auswahl& auswahl, BerichtErgebnis& erg) {
  Bestand b;
  fs::path abr = Dateiname(stem, abrExt), per = Dateiname(stem, perExt);
  // Both files are tested before either is read, so a busy file ends the report early.
  if (auswahl.abrechnungen && !DateiFrei(abr.string())) {
    erg.meldungen.push_back(MELDUNG_ABR_BELEGT);
    return b;
  }
  if (!DateiFrei(per.string())) {
    erg.meldungen.push_back(MELDUNG_PER_BELEGT);
    return b;
  }
  // Another user may take a file between the test and the read: the same message then.
  {
    Satzdatei d(per, PersonalSatz::GROESSE, Satzdatei::Art::Auswerten);
    if (!d.Offen()) {
      erg.meldungen.push_back(MELDUNG_PER_BELEGT);
      return b;
    }
    b.personal.reserve(d.Anzahl());
    if (!d.Durchlaufen([&](size_t, const uint8_t* s) { b.personal.emplace_back(s); })) {
      erg.meldungen.push_back(Lesefehler(per, d.LetzterFehler()));
      b.personal.clear();
      return b;
    }
  }
  if (auswahl.abrechnungen) {
    Satzdatei d(abr, AbrechnungsSatz::GROESSE, Satzdatei::Art::Auswerten);
    if (!d.Offen()) {
      erg.meldungen.push_back(MELDUNG_ABR_BELEGT);
      b.personal.clear();
      return b;
    }
    // Called before the first run is read, so a jeLauf callback can already rely on the personnel
    // data.
    if (auswahl.personalGelesen) auswahl.personalGelesen(b.personal);
    if (!auswahl.jeLauf) b.laeufe.reserve(d.Anzahl());  // untouched reserve costs nothing; moving runs on growth does
    bool ok = d.Durchlaufen([&](size_t, const uint8_t* s) {
      // The filter sees the raw record, which spares unpacking the runs that are not wanted.
      if (auswahl.lauf && !auswahl.lauf(s)) return;
      // With jeLauf set, laeufe stays empty. Runs already handed over cannot be taken back if a
      // later read fails, so the caller must check ok before using its results.
      if (auswahl.jeLauf)
        auswahl.jeLauf(Lauf(s));
      else
        b.laeufe.emplace_back(s);
    });
    if (!ok) {
      erg.meldungen.push_back(Lesefehler(abr, d.LetzterFehler()));
      b.personal.clear();
      b.laeufe.clear();
      return b;
    }
  }
  b.ok = true;
  return b;
}

// Selects runs of one year from month von to bis, both included; 0 for persNr or kostenstelle
// means no restriction. The values are captured by copy, so the filter may outlive this call.
Auswahl ZeitraumAuswahl(int32_t von, int32_t bis, int32_t jahr, int32_t persNr, int64_t kostenstelle) {
  Auswahl w;
  w.lauf = [=](const uint8_t* s) {
    int32_t m = I32An(s, A::Monat_Offset);
    return I32An(s, A::Jahr_Offset) == jahr && m >= von && m <= bis &&
           (persNr == 0 || I32An(s, A::PersNr_Offset) == persNr) &&
           (kostenstelle == 0 || I32An(s, A::Kostenstelle_Offset) == kostenstelle);
  };
  return w;
}

// Stores pointers into b.laeufe, in the order of that list. The Bestand must outlive this index
// and its laeufe must not grow or be reordered meanwhile.
LaeufeJeDN::LaeufeJeDN(const Bestand& b) {
  for (const Lauf& l : b.laeufe) m_[l.PersNr].push_back(&l);
}

const std::vector<const Lauf*>& LaeufeJeDN::Von(int32_t persNr) const {
  // A shared empty list for numbers without runs, so the returned reference stays valid and a
  // lookup adds no entry to the map.
  static const std::vector<const Lauf*> keine;
  auto it = m_.find(persNr);
  return it == m_.end() ? keine : it->second;
}

}  // namespace tessra
