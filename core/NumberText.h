// Numbers as records, tags and preset files write them: parsed and formatted
// the same way whatever locale the process has set.
#pragma once
#include <string>
#include <string_view>

// Like "%lf": leading white space, an optional sign, then the longest number;
// only finite values. value is left alone when there is none.
bool ParseRealText(std::string_view text, double* value);

enum class ParsedInteger { kNone, kValue, kOutOfRange };
// Like "%ld" / "%hd": leading white space, an optional sign, decimal digits;
// what follows is ignored. A value outside [min, max] gives kOutOfRange with
// the nearer bound in *value; without digits *value is left alone.
ParsedInteger ParseIntegerText(std::string_view text, long long min, long long max, long long* value);

// "%.6lf" in the "C" locale.
std::string FormatRealText(double value);

// A panel's size read-out "W x H" of millimetres: each value rounded to four
// decimals first, then in its shortest form ("%g"); "?" when either is
// negative or no number.
std::string FormatSizeReadOut(double width, double height);
