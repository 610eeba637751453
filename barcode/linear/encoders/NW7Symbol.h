// Size read-out and geometry of NW-7: pure functions over the record and the
// checked texts, and the adapters that draw from the shared state under the
// names the rest of the system calls.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/linear/NW7Params.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"
#include "core/SymbolGeometry.h"

// The character height the kind's text size is made for.
constexpr double kNW7TextHeightMm = 1.75;

// --- pure

// Four bars of one character into bars[0..3] (null only measures): pen.x is
// where its first element begins, pen.y the top of the bars; wide, narrow and
// the bar height in points; the bars reach up by topExtension and down by
// bottomExtension. The pen advances over the seven elements, not the gap.
void AddNW7Char(PathInfo* bars, RealPoint* pen, uint8_t pattern, double wide, double narrow, double barHeight,
                double topExtension, double bottomExtension);
// The symbol's width in mm at 100 % for the record's size read-out mode; -1
// when symbolData holds nothing drawable.
double NW7SymbolWidth(const Params_NW7& record, std::string_view symbolData);
// Fills geometry from the record and the checked texts. The caller sized and
// allocated the paths (4 per character + 1, + 2 for top-and-bottom bearers)
// and, with the text shown, the texts (one per byte of the display text).
// Returns 0, touching nothing when geometry.cancelled is set; "!dat" without
// writing when symbolData holds nothing drawable or there are too few records.
ResultCode BuildNW7Symbol(const Params_NW7& record, const SymbolTexts& texts, BarcodeGeometry& geometry,
                          const RealMatrix& placement);

// --- through the shared state (the last data check's symbolData and displayText)

double GetNW7SymbolWidth(const Params_NW7& record);
ResultCode BuildNW7Symbol(const Params_NW7& record, BarcodeGeometry& geometry, const RealMatrix& placement);
