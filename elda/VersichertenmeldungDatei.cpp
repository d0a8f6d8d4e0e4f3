/*
 * Turns the panel's texts for one employee into a record of fixed-width fields and saves it in the
 * ELDA folder. EldaVRDateiErstellen works on its own copy of the values, blanks what does not
 * apply, then checks kind and name, leave compensation, file name and date of birth in that order;
 * the first failure ends the run with a message. Only after that does it fill an EldaDatei field
 * by field, and the disk is touched once that object reports no refusals. The result carries
 * messages and path back, and EldaVRDateiErstellenUndFragen is the part that talks to the user.
 */
#include "elda/VersichertenmeldungDatei.h"

#include "elda/EldaOrdnerFrage.h"
#include "elda/EldaSatz.h"
#include "platform/Dienste.h"
#include "platform/Formate.h"
#include "platform/Text1252.h"
#include "store/Datumstexte.h"
#include "store/Eingabe.h"

namespace tessra {
namespace {

bool ArtIn(const std::string& art, std::initializer_list<const char*> arten) {
  for (const char* a : arten)
    if (art == a) return true;
  return false;
}

bool Meldungsart(const std::string& art) { return ArtIn(art, {"M3", "M4", "M6", "M8", "M9", "S3", "S4"}); }

// A piece of a file name: no folder separators, no drive or wildcard characters, no control
// characters, and not a name that walks up the folders.
bool DateinamenTeil(const std::string& t) {
  if (t.empty() || t == "." || t == "..") return false;
  // The bytes are read as unsigned: where char is signed, a byte above 127, as in an umlaut, would
  // be negative and count as a control character.
  for (unsigned char c : t)
    if (c < 32 || std::string_view("\\/:*?\"<>|").find(char(c)) != std::string_view::npos) return false;
  return true;
}

// The digits of a date field, "0"-filled behind to eight: 01.02.2022 gives 01022022, "" 00000000.
std::string DatumsZiffern(const std::string& text) { return Auffuellen(NurZiffern(text), 8, true, '0'); }

}  // namespace

bool Abmeldung(const std::string& art) { return art == "M4" || art == "M9"; }

std::optional<std::string> UrlaubsersatzleistungPruefen(const VersichertenmeldungWerte& w) {
  if (!Abmeldung(w.art) || w.entfaellt.count("UEBI") || Getrimmt(w.UEBI).empty()) return std::nullopt;
  const auto bis = DatumAusText(Getrimmt(w.UEBI)), adat = DatumAusText(Getrimmt(w.ADAT));
  // Both texts must parse as dates. An unreadable or empty ADAT therefore leads to the message as
  // well, not just a different day.
  if (bis && adat && DatumText(*bis) == DatumText(*adat)) return std::nullopt;
  return "Die Meldung wurde nicht erstellt, ELDA würde sie ablehnen (Prüfung E.29.2: Das Feld "
         "Urlaubsersatzleistung bis (UEBI) muss mit dem Ende des Entgeltanspruchs (ADAT) übereinstimmen).\n"
         "Mit einer Urlaubsersatzleistung endet der Entgeltanspruch an ihrem letzten Tag: Tragen Sie bitte in "
         "\"An/Abmeld/Änd.-Datum\" dasselbe Datum ein wie in \"Urlaubsersatzleistung bis\" (" +
         Getrimmt(w.UEBI) + ").";
}

std::optional<std::filesystem::path> VersichertenmeldungDateiname(const VersichertenmeldungOptionen& o,
                                                                 const VersichertenmeldungWerte& w,
                                                                 std::string& meldung) {
  const std::string nr = Getrimmt(w.persNr);
  // The number goes into the file name and later through std::stoi, which throws on text that does
  // not start with a number, so anything but plain digits stops here.
  if (nr.empty() || NurZiffernLeer(nr) != nr) {
    meldung = "Die Personalnummer \"" + w.persNr + "\" ist keine gültige Zahl; die Meldung wurde nicht erstellt.";
    return std::nullopt;
  }
  // Short names are filled behind, so "Ott" gives "Ott__". An empty name would become five
  // underscores and pass the next check, which is why EldaVRDateiErstellen refuses it beforehand.
  const std::string name = Auffuellen(Getrimmt(w.famName), 5, true, '_');
  if (!DateinamenTeil(name)) {
    meldung = "Dienstnehmer " + nr + ": Der Familienname \"" + w.famName +
              "\" enthält Zeichen, die in einem Dateinamen nicht erlaubt sind; die Meldung wurde nicht erstellt.";
    return std::nullopt;
  }
  if (!DateinamenTeil(o.kurzname) || !Meldungsart(w.art)) {
    meldung = VR_AUSWAHL_FEHLT;
    return std::nullopt;
  }
  return o.datenordner / "ELDA" / (o.kurzname + "_P_" + nr + "_" + name + "_" + w.art + ".VR");
}

std::string GeburtsdatumAusSVNr(const std::string& svNr, const Zeitpunkt& heute) {
  const std::string z = NurZiffernLeer(svNr);
  if (z.size() < 10) return "";
  const int jj = std::stoi(z.substr(8, 2)), mm = std::stoi(z.substr(6, 2)), tt = std::stoi(z.substr(4, 2));
  // The century that does not make the person born after today.
  int jahr = 2000 + jj;
  // Both dates are compared as numbers of the form YYYYMMDD. With today in 2022, the digits 010285
  // first give 20850201, which lies ahead, so the year becomes 1985 and the result 01021985. A
  // birth dated today keeps the current century.
  if (jahr * 10000 + mm * 100 + tt > heute.jahr * 10000 + heute.monat * 100 + heute.tag) jahr -= 100;
  return z.substr(4, 4) + std::to_string(jahr);
}

VersichertenmeldungErgebnis EldaVRDateiErstellen(const VersichertenmeldungOptionen& o,
                                                 const VersichertenmeldungWerte& eingabe) {
  VersichertenmeldungErgebnis e;
  const bool ab2023 = o.ausgabeJahr >= 2023;
  if (ab2023) e.meldungen.push_back(VR_HINWEIS_2023);
  // The clock is read once, so the header's time, the reference value and the century of the birth
  // date rest on the same moment.
  const Zeitpunkt jetzt = o.uhr();

  // What does not apply to the kind is left out; the panel keeps what the user typed.
  VersichertenmeldungWerte w = eingabe;
  auto entfaellt = [&](const char* n) { return w.entfaellt.count(n) > 0; };
  // A blanked date has no digits left, so DatumsZiffern later writes it as 00000000 and the field
  // keeps its width.
  for (auto [name, feld] : {std::pair{"EBSV", &w.EBSV}, {"RDAT", &w.RDAT}, {"KEAB", &w.KEAB}, {"KEBI", &w.KEBI},
                            {"UEAB", &w.UEAB}, {"UEBI", &w.UEBI}, {"BVAB", &w.BVAB}, {"BVEN", &w.BVEN}})
    if (entfaellt(name)) *feld = " ";
  if (entfaellt("ComboBox4")) w.ZUGE = " ";
  if (entfaellt("ComboBox5")) w.AGRD = w.SAGR = " ";

  if (Getrimmt(w.art).empty() || Getrimmt(w.famName).empty()) {
    e.meldungen.push_back(VR_AUSWAHL_FEHLT);
    return e;
  }
  if (auto fehler = UrlaubsersatzleistungPruefen(w)) {
    e.meldungen.push_back(*fehler);
    return e;
  }
  std::string meldung;
  // The path is settled before the record is built; it also proves the personnel number numeric
  // for the std::stoi further down.
  auto ziel = VersichertenmeldungDateiname(o, w, meldung);
  if (!ziel) {
    e.meldungen.push_back(meldung);
    return e;
  }
  std::string geburt;
  // A typed date with at least five digits takes precedence; with fewer, the date is derived from
  // the SV number, and the run ends if that is too short.
  if (std::string z = NurZiffern(w.NSGA); z.size() >= 5) {
    geburt = z;
  } else {
    geburt = GeburtsdatumAusSVNr(w.svNr, jetzt);
    if (geburt.empty()) {
      e.meldungen.push_back("Geben Sie bitte eine gültige Sozialversicherungsnummer (SV-Nr) ein!");
      return e;
    }
  }

  const std::string& art = w.art;
  // These kinds carry the person's names and leave the reference to an original notification
  // blank. The other kinds do the reverse: they send mREFU and leave the names blank.
  const bool neu = ArtIn(art, {"M3", "M4", "M6"});
  const DienstgeberKopf& dg = o.dienstgeber;
  EldaDatei d(EldaArtFuer(EldaDateiArt::Versichertenmeldung, o.ausgabeJahr), dg);
  d.Vorsatz({w.testdaten, o.startDatumTTMMJJJJ.empty() ? DatumTTMMJJJJ(jetzt) : o.startDatumTTMMJJJJ,
             ZeitHHMMSS(jetzt), o.versionsDatum});
  d.Kontext("Dienstnehmer " + Getrimmt(w.persNr) + " " + w.famName);
  d.Satzkopf(art);
  // Cutting to nine digits keeps std::stoi within a 32-bit int: 1234567890 becomes 123456789
  // instead of throwing.
  d.Text(ReferenzwertBilden(w.famName, std::stoi(Getrimmt(w.persNr).substr(0, 9)), true, jetzt), 40,
         "Referenzwert");
  d.Text(neu ? "" : w.mREFU, 40, "Referenzwert der ursprünglichen Meldung");
  // The employer's data in the employee's record: a refusal is the employer's, said once.
  d.TextDesDienstgebers(dg.BeitragskontoNr, 10, "Beitragskontonummer des Dienstgebers");
  d.TextDesDienstgebers(dg.Name, 70, "Name des Dienstgebers");
  d.TextDesDienstgebers(dg.Telefon, 50, "Telefon des Dienstgebers");
  d.TextDesDienstgebers(dg.EMail, 60, "E-Mail des Dienstgebers");
  d.Literal(std::string(24, ' '));
  d.Text(w.svNr, 10, "Versicherungsnummer");
  d.Text(geburt, 8, "Geburtsdatum");
  d.Text(ArtIn(art, {"M9", "S3", "S4"}) ? "" : w.mREFV, 40, "Referenzwert der VSNR-Anforderung");
  d.Text(neu ? w.famName : "", 70, "Familienname");
  d.Text(neu ? w.vorname : "", 70, "Vorname");
  d.Literal(DatumsZiffern(w.ADAT));
  d.Literal(DatumsZiffern(w.NSGE));
  d.Literal(DatumsZiffern(w.RDAT));
  d.Text(w.ZUGE, 2, "Beschäftigungsbereich");
  // Kinds without this statement get one blank in place of "J" or "N", so the following fields
  // stay in their positions.
  d.Literal(ArtIn(art, {"M3", "M4", "M6", "M9"}) ? (w.geringfuegig ? "J" : "N") : " ");
  d.Literal(ArtIn(art, {"M3", "M6"}) ? (w.freierDN ? "J" : "N") : " ");
  d.Literal(DatumsZiffern(w.EBSV));
  d.Text(w.AGRD, 2, "Abmeldegrund Code");
  d.Text(w.SAGR, 20, "Abmeldegrund Text");
  for (const std::string* f : {&w.KEAB, &w.KEBI, &w.UEAB, &w.UEBI, &w.BVAB, &w.BVEN}) d.Literal(DatumsZiffern(*f));
  d.Literal(art == "M6" ? (w.bmvg ? "J" : "N") : " ");
  // From 2023 the record is 149 characters longer, 16 zeros and 133 blanks. The same year was
  // given to EldaArtFuer above, so both choices must stay in step.
  if (ab2023) d.Literal(std::string(16, '0') + std::string(133, ' '));
  d.Nachsatz();

  // Refusals are gathered while the fields are filled and shown together, so the user can correct
  // them in one go.
  if (!d.Fehler().empty()) {
    std::string m = "Die Versichertenmeldung wurde nicht erstellt:";
    for (const std::string& f : d.Fehler()) m += "\n" + f;
    e.meldungen.push_back(m);
    return e;
  }
  // The file is attempted only when the folder step succeeded; whichever step fails leaves its
  // reason in meldung.
  if (!EldaOrdnerAnlegen(o.datenordner, meldung) || !EldaDateiSchreiben(*ziel, d.Inhalt(), meldung)) {
    e.meldungen.push_back(meldung);
    return e;
  }
  e.datei = *ziel;
  e.ordnerFragen = true;
  return e;
}

VersichertenmeldungErgebnis EldaVRDateiErstellenUndFragen(const VersichertenmeldungOptionen& o,
                                                          const VersichertenmeldungWerte& w) {
  VersichertenmeldungErgebnis e = EldaVRDateiErstellen(o, w);
  for (const std::string& m : e.meldungen) MeldungZeigen(m);
  if (e.ordnerFragen) EldaOrdnerOeffnenFragen(ELDA_FRAGE_VERSICHERTENMELDUNG, o.datenordner);
  return e;
}

}  // namespace tessra
