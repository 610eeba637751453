// The data merge's rule for the book code: "ISBN part&price part".
#pragma once
#include <string>
#include <string_view>

#include "barcode/eanupc/BOOKParams.h"
#include "core/MergeData.h"

struct BookMergeParts {
  bool hasPrefix = false;  // the ISBN part held 12 or 13 digits: prefix is set
  std::string prefix;      // its first three bytes
  std::string isbn;
  std::string price;
};
// Until the first single "&" the ISBN part ("&&" after the first byte stands
// for "&"), after it the price part. A leading "ISBN" (in a part longer than
// three bytes) goes; an ISBN part of 12 or 13 digits gives its first three
// bytes as the prefix and loses them, and the separator after them when its
// fourth byte is no digit. From a Shift-JIS data file every "\" of the price
// was the yen sign and becomes U+00A5.
BookMergeParts SplitBookMergeData(std::string_view text, bool fromShiftJisFile);

// Fills upperPrefix (when the rule gives one), isbn and priceCode; the price
// text is cut to 255 bytes at a whole character.
const MergeDataUnits* BOOKMergeDataUnits();
