/*
 * Turns typed dates and reason text into the form that gets stored, and decides from a kind code
 * which fields are required, optional or dropped. The functions share no changing state; the one
 * static is a constant list of field names. Both date functions end in the same parser, so they
 * accept the same dates apart from the patched day.
 */
#include "elda/Meldungsfelder.h"

#include <set>

#include "platform/Formate.h"

namespace tessra {

std::optional<std::string> DatumNormieren(std::string_view text) {
  if (text.empty() || text == "0") return std::string();
  auto d = DatumAusText(text);
  if (!d) return std::nullopt;
  return DatumText(*d);
}

std::optional<std::string> AnmeldedatumNormieren(std::string_view text) {
  std::string t(text);
  // Only the second character changes: "00.03.2024" becomes "01.03.2024", and text without two
  // leading zeros goes on as typed.
  if (t.size() >= 2 && t.compare(0, 2, "00") == 0) t[1] = '1';
  return DatumNormieren(t);
}

std::string KeinDatumText(std::string_view text) {
  // Appended piece by piece: "literal" + std::string&& makes GCC 12 warn about an overlap it imagines.
  std::string s = "'";
  s += text;
  s += "' ist kein gültiges Datum";
  return s;
}

std::string HeuteAlsText(const Zeitpunkt& heute) { return DatumText(heute); }

const std::vector<std::string>& KindAbhaengigeFelder() {
  static const std::vector<std::string> f = {"RDAT", "ComboBox4", "EBSV", "ComboBox5", "KEAB", "KEBI",
                                             "UEAB", "UEBI",      "NSGE", "BVAB",      "BVEN"};
  return f;
}

Anwendbarkeit FeldAnwendbarkeit(std::string_view art, std::string_view feld) {
  using enum Anwendbarkeit;
  // Defaults, then the kind's rules in their order.
  Anwendbarkeit a = feld == "RDAT" || feld == "ComboBox4" ? Pflicht : feld == "ComboBox5" ? Entfaellt : Optional;
  // Each call overwrites what an earlier one set, so the order of the rules below decides. A field
  // named in none of them keeps its default, and an unknown field name comes out as Optional.
  auto setze = [&](std::set<std::string_view> felder, Anwendbarkeit w) {
    if (felder.count(feld)) a = w;
  };
  const bool korrektur = art == "M8" || art == "M9" || art == "S3" || art == "S4";
  if (art == "M3") setze({"RDAT", "EBSV", "ComboBox5", "KEAB", "KEBI", "UEAB", "UEBI", "NSGE", "BVEN"}, Entfaellt);
  if (art == "M4") {
    setze({"EBSV", "ComboBox5"}, Pflicht);
    setze({"RDAT", "ComboBox4", "NSGE", "BVAB"}, Entfaellt);
  }
  if (art == "M6") setze({"RDAT", "EBSV", "ComboBox5", "KEAB", "KEBI", "UEAB", "UEBI", "BVAB", "BVEN"}, Entfaellt);
  if (korrektur) setze({"ComboBox4", "NSGE", "BVAB"}, Entfaellt);
  if (art == "S3" || art == "S4") setze({"RDAT", "EBSV"}, Entfaellt);
  // Has to follow the correction rule, which has just dropped BVAB for M8; here it becomes
  // optional again.
  if (art == "M8") {
    setze({"BVAB"}, Optional);
    setze({"EBSV"}, Entfaellt);
  }
  if (art == "M8" || art == "S3" || art == "S4") setze({"KEAB", "KEBI", "UEAB", "UEBI", "BVEN"}, Entfaellt);
  if (art == "M9") setze({"ComboBox5"}, Pflicht);
  return a;
}

std::string SemikolonErsetzen(std::string_view text) {
  std::string t(text);
  for (char& c : t)
    if (c == ';') c = ',';
  return t;
}

}  // namespace tessra
