// Size read-out and geometry of Code 128 and GS1-128: pure functions over the
// record and the checked texts, and the adapters that draw from the shared
// state under the names the rest of the system calls.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/linear/Code128Params.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"

// The character height the kind's text size is made for.
constexpr double kCode128TextHeightMm = 1.75;

// --- pure

// The bars of one symbol character (11 modules, three bars) or of the stop
// (13 modules, four bars) into bars[] (null only measures): pen.x is where its
// first module begins, pen.y the top of the bars; the module and the bar
// height in points; the bars reach up by topExtension and down by
// bottomExtension. The pen advances over every element.
void AddCode128Char(PathInfo* bars, RealPoint* pen, uint16_t pattern, double module, double barHeight,
                    double topExtension, double bottomExtension);
void AddCode128StopPattern(PathInfo* bars, RealPoint* pen, uint16_t pattern, double module, double barHeight,
                           double topExtension, double bottomExtension);

// The symbol's width in mm at 100 % for the record's size read-out mode;
// -1 when symbolData holds nothing drawable (empty, or a value above 105).
double Code128SymbolWidth(const Params_CODE128& record, std::string_view symbolData);

// Fills geometry from the record and the checked texts (displayText and
// symbolData of the data check). The caller sized and allocated the paths
// (3 per symbol value + 5, + 2 for top-and-bottom bearers) and, when showText
// is on, the texts. Returns 0, touching nothing when geometry.cancelled is
// set; "!dat" without writing when symbolData is not drawable or there are
// too few records.
ResultCode BuildCode128Symbol(const Params_CODE128& record, const SymbolTexts& texts, BarcodeGeometry& geometry,
                              const RealMatrix& placement);

// --- through the shared state (the last data check's symbolData and displayText)

double GetCode128SymbolWidth(const Params_CODE128& record);
ResultCode BuildCode128Symbol(const Params_CODE128& record, BarcodeGeometry& geometry, const RealMatrix& placement);
