#pragma once
// Typed field accessors of a record class over Satz: one line per field,
// `Name()` reads it, `SetzeName(wert)` writes it, at its byte offset.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/Satz.h"

#define TESSRA_I32(Name, off)                                  \
  static constexpr size_t Name##_Offset = off;                 \
  int32_t Name() const { return I32(off); }                    \
  void Setze##Name(int32_t w) { SetzeI32(off, w); }
// A value beyond the exact range throws FeldBeschaedigt naming the record
// (its class's Bezeichnung()) and the field.
#define TESSRA_R48(Name, off)                                  \
  static constexpr size_t Name##_Offset = off;                 \
  ::tessra::Dezimal Name() const {                             \
    if (auto w = R48Wert(off)) return *w;                      \
    throw ::tessra::FeldBeschaedigt(Bezeichnung(), #Name);     \
  }                                                            \
  void Setze##Name(::tessra::Dezimal w) { SetzeR48(off, w); }
#define TESSRA_B(Name, off)                                    \
  static constexpr size_t Name##_Offset = off;                 \
  bool Name() const { return B(off); }                         \
  void Setze##Name(bool w) { SetzeB(off, w); }
// Texts: capacity in characters; the setter returns false when it had to cut
// or replace characters.
#define TESSRA_TEXT(Name, off, kap)                            \
  static constexpr size_t Name##_Offset = off;                 \
  std::string Name() const { return Text(off, kap); }          \
  bool Setze##Name(std::string_view w) { return SetzeText(off, kap, w); }
