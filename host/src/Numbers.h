// How the host shows and reads numbers: "." as the decimal point, no grouping,
// whatever the process locale.
#pragma once
#include <string>

namespace host {

// Rounded to `decimals` places, without trailing zeros or a trailing ".":
// 12.41800 -> "12.418", 10.0 -> "10", -0.00001 -> "0".
std::string FormatDecimal(double value, int decimals);

// Points per unit of an entry unit code (1 pt, 2 in, 3 mm, 4 cm, 5 pc, 8 Q,
// 10 px) and of a ruler unit (1 in, 2 cm, 3 pt, 4 pc, 5 mm, 6 px, 7 Q); 0 for
// an unknown code.
double PointsPerEntryUnit(int code);
double PointsPerRulerUnit(int code);
// The suffix an entry unit code writes ("pt", "in", "mm", "cm", "pc", "Q", "px").
std::string EntryUnitSuffix(int code);

// Reads typed text: a number with an optional unit suffix, spaces allowed
// around both. The value comes out in entry unit `code`; unitRatio (when
// given) is the typed unit's size in that unit. False when the text is no
// number or names an unknown unit.
bool ParseUnitEntry(const std::string& text, int code, double* value, double* unitRatio = nullptr);

}  // namespace host
