#pragma once
// The sample employer "DEMO" that a new data folder starts with, and its one sample employee, so
// that a new user can try every window and report before entering an own employer.
#include "store/PersonalSatz.h"

namespace tessra {

inline constexpr const char* BEISPIEL_DIENSTGEBER = "DEMO";

// "Maria Muster", personnel number 1: a salaried clerk in Vienna with 2023 master data that the
// employee window saves and calculates as they stand (valid SV number matching her birth date,
// employment group B002, contribution group D1, provision fund ticked).
PersonalSatz BeispielDienstnehmer();

}  // namespace tessra
