// The parameter record of the two postal kinds, the Japan Post customer
// barcode and PostNet: one layout, read differently (PostNet's pitch is the
// space/bar ratio). Lengths are millimetres at 100 %. Neither kind prints a
// text.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/VexaGlobals.h"
#include "sdk/ArtTypes.h"

// The kinds' BarcodeKind.
constexpr int16_t kJapanPostBarcodeKind = 14;
constexpr int16_t kPostNetBarcodeKind = 23;

struct Params_POST : BarcodeParams {
  int32_t showText;            // always 0: no control, key or tag sets it
  double scaleFactor;          // 1.0 = 100 %
  LengthPrefixed256 data;      // as typed
  double barWidthCorrection;   // thousandths of a mm, unscaled; negative narrows
  double barWidth;
  double barPitch;             // Japan Post: bar centre to bar centre; PostNet: space / bar width, unscaled
  double longBarHeight;        // PostNet: the full bar
  double timingBarHeight;      // PostNet: the half bar
  double leftMargin;
  double rightMargin;
  double topMargin;
  double bottomMargin;
  int32_t transparentBackground;
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};
