// The parameter record of NW-7 (Codabar). Lengths are millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The kind's BarcodeKind.
constexpr int16_t kNW7BarcodeKind = 9;
// The excluded characters hold at most 31 bytes.
constexpr int kNW7ExcludedCapacity = 32;

struct Params_NW7 : BarcodeParams {
  int32_t showText;
  int16_t sizeDisplayMode;     // 0 whole symbol, 1 without bearer bars, 2 bars only
  double symbolHeight;
  double scaleFactor;          // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;      // without the start and stop unless they are chosen as "in the data"
  char excludedChars[kNW7ExcludedCapacity];  // shown in the text, not encoded
  int16_t checkDigitMode;      // CheckDigitMode
  int16_t checkDigitKind;      // NW7CheckKind
  int16_t startChar;           // 0 in the data, 1-4 A-D, 5-8 a-d
  int16_t stopChar;
  double barWidthCorrection;   // thousandths of a mm, unscaled; negative narrows
  double narrowWidth;
  double wideRatio;            // wide / narrow, unscaled
  double barHeight;
  double charGap;              // between characters
  double leftMargin;
  double rightMargin;
  double topMargin;
  double bottomMargin;
  int16_t bearerBarType;       // 0 frame, 1 top and bottom, 2 none
  double bearerBarWidth;
  int32_t transparentBackground;
  FontInfo font;
  int16_t textAlignment;       // 0 standard, 1 left, 2 centred, 3 right, 4 solid
  double textVerticalPosition; // baseline below the bars' bottom
  int32_t printStartStop;      // the start and stop characters in the text
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
