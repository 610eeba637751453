// Size read-out and geometry of Code 39: pure functions over the record and
// the checked texts, and the adapters that draw from the shared state under
// the names the rest of the system calls.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/linear/Code39Params.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"
#include "core/SymbolGeometry.h"
#include "sdk/ArtTypes.h"

// The character height the kind's text size is made for.
constexpr double kCode39TextHeightMm = 1.75;

// --- pure

// Five bars of one character into bars[0..4] (null only measures): pen.x is
// where its first element begins, pen.y the top of the bars; wide, narrow and
// the bar height in points; the bars reach up by topExtension and down by
// bottomExtension. The pen advances over the nine elements, not the gap.
void AddCode39Char(PathInfo* bars, RealPoint* pen, uint16_t pattern, double wide, double narrow, double barHeight,
                   double topExtension, double bottomExtension);

// The symbol's width in mm at 100 % for the record's size read-out mode;
// -1 when a character of symbolData has no pattern.
double Code39SymbolWidth(const Params_CODE39& record, std::string_view symbolData);

// Fills geometry from the record and the checked texts (displayText and
// symbolData of the data check). The caller sized and allocated the paths
// (5 per character + 1, + 2 for top-and-bottom bearers) and, when showText is
// on, the texts (one per byte of the display text). Returns 0, touching
// nothing when geometry.cancelled is set; "!dat" without writing when
// symbolData holds no drawable characters or there are too few records.
ResultCode BuildCode39Symbol(const Params_CODE39& record, const SymbolTexts& texts, BarcodeGeometry& geometry,
                             const RealMatrix& placement);

// --- through the shared state (the last data check's symbolData and displayText)

double GetCode39SymbolWidth(const Params_CODE39& record);
ResultCode BuildCode39Symbol(const Params_CODE39& record, BarcodeGeometry& geometry, const RealMatrix& placement);
