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
// The two text groups of the book code and of the magazine code lie over
// each other: a combo box shows one.
const char kBookJANGroup[] = "choose 1146 JAN文字:";
const char kBookISBNGroup[] = "choose 1146 ISBN,分類価格文字:";
const std::vector<KindRow::Enabling> kBookEnabling = {
    {1078, kBookJANGroup, kBookISBNGroup},
    {1081, kBookJANGroup, kBookISBNGroup},
    {1083, kBookJANGroup, kBookISBNGroup},
    {1089, kBookJANGroup, kBookISBNGroup},
    // The digits' tracking applies to their lines, not the standard format.
    {1086, std::string(kBookJANGroup) + "\nchoose 1081 左",
     std::string("choose 1081 標準フォーマット\n") + kBookISBNGroup},
};
const char kMagazineTextGroup[] = "choose 1262 雑誌コード文字:";
const char kMagazineJANGroup[] = "choose 1262 JAN文字:";
const std::vector<KindRow::Enabling> kMagazineEnabling = {
    {1272, kMagazineTextGroup, kMagazineJANGroup}, {1275, kMagazineTextGroup, kMagazineJANGroup},
    {1297, kMagazineTextGroup, kMagazineJANGroup}, {1299, kMagazineTextGroup, kMagazineJANGroup},
    {1286, kMagazineTextGroup, kMagazineJANGroup}, {1291, kMagazineTextGroup, kMagazineJANGroup},
};
}  // namespace

// The defaults' check digits: 491234567890 -> 4, 4912349 -> 4, 01234567890 -> 5;
// UPC-E 078349 is the UPC-A 007834000091, check digit 1. The book code's two
// symbols: 978477777123 -> 3, 192200001234 -> 2; the magazine code's
// 491012345074 -> 2 with its add-on 00680.
const std::vector<KindRow> kKindRows = {
    {0, "EAN-13", kEanUpcZBar, {"4912345678904"}, {"EAN-13:4912345678904"}, {{'b', "490123456789"}, {'c', "12"}}, kEanUpcEnabling},
    {1, "EAN-8", kEanUpcZBar, {"49123494"}, {"EAN-8:49123494"}, {{'b', "4901234"}, {'c', "12"}}, kEanUpcEnabling},
    {2, "UPC-A", kEanUpcZBar, {"012345678905"}, {"UPC-A:012345678905"}, {{'b', "03600029145"}, {'c', "12"}}, kEanUpcEnabling},
    {3, "UPC-E", kEanUpcZBar, {"00783491"}, {"UPC-E:00783491"}, {{'b', "425261"}, {'c', "12"}}, kEanUpcEnabling},
    {4, "EAN-13", kEanUpcZBar, {"9784777771233", "1922000012342"}, {"EAN-13:9784777771233", "EAN-13:1922000012342"},
     {{'c', "4-12345-678"}, {'m', "C0093 \xC2\xA5" "500E"}, {'e', "979"}, {'f', "191"}}, kBookEnabling, 1041},
    {5, "EAN-13", kEanUpcZBar, {"4910123450742 00680"}, {"EAN-13:4910123450742", "EAN-5:00680"},
     {{'b', "491234567890"}, {'c', "12345"}, {'e', "\xE6\x9C\x88\xE5\x88\x8A"}, {'h', "5"}}, kMagazineEnabling, 1242},
    {7, "Code39", "-Sdisable -Scode39.enable", {"0123-CODE39"}, {"CODE-39:0123-CODE39"}, {{'a', "ABC-123"}, {'b', "-"}}, {}, 1406},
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
