// Size read-out and geometry of Code 93: pure functions over the record and
// the checked texts, and the adapters that draw from the shared state under
// the names the rest of the system calls.
#pragma once
#include <string_view>

#include "barcode/linear/Code93Params.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"

// The character height the kind's text size is made for.
constexpr double kCode93TextHeightMm = 1.75;

// --- pure

// The symbol's width in mm at 100 % for the record's size read-out mode; -1
// when symbolData holds nothing drawable.
double Code93SymbolWidth(const Params_CODE93& record, std::string_view symbolData);
// Fills geometry from the record and the checked texts. The caller sized and
// allocated the paths (3 per character + 8, + 2 for top-and-bottom bearers)
// and, with the text shown, the texts. Returns 0, touching nothing when
// geometry.cancelled is set; "!dat" without writing when symbolData holds
// nothing drawable or there are too few records.
ResultCode BuildCode93Symbol(const Params_CODE93& record, const SymbolTexts& texts, BarcodeGeometry& geometry,
                             const RealMatrix& placement);

// --- through the shared state (the last data check's symbolData and displayText)

double GetCode93SymbolWidth(const Params_CODE93& record);
ResultCode BuildCode93Symbol(const Params_CODE93& record, BarcodeGeometry& geometry, const RealMatrix& placement);
