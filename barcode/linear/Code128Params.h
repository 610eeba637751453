// The parameter record of Code 128 and GS1-128, one kind. Lengths are
// millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The kind's BarcodeKind.
constexpr int16_t kCode128BarcodeKind = 11;
// The excluded characters hold at most 31 bytes.
constexpr int kCode128ExcludedCapacity = 32;

struct Params_CODE128 : BarcodeParams {
  int32_t gs1Mode;             // GS1-128: FNC1 after the start, (01) corrected
  int32_t autoEncode;          // the code sets chosen automatically; off, the data's tags say them
  int32_t autoInsertFnc1;      // gs1Mode and autoEncode both on
  int32_t showText;
  int16_t sizeDisplayMode;     // 0 whole symbol, 1 without bearer bars, 2 bars only
  double symbolHeight;
  double scaleFactor;          // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;      // as typed, with tags
  char excludedChars[kCode128ExcludedCapacity];  // shown in the text, not encoded
  double barWidthCorrection;   // thousandths of a mm, unscaled; negative narrows
  double narrowWidth;          // the module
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
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
