// Size read-out and geometry of ITF: pure functions over the record and the
// checked texts, and the adapters that draw from the shared state under the
// names the rest of the system calls.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/linear/ITFParams.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"
#include "core/SymbolGeometry.h"
#include "sdk/ArtTypes.h"

// The character height the kind's text size is made for.
constexpr double kITFTextHeightMm = 7.0;

// --- pure

// Two bars of the stop (wide bar, narrow space, narrow bar) into bars[0..1]
// (null only measures): pen.x where it begins, pen.y the top of the bars;
// widths in points; the pen advances over its three elements.
void AddInterleaved2of5StopPattern(PathInfo* bars, RealPoint* pen, double wide, double narrow, double barHeight,
                                   double topExtension, double bottomExtension);
// Five bars of one digit pair (the first digit in the bars, the second in the
// spaces) into bars[0..4] (null only measures); the pen advances over its ten
// elements.
void AddInterleaved2of5DigitPair(PathInfo* bars, RealPoint* pen, uint8_t barPattern, uint8_t spacePattern,
                                 double wide, double narrow, double barHeight, double topExtension,
                                 double bottomExtension);
// One centred text item per digit for 6, 14 or 16 digits (none for other
// counts), from pen.x at pitch, with one pitch more after each group (5+1,
// 3+5+5+1, 5+5+5+1); pen.y is the baseline. Returns the items written.
int AddITFDigitTexts(TextInfo* items, RealPoint* pen, std::string_view digits, double pitch, int16_t fontIndex,
                     double size);

// The symbol's width in mm at 100 % for the record's size read-out mode; -1
// when symbolData is not 6, 14 or 16 digits.
double ITFSymbolWidth(const Params_ITF& record, std::string_view symbolData);
// The paths the builder needs for the record's variant, 0 for none.
int ITFPathCount(const Params_ITF& record);

// Fills geometry from the record and the checked texts. The caller sized and
// allocated the paths (ITFPathCount) and, when showText is on, the texts (one
// per byte of the display text). Returns 0, touching nothing when
// geometry.cancelled is set; "!dat" without writing when symbolData is not
// 6, 14 or 16 digits or there are too few records.
ResultCode BuildITFSymbol(const Params_ITF& record, const SymbolTexts& texts, BarcodeGeometry& geometry,
                          const RealMatrix& placement);

// --- through the shared state (the last data check's symbolData and displayText)

double GetITFSymbolWidth(const Params_ITF& record);
ResultCode BuildITFSymbol(const Params_ITF& record, BarcodeGeometry& geometry, const RealMatrix& placement);
