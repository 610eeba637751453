#include "KindRows.h"

#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"

namespace kindtest {

namespace {
const char kEanUpcZBar[] = "-Supca.enable -Supce.enable -Sean2.enable -Sean5.enable";
// Tracking and the horizontal scale apply to text lines, not the standard format.
const std::vector<KindRow::Enabling> kEanUpcEnabling = {
    {1085, "choose 1077 左", "choose 1077 標準フォーマット"},
    {1088, "choose 1077 左", "choose 1077 標準フォーマット"},
};
}  // namespace

// The defaults' check digits: 491234567890 -> 4, 4912349 -> 4, 01234567890 -> 5;
// UPC-E 078349 is the UPC-A 007834000091, check digit 1.
const std::vector<KindRow> kKindRows = {
    {0, "EAN-13", kEanUpcZBar, {"4912345678904"}, {"EAN-13:4912345678904"}, {{'b', "490123456789"}, {'c', "12"}}, kEanUpcEnabling},
    {1, "EAN-8", kEanUpcZBar, {"49123494"}, {"EAN-8:49123494"}, {{'b', "4901234"}, {'c', "12"}}, kEanUpcEnabling},
    {2, "UPC-A", kEanUpcZBar, {"012345678905"}, {"UPC-A:012345678905"}, {{'b', "03600029145"}, {'c', "12"}}, kEanUpcEnabling},
    {3, "UPC-E", kEanUpcZBar, {"00783491"}, {"UPC-E:00783491"}, {{'b', "425261"}, {'c', "12"}}, kEanUpcEnabling},
    // QR Code's texts are long (its data and field record), not length-prefixed.
    {22, "QRCode", "-Sqrcode.enable", {"https://vexa4.example.jp/"}, {"QR-Code:https://vexa4.example.jp/"}, {}, {}, 2001},
};

const KindRow* FindKindRow(int16_t type) {
  for (const KindRow& row : kKindRows)
    if (row.type == type) return &row;
  return nullptr;
}

std::vector<int16_t> RegisteredTypes() {
  std::vector<int16_t> types;
  for (int16_t t = 0; t < kBarcodeTypeCount; ++t)
    if (FindBarcodeKindUnits(t) != nullptr) types.push_back(t);
  return types;
}

void PrintTo(int16_t type, std::ostream* os) { *os << BarcodeTypeName(type); }

}  // namespace kindtest
