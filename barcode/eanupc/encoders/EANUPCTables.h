// Module, number sets and parity tables of the EAN/UPC family; the book and
// magazine codes draw their JAN-13 symbols with the same ones.
#pragma once
#include <string_view>

#include "core/BarcodeGeometry.h"

constexpr double kEANModuleMm = 0.33;

// Where a digit's two bars lie in its 7-module cell, in mm. Sets A and B
// measure from the cell's right edge R (bars [R - w, R] and [R - e, R - s]),
// set C from its left edge L (bars [L, L + w] and [L + s, L + e]). The bars
// of 1 and 2 are 0.025 mm narrower in set A and wider in B and C, those of 7
// and 8 the other way round (about 1/13 module, moving the edge away from the
// reference): scanners that measure edge to similar edge tell 1 from 7 and 2
// from 8 by these widths alone.
struct EANElement {
  double w, s, e;
};
extern const EANElement EANSetATable[10];
extern const EANElement EANSetBTable[10];
extern const EANElement EANSetCTable[10];

// Number sets ('A' or 'B') of the digits, in order.
extern const char* const EAN13ParityTable[10];  // left-half digits 2..7, by the first digit
extern const char* const UPCEParityTable[10];   // the six digits, by the check digit
extern const char* const AddOn2ParityTable[4];  // by (10 d1 + d2) mod 4
extern const char* const AddOn5ParityTable[10]; // by (3 (d1 + d3 + d5) + 9 (d2 + d4)) mod 10

// Writes the two bars of digit (0..9) in number set 'A', 'B' or 'C' into
// paths[0] and paths[1], left bar first; cellLeft, top and bottom in points.
void WriteEANDigitBars(PathInfo* paths, double cellLeft, char set, int digit, double top, double bottom);

// The bars of a symbol of two halves of digits between guards (EAN-13,
// EAN-8, UPC-A), from x0, the left edge of its first module (points, y up):
// left guard, the left digits in sets (one 'A' or 'B' each), the centre
// guard, the right digits in set C, the right guard. Guards and, with
// longOuter, the outermost digits reach guardBottom, the other digits
// barBottom. Returns the paths written (6 + 4 per digit pair).
int WriteEANHalves(PathInfo* paths, double x0, std::string_view digits, const char* sets, double top,
                   double barBottom, double guardBottom, bool longOuter);
// A plain EAN-13 symbol of thirteen digit characters: the first digit gives
// the left half's parity. 30 paths.
int WriteEAN13Bars(PathInfo* paths, double x0, std::string_view digits, double top, double barBottom,
                   double guardBottom);

// Modules of an add-on of 0, 2 or 5 digits: start 4, 7 per digit, 2 per separator.
int EANAddOnModules(int digits);
// The bars of a 2- or 5-digit add-on of those digit characters from x0: the
// start pattern, the digits in their parity, the separators. Returns the
// paths written (7 or 16).
int WriteEANAddOnBars(PathInfo* paths, double x0, std::string_view digits, double top, double bottom);
