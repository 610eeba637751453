// Sizes and geometry of the two postal symbols: pure functions over the
// record and the checked symbol data, and the adapters that draw from the
// shared state under the names the rest of the system calls.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/postal/PostalParams.h"
#include "core/BarcodeGeometry.h"
#include "core/ResultCodes.h"
#include "core/SymbolGeometry.h"
#include "sdk/ArtTypes.h"

// --- Japan Post customer barcode

// Where each bar kind lies below the bars' top, in the unit of the heights.
struct JapanPostBarSpan {
  double top, length;
};
JapanPostBarSpan JapanPostSpanOf(uint8_t barKind, double longBarHeight, double timingBarHeight);

// The bars of one character (bar kinds four bits each, the first in the
// lowest; a zero nibble ends early) into consecutive paths from paths on
// (null only measures): at pen.x, hanging from pen.y, pen.x advancing by the
// pitch after each bar. Lengths in points.
void AddJapanPostChar(PathInfo* paths, RealPoint* pen, uint16_t pattern, double barWidth, double pitch,
                      double longBarHeight, double timingBarHeight);

// Width and height in mm at 100 %; false when symbolData is not the 21 codes.
bool JapanPostSymbolSize(const Params_POST& record, std::string_view symbolData, double* width, double* height);

// Fills geometry (68 paths allocated: the background, then the 67 bars).
// Returns 0, touching nothing, when geometry.cancelled is set; "!dat"
// without writing when symbolData is not the 21 codes or the paths are too few.
ResultCode BuildJapanPostSymbol(const Params_POST& record, std::string_view symbolData, BarcodeGeometry& geometry,
                                const RealMatrix& placement);

// --- PostNet

// The five bars of one digit (pattern: the first bar in bit 4, 1 full) into
// paths from paths on (null only measures); pen.y is the bars' top; each bar
// takes the width, then the space. Lengths in points.
void AddPostNetChar(PathInfo* paths, RealPoint* pen, uint8_t pattern, double barWidth, double space,
                    double fullHeight, double halfOffset);

// The paths of a symbol of n codes (digits and check digit): the background,
// the frame bars and five per code.
constexpr int PostNetPathCount(int codes) { return 5 * codes + 3; }
bool PostNetSymbolSize(const Params_POST& record, std::string_view symbolData, double* width, double* height);
ResultCode BuildPostNetSymbol(const Params_POST& record, std::string_view symbolData, BarcodeGeometry& geometry,
                              const RealMatrix& placement);

// --- through the shared state (the last data check's symbolData)

bool GetJapanPostSymbolSize(const Params_POST& record, double* width, double* height);
ResultCode BuildJapanPostSymbol(const Params_POST& record, BarcodeGeometry& geometry, const RealMatrix& placement);
bool GetPostNetSymbolSize(const Params_POST& record, double* width, double* height);
ResultCode BuildPostNetSymbol(const Params_POST& record, BarcodeGeometry& geometry, const RealMatrix& placement);
