// The parameter record of Data Matrix (ECC 200), square or rectangular, plain
// or GS1, with its caption.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

constexpr int16_t kDataMatrixBarcodeKind = 27;

// The data text and the excluded characters, without their terminators.
constexpr size_t kDataMatrixDataBytes = 16385;
constexpr size_t kDataMatrixExcludedBytes = 31;
// The caption's character height the standard text size is made for.
constexpr double kDataMatrixTextHeightMm = 1.75;
// "Default Setting" in the preset store.
constexpr int16_t kDataMatrixDefaultSettingIndex = -2;

struct Params_DataMatrix : BarcodeParams {
  int32_t gs1;                    // 1: GS1 Data Matrix (FNC1 first, AIs delimited)
  int16_t shape;                  // 0 square, 1 rectangle
  int16_t squareSize;             // -2 automatic, 0..23 a row of DataMatrixSymbolTable
  int16_t rectangleSize;          // -2 automatic, 0..5 (row 24 + value)
  int16_t scheme;                 // DataMatrixEncodation: -2 automatic, 0..5
  int16_t symbolIndex;            // what the last encodation chose, 0..29; -1 none
  char data[kDataMatrixDataBytes + 1];  // the data text as typed (Shift-JIS), tokens unparsed
  int32_t showText;               // caption on
  char excludedChars[kDataMatrixExcludedBytes + 1];  // bytes dropped from the data
  int32_t outlineText;
  int32_t transparentBackground;
  int32_t reverseImage;           // light modules on a dark square
  double moduleSize;              // mm
  double barWidthCorrection;      // 1/1000 mm, each module grows by half on every side
  int16_t quietZone;              // modules, 1..100
  FontInfo font;
  int16_t textAlignment;          // caption position 0..11
  double textOffsetX, textOffsetY;  // points; positive y moves the caption up
  double tracking;                // em/1000
  double horizontalScale;         // percent
  ArtHandle replacedArt;          // what a data-merge build replaces, or null
  char scratchText[16392];        // work text of the caption
};
