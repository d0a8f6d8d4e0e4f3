/*
 * Holds the shared steps of a report, from reading the records to saving the text. BestandLesen
 * fills a Bestand or adds a message to the BerichtErgebnis. The report lines then gather in memory
 * in a Berichtstext, as UTF-8 with plain line feeds. BerichtSpeichern converts them at the end and
 * replaces the work file in one step, so encoding and line ends are handled in that one place.
 */
#include "reports/annual/Berichtstext.h"

#include <cerrno>
#include <cstring>

#include "platform/Text1252.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {

namespace fs = std::filesystem;

void Berichtstext::Zeile(std::string_view text) {
  // The flag is spent by this one line, so the form feed stands directly before its text and the
  // next line gets none.
  if (vorschub_) text_ += '\f';
  vorschub_ = false;
  text_ += text;
  text_ += '\n';
}

void BerichtSpeichern(const fs::path& datei, const Berichtstext& text, BerichtErgebnis& erg) {
  std::string bytes;
  // The extra fortieth makes room for the added carriage returns; it is an estimate, and the
  // string still grows when lines are short.
  bytes.reserve(text.Text().size() + text.Text().size() / 40);
  const std::string& t = text.Text();
  size_t a = 0;
  while (a < t.size()) {
    size_t e = t.find('\n', a);
    if (e == std::string::npos) e = t.size();
    bytes += Nach1252(std::string_view(t).substr(a, e - a));
    // Only a line feed that is really there becomes CR LF; a last piece without one is written
    // without a line end.
    if (e < t.size()) bytes += "\r\n";
    a = e + 1;
  }
  fs::path temp = datei;
  temp += ".tmp";
  if (DateiSicherErsetzen(datei, temp, bytes)) {
    erg.geschrieben = true;
  } else {
    erg.meldungen.push_back("Der Bericht konnte nicht geschrieben werden: " + datei.filename().string());
  }
}

std::string Zahl(Dezimal wert, int breite, int dezimalen) { return Rechts(wert.Text(dezimalen, '.'), breite); }

std::string Ganz(int64_t wert, int breite) { return Rechts(std::to_string(wert), breite); }

std::string Rechts(std::string_view text, int breite) {
  // Counts characters, not bytes: "Bezüge" fills 6 places although it has 7 bytes in UTF-8. breite
  // must not be negative, since the cast would turn it into a huge number.
  size_t n = Zeichenzahl(text);
  std::string s;
  if (n < size_t(breite)) s.assign(size_t(breite) - n, ' ');
  s += text;
  return s;
}

std::string Strich(char zeichen, int laenge) { return std::string(size_t(laenge), zeichen); }

Dezimal CentGeradeGerundet(Dezimal wert) {
  constexpr int64_t c = Dezimal::SKALA / 100;
  int64_t r = wert.Roh();
  int64_t q = r / c, rest = r % c;  // truncated toward zero
  int64_t halb = c / 2;
  int64_t betrag = rest < 0 ? -rest : rest;
  // An exact half moves away from zero only when q is odd: 2.5 cents stays at 2, 3.5 becomes 4 and
  // -3.5 becomes -4. The direction comes from r, because q is 0 for amounts below one cent and has
  // no sign.
  if (betrag > halb || (betrag == halb && (q % 2 != 0))) q += r < 0 ? -1 : 1;
  return Dezimal::AusCent(q);
}

std::string Kurzname(const std::string& stem) { return fs::path(stem).filename().string(); }

void DienstgeberZeilen(Berichtstext& t, const DienstgeberKopf& dg) {
  t.Zeile("Dienstgeber: " + dg.Anrede + " " + dg.Name);
  if (!dg.Ort.empty()) t.Zeile(dg.PLZ + " " + dg.Ort + ", " + dg.Strasse);
}

namespace {

std::string Lesefehler(const fs::path& datei, int fehler) {
  return "Die Datei " + datei.filename().string() + " konnte nicht gelesen werden (" + std::strerror(fehler) +
         "). Der Bericht wurde nicht erstellt.";
}

}  // namespace

Bestand BestandLesen(const std::string& stem, const std::string& perExt, const std::string& abrExt,
                     const Auswahl& auswahl, BerichtErgebnis& erg) {
  Bestand b;
  fs::path abr = Dateiname(stem, abrExt), per = Dateiname(stem, perExt);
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
    Satzdatei d(per, PersonalSatz::GROESSE, Satzdatei::Art::Lesen);
    if (!d.Offen()) {
      erg.meldungen.push_back(MELDUNG_PER_BELEGT);
      return b;
    }
    b.personal.reserve(d.Anzahl());
    if (!d.Durchlaufen([&](size_t, const uint8_t* s) { b.personal.emplace_back(s); })) {
      erg.meldungen.push_back(Lesefehler(per, d.LetzterFehler()));
      // Records read before the error are dropped, so a Bestand with ok false carries no partial
      // data.
      b.personal.clear();
      return b;
    }
  }
  if (auswahl.abrechnungen) {
    Satzdatei d(abr, AbrechnungsSatz::GROESSE, Satzdatei::Art::Lesen);
    if (!d.Offen()) {
      erg.meldungen.push_back(MELDUNG_ABR_BELEGT);
      b.personal.clear();
      return b;
    }
    bool ok = d.Durchlaufen([&](size_t, const uint8_t* s) {
      if (!auswahl.lauf || auswahl.lauf(s)) b.laeufe.emplace_back(s);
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

std::unordered_map<int32_t, std::vector<size_t>> LaeufeJePersNr(const Bestand& b) {
  std::unordered_map<int32_t, std::vector<size_t>> m;
  // Stores positions in b.laeufe, ascending and thus in file order. They hold only while that
  // vector keeps its order.
  for (size_t i = 0; i < b.laeufe.size(); ++i) m[b.laeufe[i].PersNr()].push_back(i);
  return m;
}

}  // namespace tessra
