// The parameter record the 2 of 5 kinds (Interleaved, Code, Matrix, NEC) and
// MSI share. Lengths are millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The kinds' BarcodeKind.
constexpr int16_t kInterleaved2of5BarcodeKind = 13;
constexpr int16_t kCode2of5BarcodeKind = 17;
constexpr int16_t kMatrix2of5BarcodeKind = 18;
constexpr int16_t kNEC2of5BarcodeKind = 19;
constexpr int16_t kMSIPlesseyBarcodeKind = 20;

struct Params_TOF : BarcodeParams {
  int32_t showText;
  int16_t sizeDisplayMode;     // 0 whole symbol, 1 without bearer bars, 2 bars only
  double symbolHeight;
  double scaleFactor;          // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;      // as typed: digits, other characters stay in the text only
  int16_t checkDigitMode;      // CheckDigitMode
  int16_t checkDigitKind;      // NumericCheckKind (MSI: MSICheckKind)
  double barWidthCorrection;   // thousandths of a mm, unscaled; negative narrows
  double narrowWidth;
  double wideRatio;            // wide / narrow, unscaled
  double barHeight;
  double charGap;              // Code 2 of 5: every space; Matrix and NEC: after each character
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
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
