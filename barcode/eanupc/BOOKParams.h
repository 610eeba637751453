// The parameter record of the Japanese book code: two stacked JAN-13
// symbols, the ISBN (prefix 978) above and the classification and price
// (prefix 192) below, with the ISBN and price text line. Lengths are
// millimetres at 100 %, except the ISBN text position, kept in points.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

struct Params_BOOK : BarcodeParams {
  int16_t isbnMode;             // 1 ISBN-13 form; any other value (0, -1 none chosen) the ISBN-10 form
  int32_t showISBNText;
  int32_t showPriceText;        // the price text joins the ISBN text
  int32_t showUpperSymbol;
  int32_t showLowerSymbol;
  double scaleFactor;           // 1.0 = 100 %
  int32_t outlineText;
  LengthPrefixed256 isbn;       // as typed, hyphens allowed, without "ISBN"
  LengthPrefixed256 priceCode;  // as printed (UTF-8, the yen sign U+00A5)
  LengthPrefixed256 upperPrefix;
  LengthPrefixed256 lowerPrefix;
  double barWidthCorrection;    // thousandths of a mm, unscaled
  double barHeight;             // of each symbol
  double leftMargin;
  double rightMargin;
  double topMargin;
  double bottomMargin;
  double symbolGap;             // from the upper bars' bottom to the lower bars' top
  int32_t transparentBackground;
  FontInfo isbnTextFont;
  int16_t isbnTextAlignment;    // 0 standard, 1 left, 2 centred, 3 right, 4 solid
  int32_t isbnTwoLines;
  double isbnLineSpacing;       // percent of the ISBN text size
  double isbnTextX;             // points at 100 % from the frame's top-left corner, right
  double isbnTextY;             // the same, up
  double isbnTracking;          // thousandths of an em
  double isbnHorizontalScale;   // percent
  FontInfo font;                // the digits under the bars
  int16_t textAlignment;        // 0 standard, 1 left, 2 centred, 3 right, 4 solid
  double textVerticalPosition;  // baseline below the bars' bottom
  double tracking;
  double horizontalScale;
  ArtHandle replacedArt;        // what a data-merge build replaces, or null
};
