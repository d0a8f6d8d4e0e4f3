/*
 * Takes a report request from the options window to the finished report on screen.
 * BerichtVerteilen normalises and checks the options, saves them, locks and empties the work file
 * and then calls Ausfuehren, which combines the key's table row with the options into a
 * BerichtsAufruf, runs the pre-check and the generator passes and picks the display. The table
 * holds what differs between reports, while the register maps names to functions; the two meet
 * only through the generator name. The order of the steps matters: failures up to emptying the
 * work file leave the window open, later ones close it.
 */
#include "ui/fach/Berichtsverteiler.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/Dateizugriff.h"
#include "store/Dateisperre.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "store/Satz.h"
#include "store/Satzdatei.h"
#include "ui/fach/Berichtsdarstellung.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

// A local static is built on first use, so registering works even during static initialisation.
// std::less<> allows lookups by string_view without building a string.
std::map<std::string, BerichtsGenerator, std::less<>>& Register() {
  static std::map<std::string, BerichtsGenerator, std::less<>> r;
  return r;
}

using O = DruckOptionen;
using Z = BerichtsZeile;

}  // namespace

void GeneratorRegistrieren(std::string_view name, BerichtsGenerator generator) {
  // Removal goes through the iterator because std::map accepts a string_view in find but, before
  // C++23, not in erase by key.
  if (generator) Register().insert_or_assign(std::string(name), std::move(generator));
  else if (auto it = Register().find(name); it != Register().end()) Register().erase(it);
}

// The pointer leads into the map and stays valid until that entry is removed. Ausfuehren holds one
// across the pre-check and the passes, so generators must not be unregistered meanwhile.
const BerichtsGenerator* GeneratorSuchen(std::string_view name) {
  auto it = Register().find(name);
  return it == Register().end() ? nullptr : &it->second;
}

const std::vector<BerichtsZeile>& BerichtsTabelle() {
  namespace b = berichte;
  namespace g = generatoren;
  using V = Vorpruefung;
  using A = Anzeige;
  using S = Z::Schalter;
  // Built once and never changed afterwards, which is why BerichtsZeileSuchen may hand out
  // pointers to its rows.
  static const std::vector<BerichtsZeile> t = [] {
    std::vector<BerichtsZeile> t;
    // The returned reference is good only until the next row is added, since the vector may then
    // move its elements. Finish a row's settings before calling zeile again.
    auto zeile = [&](std::string_view key, V v, std::string_view gen, std::string_view endung) -> Z& {
      Z z;
      z.schluessel = key;
      z.vorpruefung = v;
      z.generator = gen;
      z.endung = endung;
      // One call with mode 0 unless the row replaces the list.
      z.modi = {0};
      return t.emplace_back(std::move(z));
    };
    zeile(b::Lohnabrechnung, V::Zeitraum, g::BerichtLohnabrechnung, "ABR").einMonat = true;
    zeile(b::LohnkontenDetails, V::Keine, g::BerichtLohnkontenDetails, "ABR");
    zeile(b::Ueberweisungsliste, V::Zeitraum, g::BerichtUeberweisungsliste, "ABR").einMonat = true;
    {
      // Shares its generator with the transfer list and differs by mode 1. It is for one employee,
      // so an empty personnel number is refused and the cost centre is ignored.
      Z& z = zeile(b::Lohnbestaetigung, V::Zeitraum, g::BerichtUeberweisungsliste, "ABR");
      z.einMonat = true;
      z.modi = {1};
      z.ohneKostenstelle = true;
      z.persNrNoetig = true;
    }
    for (auto key : {b::Arbeitsstaette, b::LohnzettelElda}) {
      Z& z = zeile(key, V::Keine, g::LohnzettelElda, "ABR");
      z.schalter = S::Auslandstaetigkeit;
      z.anzeige = A::Keine;
    }
    {
      Z& z = zeile(b::Lohnkonten, V::Zeitraum, g::LohnkontoDrucken, "ABR");
      z.betragsfelder = {&O::DB, &O::DZ};
      z.anzeige = A::Quer;
    }
    {
      Z& z = zeile(b::Betriebssummenblatt, V::Zeitraum, g::LohnkontoDrucken, "ABR");
      // The switch is fixed by the row, not by a tick in the window, and with ohnePersNr a number
      // left in the field cannot narrow the company total.
      z.schalter = S::An;
      z.ohnePersNr = true;
      z.betragsfelder = {&O::DB, &O::DZ};
      z.anzeige = A::Quer;
    }
    zeile(b::DNZeiten, V::Keine, g::DNZeitenDrucken, "ABR");
    zeile(b::UrlaubZeitkonten, V::Keine, g::UrlaubZeitkontoDrucken, "ABR");
    zeile(b::DNDatenGesamt, V::Keine, g::DNDatenDrucken, "PER");
    zeile(b::LohnGehaltsliste, V::Keine, g::LohnGehaltslisteDrucken, "PER");
    zeile(b::DNAdressen, V::Keine, g::DNAdressenDrucken, "PER");
    zeile(b::DNGeburtsdaten, V::Keine, g::DNGeburtsdatenDrucken, "PER");
    zeile(b::MBGM, V::Zeitraum, g::MBGMErstellen, "ABR").modi = {1, 0};  // collecting pass, then final pass
    // Pointers to the text members, so FelderPruefen can read each field generically; the first
    // bad one in this order is the one reported.
    zeile(b::LstDbDzKommSt, V::Zeitraum, g::LstDbDzKommStDrucken, "ABR").betragsfelder = {
        &O::DB, &O::DZ, &O::Kommunalst, &O::Wochen, &O::DGAAnzMitarb, &O::DGABeitrag, &O::DGAabzug};
    {
      Z& z = zeile(b::KommStErklaerung, V::GanzesJahr, g::KommStErklaerung, "ABR");
      z.betragsfelder = {&O::Kommunalst};
      z.dgaFenster = true;
      z.anzeige = A::Groesse10DGA;
    }
    // The reports whose window shows "für Personal Nr.".
    for (auto& z : t)
      for (auto key : {b::Lohnabrechnung, b::LohnkontenDetails, b::Ueberweisungsliste, b::Lohnbestaetigung,
                       b::Arbeitsstaette, b::LohnzettelElda, b::Lohnkonten, b::UrlaubZeitkonten, b::MBGM})
        if (z.schluessel == key) z.einePersNr = true;
    return t;
  }();
  return t;
}

// nullptr for an unknown key: the dispatch still checks the number fields but runs no generator.
const BerichtsZeile* BerichtsZeileSuchen(std::string_view schluessel) {
  for (const auto& z : BerichtsTabelle())
    if (z.schluessel == schluessel) return &z;
  return nullptr;
}

std::string ZeitraumFehlerText(int ausgabeJahr) {
  return "Die Felder müssen folgende Daten enthalten: \"Monat\" 1 - 12 / \"Jahr\" ab " + std::to_string(ausgabeJahr);
}

// Edition 2023 with year 2022: LohnzettelElda passes, MBGM is refused. In edition 2022, year 2021
// is refused for LohnzettelElda too, while Arbeitsstaette passes with any year. An empty year
// arrives as 0 and so counts as too early.
bool JahrAbgelehnt(std::string_view schluessel, int jahr, int ausgabeJahr) {
  if (jahr >= ausgabeJahr) return false;
  if (schluessel == berichte::Arbeitsstaette) return false;
  if (schluessel == berichte::LohnzettelElda && ausgabeJahr >= 2023) return false;
  return true;
}

bool StornoFuerAlleFrage(const DruckOptionen& o) {
  if (o.Bericht != berichte::MBGM || o.ELDASatzart != "Storno mBGM") return false;
  std::string ziffern = NurZiffern(o.nurEinePersNr);
  // Nothing but zeros means all employees: "", "0" and "000" give true, "007" gives false.
  return ziffern.find_first_not_of('0') == std::string::npos;
}

namespace {

// Digit fields hold only digits after the filters; too many of them is the one way to fail.
std::optional<int> Ganz(const std::string& text) {
  // An empty field is a valid 0, which the number fields read as "all"; nullopt is left for text
  // that does not convert.
  if (text.empty()) return 0;
  return GanzzahlAusText(text);
}

std::string Integerfehler(const std::string& text) { return "'" + text + "' ist kein gültiger Integerwert"; }
std::string Fliesskommafehler(const std::string& text) { return "'" + text + "' ist kein gültiger Fließkommawert"; }

// The zero stands in for fields the row does not list in betragsfelder; listed ones have already
// passed FelderPruefen.
Dezimal Betrag(const std::string& text) { return ZahlAusText(text).value_or(Dezimal()); }

}  // namespace

bool ZeitraumGueltig(const DruckOptionen& o, int ausgabeJahr) {
  auto von = Ganz(o.MonatVon), bis = Ganz(o.MonatBis), jahr = Ganz(o.Jahr);
  if (!von || !bis || !jahr) return false;
  // Together the month tests mean 1 <= von <= bis <= 12, so empty months fail as 0. The year may
  // lie up to two before the edition, for the keys JahrAbgelehnt lets through: edition 2023
  // accepts 2021 to 2200.
  return *von <= *bis && *bis >= 1 && *bis <= 12 && *von >= 1 && *jahr >= ausgabeJahr - 2 && *jahr <= 2200;
}

std::optional<std::string> FelderPruefen(const BerichtsZeile& zeile, const DruckOptionen& o) {
  // Checked for every key, whether or not its report uses the field, whereas amounts are checked
  // only where the row asks for them.
  for (auto* f : {&o.Jahr, &o.MonatVon, &o.MonatBis, &o.VonTag, &o.BisTag, &o.nurEinePersNr, &o.Kostenstelle,
                  &o.nurStandort})
    if (!Ganz(*f)) return Integerfehler(*f);
  for (auto feld : zeile.betragsfelder)
    if (!ZahlAusText(o.*feld)) return Fliesskommafehler(o.*feld);
  return std::nullopt;
}

BerichtsAufruf AufrufBauen(const BerichtsZeile& zeile, const DruckOptionen& o, const fs::path& ordner,
                           std::string_view stem, int ausgabeJahr) {
  BerichtsAufruf a;
  a.ordner = ordner;
  a.stem = std::string(stem);
  a.endung = std::string(zeile.endung);
  a.ausgabeJahr = ausgabeJahr;
  a.monatVon = Ganz(o.MonatVon).value_or(0);
  a.monatBis = Ganz(o.MonatBis).value_or(0);
  a.jahr = Ganz(o.Jahr).value_or(0);
  a.tagVon = Ganz(o.VonTag).value_or(0);
  a.tagBis = Ganz(o.BisTag).value_or(0);
  // The row overrides the window here, so a number typed for another report has no effect.
  a.persNr = zeile.ohnePersNr ? 0 : Ganz(o.nurEinePersNr).value_or(0);
  a.kostenstelle = zeile.ohneKostenstelle ? 0 : Ganz(o.Kostenstelle).value_or(0);
  a.standort = Ganz(o.nurStandort).value_or(0);
  // Only the first mode; Ausfuehren sets the mode anew for each pass.
  a.modus = zeile.modi.empty() ? 0 : zeile.modi.front();
  a.schalter = zeile.schalter == BerichtsZeile::Schalter::An ||
               (zeile.schalter == BerichtsZeile::Schalter::Auslandstaetigkeit && o.MitAuslandsTaet);
  a.db = Betrag(o.DB);
  a.dz = Betrag(o.DZ);
  a.kommSt = Betrag(o.Kommunalst);
  a.wochen = Betrag(o.Wochen);
  a.dgaAnzMitarb = Betrag(o.DGAAnzMitarb);
  a.dgaBeitrag = Betrag(o.DGABeitrag);
  a.dgaAbzug = Betrag(o.DGAabzug);
  a.dga = o.DGA;
  // A full copy: later changes to the caller's options do not reach this call.
  a.optionen = o;
  return a;
}

Zeitpunkt ErstellungsZeitpunkt(const BerichtsAufruf& a) {
  Zeitpunkt z = Jetzt();
  const std::string& d = a.startDatum;
  // Only the date is replaced, the time of day stays the current one. "05032023" gives day 5,
  // month 3, year 2023; an empty text or one that is not eight digits keeps today.
  if (d.size() == 8 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    z.tag = std::stoi(d.substr(0, 2));
    z.monat = std::stoi(d.substr(2, 2));
    z.jahr = std::stoi(d.substr(4, 4));
  }
  return z;
}

namespace {

// No employee of the employer has the number. A file that cannot be read right now is not taken as
// empty: the generator reports it as busy.
bool DienstnehmerFehlt(const fs::path& ordner, std::string_view stem, int persNr) {
  const std::string stamm = (ordner / stem).string();
  // A failed lookup alone proves nothing, as the file may be in use. The employee counts as
  // missing only if the file does not exist or is free to read; otherwise the answer is false and
  // the generator runs.
  if (SatzVorhanden(stamm, "PER", persNr)) return false;
  std::error_code f;
  const fs::path datei = Dateiname(stamm, "PER");
  return !fs::exists(datei, f) || DateiFrei(datei.string());
}

// The row of the key: pre-check, generator call(s) and what is shown afterwards.
void Ausfuehren(const BerichtsZeile& zeile, DruckOptionen& o, const fs::path& ordner, const fs::path& arbeitsordner,
                std::string_view stem, int ausgabeJahr, BerichtsOberflaeche& ui) {
  namespace t = verteilertexte;
  BerichtsAufruf aufruf = AufrufBauen(zeile, o, ordner, stem, ausgabeJahr);
  aufruf.arbeitsordner = arbeitsordner;
  aufruf.startDatum = ui.StartDatumTTMMJJJJ();
  if (zeile.persNrNoetig && aufruf.persNr == 0) {
    ui.Meldung(std::string(t::PersNrFehlt));
    return;
  }
  // Looked up before the pre-check, so the user is not asked questions for a report that cannot
  // run.
  const BerichtsGenerator* generator = GeneratorSuchen(zeile.generator);
  if (!generator) {
    ui.Meldung(std::string(t::NichtVerfuegbar));
    return;
  }
  // A report for one employee who is not there: said, instead of an empty report.
  if (zeile.einePersNr && aufruf.persNr != 0 && DienstnehmerFehlt(ordner, stem, aufruf.persNr)) {
    ui.Meldung(std::string(t::KeinDienstnehmer));
    return;
  }
  if (zeile.vorpruefung != Vorpruefung::Keine) {
    // Without a registered list generator the pre-check is skipped and the report runs all the
    // same.
    if (const BerichtsGenerator* liste = GeneratorSuchen(generatoren::ListeOhneAbrechnung)) {
      // Works on a copy, so the widened or narrowed values below do not leak into the report's own
      // call.
      BerichtsAufruf vor = aufruf;
      vor.endung = "ABR";
      vor.modus = 0;
      vor.kostenstelle = 0;
      vor.schalter = false;
      if (zeile.vorpruefung == Vorpruefung::GanzesJahr) {
        vor.monatVon = 1;
        vor.monatBis = 12;
      }
      // With months 3 to 5 in the window, only month 3 is looked at.
      if (zeile.einMonat) vor.monatBis = vor.monatVon;
      BerichtsErgebnis e = (*liste)(vor);
      for (const auto& m : e.meldungen) ui.Meldung(m);
      if (!e.weiter) return;  // a busy record file: not "nobody is missing", and no report on it
      // Answering yes only shows the list; either way the report follows.
      if (!e.vorpruefungSatz.empty() && ui.Frage(e.vorpruefungSatz + std::string(t::DetailsFrage))) ui.ListeZeigen();
    }
  }
  if (zeile.dgaFenster && o.DGA) {
    auto werte = ui.DGAWerte();
    // No message is needed, because the window has already told the user.
    if (!werte) return;
    aufruf.dgaWerte = std::move(*werte);
  }
  // Generators can rely on 60 entries: without the levy window they are all default values.
  aufruf.dgaWerte.resize(60);
  // For MBGM this calls mode 1, then mode 0. Messages appear after each pass, and a pass with
  // weiter off cancels the remaining ones and the display.
  for (int modus : zeile.modi) {
    aufruf.modus = modus;
    BerichtsErgebnis e = (*generator)(aufruf);
    for (const auto& m : e.meldungen) ui.Meldung(m);
    if (!e.weiter) return;
  }
  switch (zeile.anzeige) {
    case Anzeige::Keine: break;
    case Anzeige::Groesse10: ui.BerichtZeigen("10", 10); break;
    case Anzeige::Quer:
      ui.BerichtZeigen("7", 8, true);
      ui.Meldung(std::string(t::Querformat));
      break;
    case Anzeige::Groesse10DGA:
      // The levy tick switches the same report to landscape, and the hint follows once the viewer
      // is up.
      ui.BerichtZeigen("10", 10, o.DGA);
      if (o.DGA) ui.Meldung(std::string(t::Querformat));
      break;
  }
}

}  // namespace

VerteilerEnde BerichtVerteilen(DruckOptionen& o, const fs::path& ordner, std::string_view stem, int ausgabeJahr,
                               BerichtsOberflaeche& ui) {
  // Passing the data folder twice is what makes the other overload save the options there.
  return BerichtVerteilen(o, ordner, ordner, stem, ausgabeJahr, ui);
}

VerteilerEnde BerichtVerteilen(DruckOptionen& o, const fs::path& ordner, const fs::path& arbeitsordner,
                               std::string_view stem, int ausgabeJahr, BerichtsOberflaeche& ui) {
  namespace t = verteilertexte;
  // Cleaned ahead of the general filter, because the year check comes first. A year too long to
  // convert counts as 0 and is normally refused as too early.
  o.Jahr = NurZiffern(o.Jahr);
  if (JahrAbgelehnt(o.Bericht, Ganz(o.Jahr).value_or(0), ausgabeJahr)) {
    ui.Meldung(t::Vorjahr(ausgabeJahr));
    return VerteilerEnde::FensterBleibt;
  }
  if (StornoFuerAlleFrage(o)) {
    bool ja = ui.Frage(std::string(t::StornoFrage));
    // The field is marked whatever the answer: after a no it stays yellow for the correction,
    // after a yes the next call clears it.
    ui.PersNrMarkieren(true);
    if (!ja) return VerteilerEnde::FensterBleibt;
  }
  ui.PersNrMarkieren(false);
  DruckOptionenFiltern(o);
  // Every value the report needs is checked before anything is written or run.
  const BerichtsZeile* zeile = BerichtsZeileSuchen(o.Bericht);
  // An unknown key has no row, yet its number fields still get checked against this empty one,
  // which lists no amounts.
  static const BerichtsZeile leer{};
  if (auto fehler = FelderPruefen(zeile ? *zeile : leer, o)) {
    ui.Meldung(*fehler);
    return VerteilerEnde::FensterBleibt;
  }
  ui.Protokollieren("Bericht " + o.Bericht);
  // A data folder the user may not write keeps its options (he was told at the start).
  if (std::string fehler; arbeitsordner == ordner && !DruckOptionenSpeichern(ordner, stem, o, ausgabeJahr, &fehler)) {
    ui.Meldung(fehler);
    return VerteilerEnde::FensterBleibt;
  }
  // The work file is this report's from emptying it until the viewer has it: another user's
  // report waits for it, and none mixes into this one.
  Dateisperre arbeitsdatei(Arbeitsdatei(arbeitsordner));
  // The lock belongs to the local object, so it is held through generator and viewer call and
  // released when this function returns.
  if (!arbeitsdatei.Gesperrt()) {
    ui.Meldung(arbeitsdatei.FehlerText(t::ArbeitsdateiBelegt, t::BerichtNichtErstellt));
    return VerteilerEnde::FensterBleibt;
  }
  if (!BerichtDateiLeeren(arbeitsordner)) {
    // errno must still be the one BerichtDateiLeeren left, so no other call may be put between the
    // two.
    ui.Meldung(errno == EWOULDBLOCK ? std::string(t::ArbeitsdateiBelegt)
                                    : std::string(t::BerichtNichtErstellt) +
                                          SchreibFehlerText(Arbeitsdatei(arbeitsordner), errno));
    return VerteilerEnde::FensterBleibt;
  }
  // druckOptionOK
  if (o.MonatVonSichtbar) {
    // Judged before MonatBis is overwritten: for LstDbDzKommSt, months 3 to 2 stay invalid
    // although they become 3 to 3 below.
    bool gueltig = ZeitraumGueltig(o, ausgabeJahr);
    if (o.Bericht == berichte::LstDbDzKommSt) {
      // A longer range is not refused: the user is told, and the report covers the first month
      // only.
      if (o.MonatBis != o.MonatVon) ui.Meldung(std::string(t::Monatlich));
      o.MonatBis = o.MonatVon;
    }
    if (!gueltig) {
      ui.Meldung(ZeitraumFehlerText(ausgabeJahr));
      return VerteilerEnde::FensterSchliessen;
    }
  }
  ui.Status(std::string(t::Vorbereitung));
  // However the report ends, the status line does not keep saying it is being prepared.
  struct StatusLeeren {
    BerichtsOberflaeche& ui;
    // Runs on normal return and on an exception alike. Being declared after the lock, it is
    // destroyed first, so the status is cleared before the work file is released.
    ~StatusLeeren() { ui.Status(""); }
  } leeren{ui};
  // Damaged records stop the report: said once, and nothing written from them is shown.
  try {
    if (zeile) Ausfuehren(*zeile, o, ordner, arbeitsordner, stem, ausgabeJahr, ui);
  } catch (const FeldBeschaedigt& f) {
    // The exception leaves Ausfuehren before its display step when a generator throws, so the
    // viewer does not open on a half-made report. The window then closes as after a normal run.
    ui.Meldung(f.what());
  } catch (const DateiUnvollstaendig& f) {
    ui.Meldung(f.what());
  }
  return VerteilerEnde::FensterSchliessen;
}

}  // namespace tessra
