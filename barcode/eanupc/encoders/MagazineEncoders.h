// The Japanese magazine code: the data check of its JAN-13 symbol with the
// add-on, the split of data and add-on into the seven code parts and their
// composition back, the magazine-code text, and the symbol builder. Pure
// functions over the record and the checked texts; the JAN-13 and add-on
// bars are the EAN/UPC family's own.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/eanupc/MAGZParams.h"
#include "barcode/eanupc/encoders/EANUPCEncoders.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"

// --- the data

// Every character of the data a digit, 12 or 13 of them (a 13th is replaced
// by the check digit); the add-on all digits, 0, 2 or 5 of them. The display
// text is the 13 digits, the secondary text the add-on, the symbol data both.
EncodedSymbol EncodeMagazineData(std::string_view data, std::string_view addOn);

// The last n characters (whole UTF-8 ones) with non-digits as '0', padded on
// the left with '0' to n; and the first n, padded on the right.
std::string ZeroPadLeft(std::string_view text, size_t n);
std::string ZeroPadRight(std::string_view text, size_t n);

// The parts by position: flag 1-3, reserve 4, magazine code 5-9, issue
// 10-11, year 12 of the data; add-on reserve 1 and price 2-5 of the add-on.
// Positions the texts lack give empty parts. With a suffix the issue loses a
// leading '0'.
void SplitCodeIntoParts(std::string_view data, std::string_view addOn, bool withSuffix, MagazineCodeParts parts);
// Normalises the parts in place (each padded to its digits; a price above
// 10000 is 0000) and joins them into the 12 data digits and the 5 add-on digits.
void ComposeCodeFromParts(MagazineCodeParts parts, std::string* data, std::string* addOn);

// The magazine-code text: label, the magazine code (digits 5-9 of the
// thirteen), separator 1, the issue (digits 10-11, without a leading zero
// when there is a suffix), then separator 2 and the suffix when it is set.
std::string MagazineCodeText(const Params_MAGZ& record, std::string_view thirteenDigits);

// --- the symbol

// Width in mm at 100 % for the size read-out.
double MagazineSymbolWidth(const Params_MAGZ& record);
// 31, 38 or 47 for add-on modes 1, 2, 3; -1 for any other.
int MagazinePathCount(int16_t addOnMode);
constexpr int kMagazineTextCount = 3;

// Fills geometry (allocated for MagazinePathCount and three texts) from the
// record and the checked texts. Returns 0, drawing nothing when geometry is
// cancelled; "!dat" without writing when the texts or the allocation do not
// fit the record's add-on mode.
ResultCode BuildMagazineSymbol(const Params_MAGZ& record, const SymbolTexts& texts, BarcodeGeometry& geometry,
                               const RealMatrix& placement);
