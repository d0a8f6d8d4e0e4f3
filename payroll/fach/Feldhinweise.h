#pragma once
// The hints of the employee window's input fields: shown as the tooltip and,
// when the field is entered, in the status line after "Hinweis: ".
#include <string>
#include <utility>
#include <vector>

namespace tessra {

// Field name and hint, for the edition year (the e-card fee's hint names the
// fee's period).
const std::vector<std::pair<std::string, std::string>>& Feldhinweise(int ausgabeJahr);

// Fields whose entering empties the status line.
const std::vector<std::string>& FelderOhneHinweis();

inline constexpr const char* kAuszahlungHinweis = "Auszahlungsbetrag = Nettobetrag +/- Beträge abzüglich Service-Entgelt";
inline constexpr const char* kGeringfuegigWarnung =
    "Wichtiger Hinweis: bei mehr als einem geringf. Beschäftigten und > 1,5 der Geringfügigkeitsgrenze ist die "
    "Dienstgeberabgabe (Z01) zu verrechnen! Mehr Infos im Handbuch und auf www.sozialversicherung.at";

}  // namespace tessra
