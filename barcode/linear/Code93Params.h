// The parameter record of Code 93. Lengths are millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The kind's BarcodeKind.
constexpr int16_t kCode93BarcodeKind = 22;
// The excluded characters hold at most 31 bytes.
constexpr int kCode93ExcludedCapacity = 32;

struct Params_CODE93 : BarcodeParams {
  int32_t showText;
  int16_t sizeDisplayMode;     // 0 whole symbol, 1 without bearer bars, 2 bars only
  double symbolHeight;
  double scaleFactor;          // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;      // as typed, with control-code tokens and comments
  char excludedChars[kCode93ExcludedCapacity];  // shown in the text, not encoded
  double barWidthCorrection;   // thousandths of a mm, unscaled; negative narrows
  double moduleWidth;
  double barHeight;
  double leftMargin;
  double rightMargin;
  double topMargin;
  double bottomMargin;
  int16_t bearerBarType;       // 0 frame, 1 top and bottom, 2 none
  double bearerBarWidth;
  int32_t transparentBackground;
  FontInfo font;
  int16_t textAlignment;       // 0 standard (centred), 1 left, 2 centred, 3 right, 4 solid (left)
  double textVerticalPosition; // baseline below the bars' bottom
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
