// The Japanese book code: the data check that turns the ISBN and the
// classification and price code into two JAN-13 symbols and the ISBN text,
// and the builder that stacks the two symbols with their texts. Pure
// functions over the record and the checked texts; the JAN-13 digits, check
// digit and bars are the EAN/UPC family's own.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/eanupc/BOOKParams.h"
#include "core/BarcodeGeometry.h"
#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"

// --- the data check

// What the check reads from a record.
struct BookCodeInput {
  int16_t isbnMode = -1;  // 1 the ISBN-13 form, anything else the ISBN-10 form
  std::string_view isbn, priceCode, upperPrefix, lowerPrefix;
  bool showUpperSymbol = true, showLowerSymbol = true;
};

// What the check gives: the panel's outputs ("?" for a part that is
// invalid), the ISBN text and the two symbols' 26 digits.
struct BookCheck {
  bool valid = false;           // both symbols have data and can be drawn as asked
  std::string isbnText;         // "ISBN4-77777-123-7"; empty when the ISBN part is invalid
  std::string isbnCheck = "?";  // the ISBN check character
  std::string upperDigits = "?";  // the ten characters after the upper symbol's prefix
  std::string lowerDigits = "?";
  std::string symbolData;       // the upper symbol's 13 digits, then the lower's; empty unless valid
};

// Both parts, the lower symbol also when the ISBN part fails. A lower
// symbol asked for without the upper one is invalid data: it would be drawn
// as nothing.
BookCheck CheckBookCode(const BookCodeInput& input);

// The steps, each true when its part is valid.
// ISBN-10 form: the ISBN text "ISBN" + the typed ISBN up to its ninth digit
// (a typed tenth digit or "X" dropped with what follows), one '-' and the
// check character (mod 11, 'X' for 10); the nine digits.
bool ISBN10Part(std::string_view isbn, std::string* isbnText, char* checkChar, std::string* nineDigits);
// ISBN-13 form, on the upper prefix, "-" and the ISBN: "ISBN" + that text up
// to its twelfth digit, "-" and the JAN-13 check digit; the symbol's 13 digits.
bool ISBN13Part(std::string_view prefixAndIsbn, std::string* isbnText, std::string* symbol);
// The classification (the first run of digits, exactly four) and the price
// (the next run, at most five, right-aligned; none is 0): nine digits.
bool ParsePriceCode(std::string_view priceCode, std::string* nineDigits);
// The JAN-13 digits of a text's digits (12, or 13 with the check digit
// corrected); empty for any other count.
std::string BookSymbolDigits(std::string_view text);

// --- the symbol

// What the builder draws from: the outputs of the data check.
struct BookTexts {
  std::string_view isbnText;
  std::string_view symbolData;  // 26 digits
};

// The geometry's size for the record's flags.
int BookPathCount(const Params_BOOK& record);  // 61 both symbols, 31 the upper one, 1 none
int BookTextCount(const Params_BOOK& record);

// Fills geometry (allocated for BookPathCount and BookTextCount) from the
// record and the checked texts. Returns 0, drawing nothing when geometry is
// cancelled or the lower symbol is asked for without the upper one; "!dat"
// without writing when the texts or the allocation do not fit.
ResultCode BuildBookSymbol(const Params_BOOK& record, const BookTexts& texts, BarcodeGeometry& geometry,
                           const RealMatrix& placement);

// Size read-out in mm at 100 %: both zero without a symbol; false when there is nothing to show.
bool BookSymbolSize(const Params_BOOK& record, double* widthMm, double* heightMm);
