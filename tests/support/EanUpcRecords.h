// EAN/UPC parameter records in tests: every stored field as text (numbers
// exact), so that two records compare with a readable difference.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "barcode/eanupc/EANUPCParams.h"

namespace vexatest {

inline std::string LengthPrefixedText(const unsigned char* field) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

inline void SetLengthPrefixed(unsigned char* field, const std::string& text) {
  const size_t n = text.size() < 255 ? text.size() : 255;
  field[0] = static_cast<unsigned char>(n);
  std::memcpy(field + 1, text.data(), n);
}

// One line per stored field, by its tag and preset key.
inline std::string DescribeRecord(const Params_EANUPC& r) {
  std::string out;
  char line[600];
  auto real = [&](const char* key, double v) {
    std::snprintf(line, sizeof line, "%s=%.17g\n", key, v);
    out += line;
  };
  auto integer = [&](const char* key, long v) {
    std::snprintf(line, sizeof line, "%s=%ld\n", key, v);
    out += line;
  };
  auto text = [&](const char* key, const unsigned char* v) { out += std::string(key) + "=" + LengthPrefixedText(v) + "\n"; };
  integer("A showText", r.showText);
  integer("B sizeDisplayMode", r.sizeDisplayMode);
  real("C symbolHeight", r.symbolHeight);
  real("D scaleFactor", r.scaleFactor);
  real("E barWidthCorrection", r.barWidthCorrection);
  integer("F addOnMode", r.addOnMode);
  real("G barHeight", r.barHeight);
  real("H guardBarHeight", r.guardBarHeight);
  real("i addOnBarHeight", r.addOnBarHeight);
  real("J leftMargin", r.leftMargin);
  real("K rightMargin", r.rightMargin);
  real("L topMargin", r.topMargin);
  real("M bottomMargin", r.bottomMargin);
  real("N symbolGap", r.symbolGap);
  integer("O bearerBarType", r.bearerBarType);
  real("P bearerBarWidth", r.bearerBarWidth);
  integer("Q transparentBackground", r.transparentBackground);
  integer("R fontIndex", r.font.fontIndex);
  text("S fontName", r.font.fontName);
  real("T fontSize", r.font.size);
  integer("U textAlignment", r.textAlignment);
  real("V textVerticalPosition", r.textVerticalPosition);
  integer("W showAddOnText", r.showAddOnText);
  integer("X quietZoneMark", r.quietZoneMark);
  real("y addOnTextVerticalPosition", r.addOnTextVerticalPosition);
  real("Z tracking", r.tracking);
  real("a horizontalScale", r.horizontalScale);
  text("b data", r.data);
  text("c addOnData", r.addOnData);
  integer("d outlineText", r.outlineText);
  return out;
}

}  // namespace vexatest
