// The parameter record of Code 39 (standard and full ASCII). Lengths are
// millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The kind's BarcodeKind.
constexpr int16_t kCode39BarcodeKind = 10;
// The excluded characters hold at most 31 bytes.
constexpr int kCode39ExcludedCapacity = 32;

struct Params_CODE39 : BarcodeParams {
  int32_t fullASCII;           // every ASCII byte as one or two Code 39 characters
  int32_t showText;
  int16_t sizeDisplayMode;     // 0 whole symbol, 1 without bearer bars, 2 bars only
  double symbolHeight;
  double scaleFactor;          // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;      // as typed (full ASCII: with control-code tags)
  char excludedChars[kCode39ExcludedCapacity];  // shown in the text, not encoded
  int16_t checkDigitMode;      // CheckDigitMode
  int16_t checkDigitKind;      // Code39CheckKind
  int32_t startStopInData;     // the data already holds the start and stop "*"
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
  int32_t printStartStop;      // the start and stop "*" in the text
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
