#pragma once
// The rows of the employee window's payroll column (x 349 to 789): 27 rows of
// 17 pixels from y 58, above the bottom row of buttons at y 518. The column's
// own table and the aids beside its fields (calculator buttons, the special
// cases' strip) place themselves by row, so that they stay beside their field.
namespace tessra::persform {

inline constexpr int kZeilen = 27, kZeilenhoehe = 17;

// Top of the fields in row k (0 to 26).
constexpr int Oben(int k) { return 58 + kZeilenhoehe * k; }
// Top of the labels in row k: one pixel below the fields, so that their text
// stands level with the fields' text.
constexpr int TextOben(int k) { return Oben(k) + 1; }

static_assert(Oben(kZeilen) <= 518, "the rows end above the bottom row of buttons");

}  // namespace tessra::persform
