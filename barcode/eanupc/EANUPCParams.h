// The parameter record of JAN-13, JAN-8, UPC-A and UPC-E (one layout for all
// four). Lengths are millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

struct Params_EANUPC : BarcodeParams {
  int32_t showText;
  int16_t sizeDisplayMode;     // 0 whole symbol, 1 without bearer bars, 2 bars only
  double symbolHeight;
  double scaleFactor;          // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;      // as typed; only its digits are encoded
  LengthPrefixed256 addOnData; // as typed
  double barWidthCorrection;   // thousandths of a mm, unscaled; negative narrows
  int16_t addOnMode;           // 0 invalid data, 1 none, 2 two digits, 3 five digits
  double barHeight;
  double guardBarHeight;
  double addOnBarHeight;       // bottom level with the guard bars' bottom
  double leftMargin;
  double rightMargin;
  double topMargin;
  double bottomMargin;
  double symbolGap;            // between the main symbol and the add-on
  int16_t bearerBarType;       // 0 frame, 1 top and bottom, 2 none
  double bearerBarWidth;
  int32_t transparentBackground;
  FontInfo font;
  int16_t textAlignment;       // 0 standard, 1 left, 2 centred, 3 right, 4 solid
  double textVerticalPosition; // main baseline below the data bars' bottom
  int32_t showAddOnText;
  int32_t quietZoneMark;
  double addOnTextVerticalPosition;  // below the guard bars' bottom; negative is above
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
