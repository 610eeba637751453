// The parameter record of the Japanese magazine code: a JAN-13 symbol whose
// twelve digits are made of seven code parts, with a five-digit add-on, the
// digit lines right of the symbol and a magazine-code text line. Lengths are
// millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The parts of the data and the add-on, in this order, each at most 7 bytes.
enum MagazineCodePart {
  kPartFlag,           // 3 digits
  kPartReserve,        // 1
  kPartMagazineCode,   // 5
  kPartIssue,          // 2
  kPartYear,           // 1
  kPartAddOnReserve,   // 1
  kPartPrice,          // 4
  kMagazineCodePartCount
};
constexpr int kMagazineCodePartBytes = 8;
using MagazineCodeParts = char[kMagazineCodePartCount][kMagazineCodePartBytes];

struct Params_MAGZ : BarcodeParams {
  int16_t sizeDisplayMode;       // 0 with margins, 1 bars only
  double symbolHeight;
  double scaleFactor;            // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 data;        // the twelve data digits, without check digit
  LengthPrefixed256 addOnData;   // the five add-on digits
  int32_t showMagazineCodeText;
  char magazineCodeLabel[64];    // UTF-8
  char magazineTextSeparator1[8];
  char magazineTextSeparator2[8];
  char magazineTextSuffix[64];   // when set, the issue is printed without a leading zero
  MagazineCodeParts codeParts;   // derived from the data; never stored
  double barWidthCorrection;     // thousandths of a mm, unscaled
  int16_t addOnMode;             // 0 invalid data, 1 none, 2 two digits, 3 five digits
  double barHeight;
  double leftMargin;
  double rightMargin;            // room for the digit lines
  double topMargin;
  double bottomMargin;
  double symbolGap;              // between the symbol and the add-on
  int32_t transparentBackground;
  FontInfo font;                 // the digit lines
  FontInfo magazineTextFont;
  double janTextX;               // from the top edge at the end of a five-digit add-on
  double magazineTextX;          // from the top-left corner of the bars
  double janTextY;               // positive up
  double magazineTextY;
  double janLineSpacing;         // the second digit line's distance, in text sizes
  int16_t magazineTextAlignment; // 0 left, 1 centred, 2 right
  double tracking;               // thousandths of an em
  double magazineTracking;
  double horizontalScale;        // percent
  double magazineHorizontalScale;
  ArtHandle replacedArt;         // what a data-merge build replaces, or null
};
