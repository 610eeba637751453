// Data checks, size read-outs and geometry builders of JAN-13 (EAN-13),
// JAN-8 (EAN-8), UPC-A and UPC-E with their 2- and 5-digit add-ons.
#pragma once
#include "barcode/eanupc/EANUPCParams.h"
#include "core/BarcodeGeometry.h"
#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"

// Data checks: 1 valid, 0 invalid. data and addOnData are length-prefixed;
// data gets its check digit corrected or appended (also when only the add-on
// is invalid). checkText (2 bytes) receives the check digit or "?". On
// success displayText, secondaryText and symbolData are filled, otherwise
// they are empty. Data that cannot take its check digit within 255 bytes is
// invalid.
int EncodeJAN13Data(unsigned char* data, const unsigned char* addOnData, char* checkText);
int EncodeJAN8Data(unsigned char* data, const unsigned char* addOnData, char* checkText);
int EncodeUPCAData(unsigned char* data, const unsigned char* addOnData, char* checkText);
int EncodeUPCEData(unsigned char* data, const unsigned char* addOnData, char* checkText);

// Width in mm at 100 % for the size read-out (JAN-13 uses the UPC-A one).
double GetUPCASymbolWidth(const Params_EANUPC& record);
double GetJAN8SymbolWidth(const Params_EANUPC& record);
double GetUPCESymbolWidth(const Params_EANUPC& record);

// Fill geometry from the record and the last data check (symbolData,
// displayText, secondaryText). The caller sized and allocated the paths (and
// the texts when showText is on, with the allocator's spare record). Returns
// 0, touching nothing when geometry.cancelled is set; "!dat" without writing
// when the last data check or the allocation does not fit the record (a stale
// check, a wrong addOnMode, too few records).
ResultCode BuildJAN13Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);
ResultCode BuildJAN8Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);
ResultCode BuildUPCASymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);
ResultCode BuildUPCESymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);

// The three UPC-E end-guard bars into paths[0..2]: reference.x is the right
// edge of the sixth digit cell, reference.y the top of the bars; points.
void AddUPCEEndGuard(PathInfo* paths, RealPoint reference, double guardBottom);
