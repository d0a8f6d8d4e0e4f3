/*
 * Answers questions about contribution group codes from fixed lists, puts supplement codes in
 * order, and builds the reference value and the explanatory texts. The functions share no changing
 * state. ErgaenzungenOrdnen only tidies its input, so its result still needs
 * ErgaenzungenLaengeGueltig to show whether it consists of whole codes.
 */
#include "payroll/fach/Mbgm.h"

#include <algorithm>
#include <array>

#include "payroll/fach/Beitragssaetze.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

// Compares whole codes, case included, so "A1L" does not match "A1l". Each list's size has to
// equal its number of entries: spare places would hold empty codes, and an empty input would then
// be found.
template <size_t N>
bool In(const std::array<std::string_view, N>& liste, std::string_view code) {
  return std::find(liste.begin(), liste.end(), code) != liste.end();
}

// The list of the window without its headings, and the codes accepted beside it.
constexpr std::array<std::string_view, 164> kZulaessig = {
    "A1", "A13", "A1l", "A2", "A2l", "A2lu", "A2u", "A3lu", "A3u", "A3v", "A3y", "A4lu", "A4u", "A4v", "A4y",
    "A7v", "A7y", "A8v", "A8y", "D1", "D1e", "D1p", "D2", "D2p", "D2pu", "D2u", "D2x", "D3b", "D3l", "D3u", "D3w",
    "D4b", "D4l", "D4pu", "D4u", "D4xu", "D7b", "D7l", "D7w", "D8b", "D8l", "D8w", "L14", "L14u", "L1r", "L2r",
    "L2ru", "L4ru", "L3ru", "M1r", "M24", "M24u", "M2r", "M2ru", "M4ru", "N12o", "N13o", "N14", "N14u", "N21r",
    "N22r", "N22u", "N23a", "N23u", "N24", "N24u", "N72", "N74", "NKand", "-", "N14k", "N14o", "N24k", "N24o",
    "L14k", "L14o", "M24k", "M24o", "A3z", "A3x", "D3z", "D3x", "D3j", "A11", "A11l", "A12", "A12l", "A12u",
    "A13u", "A1a", "A1p", "A1t", "A22u", "A23u", "A2a", "A2au", "A2o", "A2p", "A2pu", "A2t", "A2tu", "A4au",
    "A4pu", "A4tu", "A4z", "A6p", "A7pu", "D1t", "D2eu", "D2k", "D2o", "D2t", "D2tu", "D3c", "D3pu", "D4eu",
    "D4tu", "D4z", "D6", "D7", "D7u", "G12p", "G13u", "G22p", "G23u", "J1", "J1a", "J1l", "J1p", "J1r", "J1t",
    "J3u", "K22", "K23u", "N13u", "N13x", "N22p", "N23c", "P11p", "P12p", "P12u", "P13u", "Q15", "Q15u", "Q25",
    "Q25u", "S21r", "T22", "T23u", "Y1", "Y1e", "Y1p", "Y1r", "Y1t", "Z22", "Z23u", "H1", "H1a", "H1l", "A13l",
    "X1", "X1e", "X1p", "R21r"};
// The lists are kept separately and overlap: N14 stands in this one and in both lists below, while
// N72 is in kGeringfuegig but not in kUmlagenfrei. A new code has to be entered in every list that
// applies to it.
constexpr std::array<std::string_view, 37> kArbeiter = {
    "A1",   "A1a", "H1",  "H1a",  "J1",  "J1a",  "A2",   "A13",  "L2r", "A2u", "J3u", "A4lu", "A4u",
    "A3u",  "L4ru", "L3ru", "A1l", "H1l", "J1l",  "A2l",  "A13l", "A2lu", "A8y", "A7y", "A4y", "A3y",
    "A8v",  "A7v", "A4v", "A3v",  "A3z", "A3x",  "N14",  "N14u", "L14", "A3lu", "L14u"};
constexpr std::array<std::string_view, 10> kGeringfuegig = {"N14", "N14u", "L14", "L14u", "N24",
                                                            "N24u", "N72", "N74", "M24", "M24u"};
constexpr std::array<std::string_view, 39> kUmlagenfrei = {
    "N14", "N14u", "N24", "N24u", "L14", "M24", "L14u", "M24u", "N12o", "N13o", "A8y", "A7y", "A4y",
    "A3y", "A8v", "A7v", "A4v", "A3v", "D8b",  "D7b",  "D4b", "D3b", "D8w", "D8l", "D7l", "D4l",
    "D3l", "D7w", "D3w", "A2o", "A6p", "A7pu", "D2k", "D2o", "D2x", "D4xu", "D3c", "D6", "D7u"};

std::string ZahlText(const Dezimal& d) { return d.Text(2); }

}  // namespace

bool AlteGruppeZulaessig(std::string_view code) { return In(kZulaessig, code); }
bool AlteGruppeArbeiter(std::string_view code) { return In(kArbeiter, code); }
bool AlteGruppeGeringfuegig(std::string_view code) { return In(kGeringfuegig, code); }
bool AlteGruppeUmlagenfrei(std::string_view code) { return In(kUmlagenfrei, code); }

// Drops everything but a capital E and digits, then sorts the pieces of three characters. "E05
// E03" becomes "E03E05" with entfernt set because of the blank. Duplicates stay, and a piece is
// not checked for its form.
std::string ErgaenzungenOrdnen(std::string_view text, bool& entfernt) {
  std::string rein;
  for (char c : text)
    if (c == 'E' || (c >= '0' && c <= '9')) rein += c;
  entfernt = rein.size() != text.size();
  std::vector<std::string> codes;
  size_t i = 0;
  for (; i + 3 <= rein.size(); i += 3) codes.push_back(rein.substr(i, 3));
  std::sort(codes.begin(), codes.end());
  std::string r;
  for (const auto& c : codes) r += c;
  // An incomplete rest stays at the end, unsorted: "E05E03E1" gives "E03E05E1". Its length of 8
  // then fails ErgaenzungenLaengeGueltig instead of the rest vanishing unseen.
  return r + rein.substr(i);
}

// Allows up to six codes of three characters, and the empty text as no code at all. It looks at
// the length only.
bool ErgaenzungenLaengeGueltig(std::string_view text) { return text.size() % 3 == 0 && text.size() <= 18; }

// Name and number are padded to 10 and 4 characters; the end number is only trimmed and stands
// last, where its length may vary.
std::string ReferenzwertBilden(std::string_view famName, std::string_view persNr, std::string_view endZahl) {
  return Auffuellen(famName, 10, true, '-') + Auffuellen(persNr, 4, false, '0') + "-" + Getrimmt(endZahl);
}

std::string TarifText(const Ausgabewerte& a, std::string_view gruppe, std::string_view erg, bool kaernten) {
  auto s = BeitragsSaetzeSuchen(a, gruppe, erg, kaernten);
  // A group and supplements without rates give an empty text, not a line of zeros.
  if (!s) return "";
  return "Tarif lfd. Bezug DN " + ZahlText(s->DNSatzLfd) + " % DG " + ZahlText(s->DGSatzLfd) + " % = " +
         ZahlText(s->DNSatzLfd + s->DGSatzLfd) + " % / Sonderzahlung DN " + ZahlText(s->DNSatzSZ) + " % DG " +
         ZahlText(s->DGSatzSZ) + " % = " + ZahlText(s->DNSatzSZ + s->DGSatzSZ) + " %  (+/- Zu- und Abschläge!)";
}

std::string VerrechnungsgrundlagenText() {
  // One string serves as the rule above and below the list, so both keep the same width.
  const std::string linie(75, '-');
  std::string t = "Code = Bedeutung\r\n" + linie + "\r\n";
  for (const char* z : {"1  =  SV-Verrechnung und BV-Verrechnung mit Zeit in der SV und BV",
                        "2  =  SV-Verrechnung mit Zeit in der SV", "3  =  BV-Verrechnung mit Zeit in der BV",
                        "4  =  SV-Verrechnung ohne Zeit in der SV", "5  =  BV-Verrechnung ohne Zeit in der BV",
                        "6  =  SV-Verrechnung und BV-Verrechnung ohne Zeit in der SV und BV"})
    t += std::string(z) + "\r\n";
  return t + linie + "\r\nSV = Sozialversicherung, BV = betriebliche Vorsorge\r\n\r\n" +
         "H I N W E I S:  bitte zutreffende Zahl in das Feld eintragen!\r\n";
}

}  // namespace tessra
