#include "reports/annual/KommStXML.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/Dateizugriff.h"
#include "platform/Formate.h"
#include "platform/Text1252.h"
#include "platform/Uhr.h"
#include "store/Dateisperre.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

bool NurZiffernText(std::string_view t, size_t laenge) {
  if (t.size() != laenge) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// The portal's tax-office-and-tax numbers: nine digits from 020000010 to 989999999.
bool GueltigeFastNr(std::string_view t) { return NurZiffernText(t, 9) && t >= "020000010" && t <= "989999999"; }

// Letters (German umlauts and sharp s among them), blanks and a few punctuation marks; no digits.
bool GueltigerOrt(std::string_view utf8) {
  static const std::u32string erlaubt = U"äÄöÖüÜß,/. -()='*´`";
  size_t i = 0, n = 0;
  while (i < utf8.size()) {
    char32_t c = Utf8Lesen(utf8, i);
    ++n;
    bool buchstabe = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (!buchstabe && erlaubt.find(c) == std::u32string::npos) return false;
  }
  return n >= 1 && n <= 40;
}

// The tax-office number's digits followed by the tax number's.
std::string FastNr(const KommStXMLDaten& d) { return NurZiffern(d.finanzamtNr) + NurZiffern(d.steuerNr); }

// The transmitter's tax number when it has exactly nine digits, else the tax-office and tax numbers.
std::string Identifikation(const KommStXMLDaten& d) {
  std::string u = NurZiffern(d.uebermittlerStNr);
  return u.size() == 9 ? u : FastNr(d);
}

// Text content in the file's ISO-8859-1: the characters XML reserves as
// entities, characters beyond Latin-1 as character references.
std::string XmlText(std::string_view utf8) {
  std::string aus;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = Utf8Lesen(utf8, i);
    switch (c) {
      case U'&': aus += "&amp;"; break;
      case U'<': aus += "&lt;"; break;
      case U'>': aus += "&gt;"; break;
      case U'"': aus += "&quot;"; break;
      case U'\'': aus += "&apos;"; break;
      default:
        if (c <= 0xFF) aus += char(static_cast<unsigned char>(c));
        else aus += "&#" + std::to_string(uint32_t(c)) + ";";
    }
  }
  return aus;
}

std::string Betrag(Dezimal d) { return d.Text(2, '.'); }

// The municipalities as the file lists them, each amount to the cent as written.
std::vector<KommStGemeinde> Gemeinden(const KommStXMLDaten& d) {
  std::vector<KommStGemeinde> g = d.gemeinden;
  if (g.empty()) g.push_back({d.gemeindeKz, d.plz, d.ort, d.bemessung, d.steuer, ""});
  for (KommStGemeinde& e : g) {
    e.bemessung = e.bemessung.Gerundet(2);
    e.steuer = e.steuer.Gerundet(2);
  }
  return g;
}

std::string XmlInhalt(const KommStXMLDaten& d, const std::string& paketNr) {
  // The totals are the sums of the municipalities' amounts as written.
  const std::vector<KommStGemeinde> gemeinden = Gemeinden(d);
  Dezimal summeBmg, summeSteuer;
  for (const KommStGemeinde& g : gemeinden) {
    summeBmg += g.bemessung;
    summeSteuer += g.steuer;
  }
  const Zeitpunkt jetzt = Jetzt();  // read once, so date and time belong together
  const std::string zeilen[] = {
      R"(<?xml version="1.0" encoding="iso-8859-1"?>)",
      "<ERKLAERUNGS_UEBERMITTLUNG>",
      " <INFO_DATEN>",
      "  <ART_IDENTIFIKATIONSBEGRIFF>FASTNR</ART_IDENTIFIKATIONSBEGRIFF>",
      "  <IDENTIFIKATIONSBEGRIFF>" + XmlText(Identifikation(d)) + "</IDENTIFIKATIONSBEGRIFF>",
      "    <PAKET_NR>3" + paketNr + "</PAKET_NR>",
      R"(  <DATUM_ERSTELLUNG type="datum">)" + ZeitFormatieren("yyyy-MM-dd", jetzt) + "</DATUM_ERSTELLUNG>",
      R"(  <UHRZEIT_ERSTELLUNG type="uhrzeit">)" + ZeitFormatieren("hh:mm:ss", jetzt) +
          "</UHRZEIT_ERSTELLUNG>",
      "  <ANZAHL_ERKLAERUNGEN>1</ANZAHL_ERKLAERUNGEN>",
      " </INFO_DATEN>",
      R"( <KOMMUNALSTEUERERKLAERUNG art="KOMU">)",
      R"(  <ERKLAERUNG art="KOMMST1">)",
      "   <SATZNR>1</SATZNR>",
      "   <ALLGEMEINE_DATEN>",
      "    <ANBRINGEN>KOMMST1</ANBRINGEN>",
      "    <JAHR>" + std::to_string(d.jahr) + "</JAHR>",
      "    <FASTNR>" + XmlText(FastNr(d)) + "</FASTNR>",
      // No customer reference: the program asks for none, and the element is optional.
      "   </ALLGEMEINE_DATEN>",
      "   <GESAMTE_BEMESSUNGSGRUNDLAGE>",
      R"(    <GESAMT_BMG type="kz">)" + Betrag(summeBmg) + "</GESAMT_BMG>",
      R"(    <GESAMT_STEUER type="kz">)" + Betrag(summeSteuer) + "</GESAMT_STEUER>",
      "   </GESAMTE_BEMESSUNGSGRUNDLAGE>",
  };
  std::string inhalt;
  for (const std::string& z : zeilen) inhalt += z + "\r\n";
  for (const KommStGemeinde& g : gemeinden) {
    const std::string gemeinde[] = {
        "   <GEMEINDE>",
        "    <GD>" + XmlText(g.gemeindeKz) + "</GD>",
        "    <PLZ>" + XmlText(g.plz) + "</PLZ>",
        "    <GEM>" + XmlText(g.ort) + "</GEM> ",
        R"(    <BMG type="kz">)" + Betrag(g.bemessung) + "</BMG>",
        R"(    <STEUER type="kz">)" + Betrag(g.steuer) + "</STEUER>",
        // No refund claim: the optional element is left out, as the portal refuses it empty.
        "   </GEMEINDE>",
    };
    for (const std::string& z : gemeinde) inhalt += z + "\r\n";
  }
  for (const char* z : {"  </ERKLAERUNG>", " </KOMMUNALSTEUERERKLAERUNG>", "</ERKLAERUNGS_UEBERMITTLUNG>"})
    inhalt += std::string(z) + "\r\n";
  return inhalt;
}

}  // namespace

fs::path KommStXMLDatei(const KommStXMLDaten& d) {
  return d.datenordner / "XML" /
         (d.kurzname + "_KommSt" + std::to_string(d.jahr) + std::to_string(d.standort) + ".XML");
}

std::vector<std::string> KommStXMLMaengel(const KommStXMLDaten& d) {
  std::vector<std::string> m;
  if (!GueltigeFastNr(FastNr(d)))
    m.push_back("Finanzamtsnummer und Steuernummer (zusammen 9 Ziffern): \"" + d.finanzamtNr + "\" \"" + d.steuerNr +
                "\"");
  std::string u = NurZiffern(d.uebermittlerStNr);
  if (u.size() == 9 && !GueltigeFastNr(u))
    m.push_back("Steuernummer des Übermittlers (9 Ziffern): \"" + d.uebermittlerStNr + "\"");
  for (const KommStGemeinde& g : Gemeinden(d)) {
    const std::string fuer = g.bezeichnung.empty() ? "" : " für " + g.bezeichnung;
    if (!NurZiffernText(g.gemeindeKz, 5))
      m.push_back("Gemeindekennzahl (5 Ziffern)" + fuer + ": \"" + g.gemeindeKz + "\"");
    if (!NurZiffernText(g.plz, 4)) m.push_back("Postleitzahl (4 Ziffern)" + fuer + ": \"" + g.plz + "\"");
    if (!GueltigerOrt(g.ort)) m.push_back("Ort (1 bis 40 Buchstaben, keine Ziffern)" + fuer + ": \"" + g.ort + "\"");
    if (g.bemessung < Dezimal(0) || g.steuer < Dezimal(0))
      m.push_back("Bemessungsgrundlage und Kommunalsteuer dürfen nicht negativ sein" + fuer);
  }
  return m;
}

fs::path KommStXMLSchreiben(const KommStXMLDaten& d, std::vector<std::string>& meldungen, std::string* paketNr) {
  const std::string nicht = "Die XML-Datei für FinanzOnline wurde nicht erstellt";
  if (auto maengel = KommStXMLMaengel(d); !maengel.empty()) {
    std::string t = nicht + ", diese Angaben fehlen oder sind ungültig:";
    for (const std::string& m : maengel) t += "\n- " + m;
    meldungen.push_back(t);
    return {};
  }

  // The counter: created only when it is missing, then read, advanced and written back under its
  // lock, which moves with each replacement, so no two users ever take the same number. It keeps
  // its value unless the XML file is written.
  const fs::path zaehler = d.datenordner / PAKETZAEHLER;
  if (int f = DateiNeuAnlegen(zaehler, "0"); f != 0 && f != EEXIST) {
    meldungen.push_back(nicht + ": \"" + std::string(PAKETZAEHLER) + "\" kann nicht angelegt werden: " +
                        SchreibUrsache(zaehler, f) + ".");
    return {};
  }
  Dateisperre sperre(zaehler);
  if (!sperre.Gesperrt()) {
    std::string belegt = "\"";
    belegt += PAKETZAEHLER;
    belegt += "\" wird gerade verwendet. Bitte versuchen Sie es später noch einmal.";
    meldungen.push_back(nicht + ": " + sperre.FehlerText(belegt));
    return {};
  }
  std::string alt;
  if (!sperre.Lesen(alt)) {
    meldungen.push_back(nicht + ": \"" + std::string(PAKETZAEHLER) + "\" kann nicht gelesen werden (" +
                        FehlerGrund(errno) + ").");
    return {};
  }
  // The package number is "3" and the counter, at most nine digits.
  if (alt.empty() || alt.size() > 8 || NurZiffernLeer(alt) != alt || std::stoll(alt) >= 99999999) {
    meldungen.push_back(nicht + ": \"" + std::string(PAKETZAEHLER) + "\" enthält keinen gültigen Paketzähler (\"" +
                        Aus1252(alt) + "\"). Bitte prüfen Sie die Datei.");
    return {};
  }
  const std::string neu = std::to_string(std::stoll(alt) + 1);

  const fs::path datei = KommStXMLDatei(d);
  // Not through another user's link out of the data folder.
  if (std::string grund; !AusgabeOrdnerAnlegen(d.datenordner, "XML", grund)) {
    meldungen.push_back(nicht + ": " + grund);
    return {};
  }
  // The XML file is written whole under a name of its own before the counter moves, so a full
  // disk fails before either changes; the rename that follows needs no space.
  const fs::path temp = EigenerTempName(datei);
  if (!ErsetzbareDatei(datei) || !TempDateiSchreiben(temp, XmlInhalt(d, neu), datei)) {
    meldungen.push_back("Die XML-Datei \"" + datei.string() + "\" kann nicht geschrieben werden: " +
                        SchreibUrsache(datei, errno) + ".");
    return {};
  }
  if (!sperre.Ersetzen(neu)) {
    const int fehler = errno;
    ::unlink(temp.c_str());
    meldungen.push_back(nicht + ": \"" + std::string(PAKETZAEHLER) + "\" kann nicht geschrieben werden: " +
                        SchreibUrsache(zaehler, fehler) + ".");
    return {};
  }
  if (::rename(temp.c_str(), datei.c_str()) != 0) {
    const int fehler = errno;
    ::unlink(temp.c_str());
    // The number goes back: still under the lock, nobody has taken it meanwhile.
    sperre.Ersetzen(alt);
    meldungen.push_back("Die XML-Datei \"" + datei.string() + "\" kann nicht geschrieben werden (" +
                        FehlerGrund(fehler) + ").");
    return {};
  }
  UmbenennungSichern(datei);
  if (paketNr) *paketNr = "3" + neu;
  return datei;
}

}  // namespace tessra
