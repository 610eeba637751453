// Data check, size read-out and geometry of JAN-13 (EAN-13), JAN-8 (EAN-8),
// UPC-A and UPC-E with their 2- and 5-digit add-ons: pure functions over a
// kind's row, and the adapters that hand their results through the shared
// state under the names the rest of the system calls.
#pragma once
#include <string_view>

#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/encoders/EANUPCKinds.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"

// --- pure

// The check digit corrected (the data holds one digit more than the payload)
// or appended; only the data's digits count. Valid with an add-on of 0, 2 or
// 5 digits. The symbol data is the main symbol's digits (UPC-E: number system
// 0 first) with the check digit, then the add-on's digits. Data that cannot
// take its check digit within 255 bytes is invalid.
EncodedSymbol EncodeEANUPCData(const EANUPCKind& kind, std::string_view data, std::string_view addOn);

// Width in mm at 100 % for the size read-out (for the record's add-on mode).
double EANUPCSymbolWidth(const EANUPCKind& kind, const Params_EANUPC& record);

// Fills geometry from the record and the checked texts. The caller sized and
// allocated the paths (and the texts when showText is on, with the
// allocator's spare record). Returns 0, touching nothing when
// geometry.cancelled is set; "!dat" without writing when the texts do not fit
// the record's add-on mode or there are too few records.
ResultCode BuildEANUPCSymbol(const EANUPCKind& kind, const Params_EANUPC& record, const SymbolTexts& texts,
                             BarcodeGeometry& geometry, const RealMatrix& placement);

// --- through the shared state

// Data checks: 1 valid, 0 invalid. data and addOnData are length-prefixed;
// data gets its check digit corrected or appended (also when only the add-on
// is invalid). checkText (2 bytes) receives the check digit or "?". On
// success displayText, secondaryText and symbolData are filled, otherwise
// they are empty.
int EncodeJAN13Data(unsigned char* data, const unsigned char* addOnData, char* checkText);
int EncodeJAN8Data(unsigned char* data, const unsigned char* addOnData, char* checkText);
int EncodeUPCAData(unsigned char* data, const unsigned char* addOnData, char* checkText);
int EncodeUPCEData(unsigned char* data, const unsigned char* addOnData, char* checkText);

// Width in mm at 100 % for the size read-out (JAN-13 uses the UPC-A one).
double GetUPCASymbolWidth(const Params_EANUPC& record);
double GetJAN8SymbolWidth(const Params_EANUPC& record);
double GetUPCESymbolWidth(const Params_EANUPC& record);

// BuildEANUPCSymbol from the last data check (symbolData, displayText,
// secondaryText).
ResultCode BuildJAN13Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);
ResultCode BuildJAN8Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);
ResultCode BuildUPCASymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);
ResultCode BuildUPCESymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);

// The three UPC-E end-guard bars into paths[0..2]: reference.x is the right
// edge of the sixth digit cell, reference.y the top of the bars; points.
void AddUPCEEndGuard(PathInfo* paths, RealPoint reference, double guardBottom);
