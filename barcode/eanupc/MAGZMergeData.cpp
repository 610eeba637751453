/*
 * Turns one data-merge record into the magazine code's data, add-on and extra text, and builds the
 * reverse text from a record. The units table hands both conversions to the data merge, together
 * with the shared replaced-art and build entries.
 */
#include "barcode/eanupc/MAGZMergeData.h"

#include <algorithm>
#include <cstring>

#include "barcode/eanupc/MAGZCtrlr.h"
#include "core/TextHelpers.h"

MagazineMergeParts SplitMagazineMergeData(std::string_view text) {
  MagazineMergeParts out;
  const size_t first = text.find('&');
  out.main.assign(text.substr(0, first));
  // Without any "&" the whole text is the main part, and the add-on and extra stay empty.
  // "491012345074&00680&a&b" gives main "491012345074", add-on "00680" and extra "a&b".
  if (first == std::string_view::npos) return out;
  const std::string_view rest = text.substr(first + 1);
  const size_t second = rest.find('&');
  out.addOn.assign(rest.substr(0, second));
  if (second != std::string_view::npos) out.extra.assign(rest.substr(second + 1));
  return out;
}

const MergeDataUnits* MAGZMergeDataUnits() {
  using Base = MergeUnitsBase<Params_MAGZ, &MAGZCtrlr::BuildArt>;
  static const MergeDataUnits units{
      [](void* record, const MergeDataText& text) -> ResultCode {
        Params_MAGZ* r = static_cast<Params_MAGZ*>(record);
        const MagazineMergeParts parts = SplitMagazineMergeData(OneDimensionalMergeText(text.text));
        StoreMergeText(r->data, parts.main);
        StoreMergeText(r->addOnData, parts.addOn);
        // The extra text is cut to at most 63 bytes, the suffix array less its terminator, and
        // then back to a whole UTF-8 character, so a multi-byte character is never split.
        const size_t keep = WholeUtf8Prefix(parts.extra.data(), std::min(parts.extra.size(), sizeof r->magazineTextSuffix - 1));
        std::memcpy(r->magazineTextSuffix, parts.extra.data(), keep);
        r->magazineTextSuffix[keep] = '\0';
        if (r->magazineTextSeparator2[0] == '\0') std::strcpy(r->magazineTextSeparator2, "/");
        return 0;
      },
      &Base::ReplacedArt, &Base::BuildArt,
      [](const void* record, std::string* out) -> ResultCode {
        const Params_MAGZ* r = static_cast<const Params_MAGZ*>(record);
        out->assign(LengthPrefixedView(r->data));
        const std::string_view addOn = LengthPrefixedView(r->addOnData);
        // An empty add-on leaves out both the add-on and its "&", so a record without one gives
        // just the data.
        if (!addOn.empty()) *out += "&" + std::string(addOn);
        return 0;
      },
      nullptr};
  return &units;
}
