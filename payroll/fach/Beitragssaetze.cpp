/*
 * Looks up contribution rates by group code in an edition's table and adds the supplements. The
 * tables list several codes per row, so each is split once into a map from code to row, which
 * later lookups share. BeitragsSaetze and BeitragsSaetzeSuchen both go through Suchen, which trims
 * the group text first; the old groups have a map of their own and are matched untrimmed.
 */
#include "payroll/fach/Beitragssaetze.h"

#include <map>
#include <mutex>
#include <string>

#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Bruch.h"

namespace tessra {
namespace {

struct AlteGruppe {
  std::string_view codes;
  Dezimal satz;
};

// Old contribution groups: employee rate in percent.
constexpr AlteGruppe kAlteGruppen[] = {
    {"X1e", 17.275_d},
    {"A1a H1 H1a J1 J1a Y1e A3y D3b D3l J3u A1t J1t D1t Y1t", 17.2_d},
    {"X1p", 17.125_d},
    {"A1 A3lu D1 A1l J1l D1e D1p D3pu Y1p A3v A3u L3ru M1r Y1r L1r J1r A1p J1p D3u", 17.12_d},
    {"X1 Y1 D3w", 17.07_d},
    {"H1l", 17.05_d},
    {"P11p", 15.05_d},
    {"A4y D4b D4l D2eu D4eu A2au A2a A4au A2pu A2tu A2t A4tu A4z D2tu D2t D4tu", 14.2_d},
    {"D2x D4xu A2 L2r A2l D2 D2p M2r A4v A2u A4u L4ru A2lu A4lu D2u D4u D2pu D4pu M4ru M2ru L2ru A2p A4pu", 14.12_d},
    {"NKand", 14_d},
    {"D2k", 13.97_d},
    {"A8y A8v D8b D8w D8l", 13.25_d},
    {"A3z A3x D3z D3x D3j", 13.12_d},
    {"A7y A7v D7b D7w D7l A6p A7pu D4z D6 D7u D7", 10.25_d},
    {"G22p G12p N22p P12u P12p", 9.05_d},
    {"K22 T22 Z22", 8.95_d},
    {"G23u G13u N13u P13u", 7.65_d},
    {"K23u T23u Z23u", 7.55_d},
    {"A11", 6.95_d},
    {"N23a N21r A11l", 6.87_d},
    {"S21r", 6.82_d},
    {"R21r", 6.8_d},
    {"A12u A12 A13u", 3.95_d},
    {"N22r N22u N23u A22u A12l A23u", 3.87_d},
    {"Q15 Q25", 3_d},
    {"N14 N24 A13 A13l L14 M24 N14u N24u N72 N74 L14u M24u N12o N13o A2o Q15u D2o D3c Q25u N13x N23c N14k N14o N24k N24o L14k L14o M24k M24o", 0_d},
};

// Calls f with views into codes, not copies, so the text must outlive whatever f stores. Doubled
// or trailing blanks yield no empty code.
template <typename F>
void JedenCode(std::string_view codes, F f) {
  size_t i = 0;
  while (i < codes.size()) {
    size_t ende = codes.find(' ', i);
    if (ende == std::string_view::npos) ende = codes.size();
    if (ende > i) f(codes.substr(i, ende - i));
    i = ende + 1;
  }
}

using Index = std::map<std::string_view, const Satzzeile*>;

// The map points at the rows of the edition's own array, which must therefore stay in place as
// long as the index is used.
Index IndexAufbauen(const Ausgabewerte& a) {
  Index idx;
  for (const Satzzeile& z : a.beitragssaetze) JedenCode(z.codes, [&](std::string_view c) { idx[c] = &z; });
  return idx;
}

// One index per edition table, built on first use.
const Index& IndexFuer(const Ausgabewerte& a) {
  // The lock covers finding and building. The returned reference stays valid after it is released,
  // because std::map does not move its entries on later insertions and a finished index is not
  // changed again.
  static std::mutex m;
  static std::map<const Ausgabewerte*, Index> indizes;
  std::lock_guard<std::mutex> sperre(m);
  auto it = indizes.find(&a);
  if (it == indizes.end()) it = indizes.emplace(&a, IndexAufbauen(a)).first;
  return it->second;
}

const Satzzeile* Suchen(const Ausgabewerte& a, std::string_view gruppe) {
  const Index& idx = IndexFuer(a);
  auto it = idx.find(GruppeBereinigt(gruppe));
  return it == idx.end() ? nullptr : it->second;
}

void ErgaenzungenAnwenden(std::string_view erg, Dezimal& dnL, Dezimal& dgL, Dezimal& dnS, Dezimal& dgS) {
  // Only these three texts count, compared character for character.
  if (erg == "E01E02") {
    // The employer gets both additions, 3.4 + 0.7 = 4.1, the employee only 0.7. The same codes in
    // the other order, E02E01, match no branch and add nothing.
    dnL += 0.7_d; dgL += 3.4_d; dgL += 0.7_d;
    dnS += 0.7_d; dgS += 3.4_d; dgS += 0.7_d;
  } else if (erg == "E01") {
    dgL += 3.4_d;
    dgS += 3.4_d;
  } else if (erg == "E02") {
    dnL += 0.7_d; dgL += 0.7_d;
    dnS += 0.7_d; dgS += 0.7_d;
  }
}

}  // namespace

// The result is a view into the caller's text. The cast to unsigned char keeps bytes above 127,
// such as those of umlauts, from comparing as negative and being cut off.
std::string_view GruppeBereinigt(std::string_view g) {
  while (!g.empty() && static_cast<unsigned char>(g.front()) <= ' ') g.remove_prefix(1);
  while (!g.empty() && static_cast<unsigned char>(g.back()) <= ' ') g.remove_suffix(1);
  return g;
}

void BeitragsSaetze(const Ausgabewerte& a, std::string_view gruppe, std::string_view erg, bool kaernten, Dezimal& dnL, Dezimal& dgL,
                    Dezimal& dnS, Dezimal& dgS) {
  dnL = -999_d;
  dgL = -999_d;
  if (const Satzzeile* z = Suchen(a, gruppe)) {
    dnL = z->dnLfd;
    dgL = z->dgLfd;
    dgS = z->dgSZ;
    dnS = z->dnSZ;
    // With the flag, B101 pays 17.12 + 0.75 = 17.87 on special payments.
    if (z->kaernten && kaernten) dnS += 0.75_d;
  }
  // For an unknown group this also shifts the marker: with E02 both current-pay rates become
  // -998.3, so a test for exactly -999 would miss it.
  ErgaenzungenAnwenden(erg, dnL, dgL, dnS, dgS);
}

std::optional<Beitragssaetze> BeitragsSaetzeSuchen(const Ausgabewerte& a, std::string_view gruppe,
                                                   std::string_view erg, bool kaernten) {
  // Testing first keeps the -999 marker out of the result and makes sure that all four rates are
  // set from the table.
  if (!Suchen(a, gruppe)) return std::nullopt;
  Beitragssaetze s;
  BeitragsSaetze(a, gruppe, erg, kaernten, s.DNSatzLfd, s.DGSatzLfd, s.DNSatzSZ, s.DGSatzSZ);
  return s;
}

Dezimal AlteBeitragsgruppeSatz(std::string_view code) {
  static const std::map<std::string_view, Dezimal> idx = [] {
    std::map<std::string_view, Dezimal> m;
    for (const AlteGruppe& g : kAlteGruppen) JedenCode(g.codes, [&](std::string_view c) { m[c] = g.satz; });
    return m;
  }();
  auto it = idx.find(code);
  // A listed group with rate 0, such as N14, cannot be told from an unknown code by the result.
  return it == idx.end() ? Dezimal() : it->second;
}

}  // namespace tessra
