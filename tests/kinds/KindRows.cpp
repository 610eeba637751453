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
// The standard form has neither separators nor a composite component.
const char kDataBarStandard[] = "choose 1887 標準型";
const std::vector<KindRow::Enabling> kDataBarEnabling = {
    {1922, "choose 1887 二層型", kDataBarStandard},
    {1919, "choose 1887 \"標準型 CC-A\"", kDataBarStandard},
    {1894, "choose 1887 \"標準型 CC-A\"", kDataBarStandard},
    {1954, "choose 1887 \"標準型 CC-A\"", kDataBarStandard},
};
const char kDataBarLimitedPlain[] = "choose 1887 限定型";
const char kDataBarLimitedCCA[] = "choose 1887 \"限定型 CC-A\"";
const std::vector<KindRow::Enabling> kDataBarLimitedEnabling = {
    {1922, kDataBarLimitedCCA, kDataBarLimitedPlain},
    {1919, kDataBarLimitedCCA, kDataBarLimitedPlain},
    {1894, kDataBarLimitedCCA, kDataBarLimitedPlain},
    {1954, kDataBarLimitedCCA, kDataBarLimitedPlain},
};
const char kDataBarExpandedOneRow[] = "choose 1887 拡張型";
const char kDataBarExpandedStackedCCA[] = "choose 1887 \"拡張多層型 CC-A\"";
const std::vector<KindRow::Enabling> kDataBarExpandedEnabling = {
    {1889, kDataBarExpandedStackedCCA, kDataBarExpandedOneRow},
    {1922, kDataBarExpandedStackedCCA, kDataBarExpandedOneRow},
    {1919, kDataBarExpandedStackedCCA, kDataBarExpandedOneRow},
    {1894, kDataBarExpandedStackedCCA, kDataBarExpandedOneRow},
    {1954, kDataBarExpandedStackedCCA, kDataBarExpandedOneRow},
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
    // (01)0490123456789 -> check digit 4; ZXing gives the GTIN, ZBar the AI too.
    {19, "DataBar", "-Sdisable -Sdatabar.enable", {"04901234567894"}, {"DataBar:0104901234567894"},
     {{'X', "(01)0451234567890"}, {'Y', "(10)ABC123"}, {'d', "-"}}, kDataBarEnabling, 1909},
    // Neither ZXing-C++ 1.4 nor ZBar reads DataBar Limited: zxing-wasm does,
    // in the kind's own tests (tests/databar_kind).
    {20, "DataBar", "-Sdisable -Sdatabar.enable", {}, {},
     {{'X', "(01)1512345678901"}, {'Y', "(10)ABC123"}, {'d', "-"}}, kDataBarLimitedEnabling, 1909},
    // ZXing-C++ gives the AIs in brackets, ZBar the element string.
    {21, "DataBarExpanded", "-Sdisable -Sdatabar-exp.enable", {"(01)04901234567894(3103)001750(11)070401"},
     {"DataBar-Exp:0104901234567894310300175011070401"},
     {{'X', "(10)ABC123"}, {'Y', "(10)ABC123"}, {'d', "-"}}, kDataBarExpandedEnabling, 1909,
     // The segments per row come in pairs: 5 would read back as 4.
     {{'b', 6}}},
    // No decoder at hand reads the postal kinds (their bars are compared with
    // zint's in tests/postal): any format, nothing read.
    {17, "", "", {}, {}, {{'L', "1070061A"}}, {}, 1821},
    {18, "", "", {}, {}, {{'L', "12345-6789"}}, {}, 1859},
    // GS1-128: FNC1 after the variable-length (30), which ZXingReader prints as <GS>.
    {8, "Code128", "-Sdisable -Scode128.enable", {"0104901234567894170607213005<GS>10XYZ"},
     {"CODE-128:0104901234567894170607213005\x1d" "10XYZ"}, {{'W', "<CODE B>Code-128"}, {'X', "-"}}, {}, 1479},
    // NW-7 frames its data with the chosen start and stop (A and A): ZBar
    // returns them, ZXingReader leaves them out.
    {6, "Codabar", "-Sdisable -Scodabar.enable", {"0123456789"}, {"Codabar:A0123456789A"}, {{'b', "40156"}, {'c', "-"}}, {}, 1329},
    // No decoder here reads Code 11: nothing else may be read from it (its
    // bars are proven against zint's in tests/code11_kind).
    {9, "", "-Sdisable", {}, {}, {{'X', "123-45"}}, {}, 1699},
    // Code 93's check characters C and K are not part of the decoded text.
    {10, "Code93", "-Sdisable -Scode93.enable", {"0123-CODE93"}, {"CODE-93:0123-CODE93"}, {{'a', "CODE<CR>93"}, {'b', "-"}}, {}, 1765},
    // ZXing-C++ wants more than the built-in quiet zone of exactly ten narrow
    // elements once the page is rendered at 4 pixels a point; tests/tof_kind
    // reads the same barcode with it at whole pixels per element.
    {11, "ITF", "-Sdisable -Si25.enable", {}, {"I2/5:14901234567891"}, {{'b', "4912345678901"}},
     {{1583, "choose 1578 左", "choose 1578 標準フォーマット"}}, 1542},
    {12, "ITF", "-Sdisable -Si25.enable", {"12345678"}, {"I2/5:12345678"}, {{'X', "9876543210"}}, {}, 1624},
    // No decoder reads Code, Matrix and NEC 2 of 5 or MSI: their bars are
    // proven against zint's rows in tests/tof_kind.
    {13, "ITF", "-Sdisable", {}, {}, {{'X', "9876543210"}}, {}, 1624},
    {14, "ITF", "-Sdisable", {}, {}, {{'X', "9876543210"}}, {}, 1624},
    {15, "ITF", "-Sdisable", {}, {}, {{'X', "9876543210"}}, {}, 1624},
    {16, "ITF", "-Sdisable", {}, {}, {{'X', "9876543210"}}, {}, 1624},
    // QR Code keeps either its data text (H) or a format's field record (P),
    // by its data type: "read from a file" keeps the data text.
    {22, "QRCode", "-Sqrcode.enable", {"https://vexa4.example.jp/"}, {"QR-Code:https://vexa4.example.jp/"}, {{'P', ""}}, {}, 2001,
     {{'N', 17}}},
    // ZBar does not read Micro QR; ZXingReader does from the saved document,
    // zxing-wasm in the kind's own tests. The level list opens with a version
    // that has levels; -1 is no version and no mask.
    {23, "MicroQRCode", "-Sdisable", {"12345"}, {}, {}, {{2005, "choose 2007 M4", "choose 2007 \"自動判別（推奨: 最小）\""}}, 2026,
     {{'C', 3}, {'M', 3}}},
    // ZBar reads no Data Matrix: dmtxread reads the kind in tests/dmkind. The
    // size and scheme settings have no -1 between automatic (-2) and 0.
    {24, "DataMatrix", "-Sdisable", {"A1B2C3D4E5F6G7H8I9J0K1L2"}, {}, {{'F', "DATA MATRIX"}, {'H', "-"}}, {}, 2232,
     {{'C', 5}, {'D', 2}, {'E', 1}}},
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
