// The parameter record of ITF (ITF-6, ITF-14, ITF-16). Lengths are
// millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The kind's BarcodeKind.
constexpr int16_t kITFBarcodeKind = 12;

struct Params_ITF : BarcodeParams {
  int32_t showText;
  int16_t sizeDisplayMode;     // 0 whole symbol, 1 without bearer bars, 2 bars only
  double symbolHeight;
  double scaleFactor;          // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;      // as typed (a corrected check digit is kept)
  double barWidthCorrection;   // thousandths of a mm, unscaled; negative narrows
  int16_t variant;             // ITFVariant, set by the data check
  double narrowWidth;
  double wideRatio;            // wide / narrow, unscaled
  double barHeight;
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
  double text14XPosition;      // the first digit's place from the bars' left edge, by variant
  double text16XPosition;
  double text6XPosition;
  double textCharPitch;        // between the digits of the standard format
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
