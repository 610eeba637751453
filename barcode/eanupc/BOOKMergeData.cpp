#include "barcode/eanupc/BOOKMergeData.h"

#include "barcode/eanupc/BOOKCtrlr.h"

namespace {

size_t DigitCount(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') ++n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

BookMergeParts SplitBookMergeData(std::string_view text, bool fromShiftJisFile) {
  BookMergeParts out;
  MergeTextParts parts = SplitAtSingleAmpersand(text);
  std::string& isbn = parts.main;
  if (isbn.size() > 3 && isbn.compare(0, 4, "ISBN") == 0) isbn.erase(0, 4);
  const size_t digits = DigitCount(isbn);
  if (digits == 12 || digits == 13) {
    out.hasPrefix = true;
    out.prefix = isbn.substr(0, 3);
    isbn.erase(0, isbn.size() > 3 && !IsDigit(isbn[3]) ? 4 : 3);
  }
  out.isbn = std::move(isbn);
  if (fromShiftJisFile) {
    for (char c : parts.second) {
      if (c == '\\')
        out.price += "\xC2\xA5";
      else
        out.price += c;
    }
  } else {
    out.price = std::move(parts.second);
  }
  return out;
}

const MergeDataUnits* BOOKMergeDataUnits() {
  using Base = MergeUnitsBase<Params_BOOK, &BOOKCtrlr::BuildArt>;
  static const MergeDataUnits units{
      [](void* record, const MergeDataText& text) -> ResultCode {
        Params_BOOK* r = static_cast<Params_BOOK*>(record);
        const BookMergeParts parts = SplitBookMergeData(OneDimensionalMergeText(text.text), text.fromShiftJisFile);
        if (parts.hasPrefix) StoreMergeText(r->upperPrefix, parts.prefix);
        StoreMergeText(r->isbn, parts.isbn);
        StoreMergeText(r->priceCode, parts.price);
        return 0;
      },
      &Base::ReplacedArt, &Base::BuildArt,
      [](const void* record, std::string* out) -> ResultCode {
        const Params_BOOK* r = static_cast<const Params_BOOK*>(record);
        *out = std::string(LengthPrefixedView(r->isbn)) + "&" + std::string(LengthPrefixedView(r->priceCode));
        return 0;
      },
      nullptr};
  return &units;
}
