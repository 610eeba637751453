// What the contract suite knows of each barcode kind beyond its own rows:
// how the independent decoders name it and what they read from the barcode
// its panel makes with the built-in values. A kind that registers its units
// adds its row here.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kindtest {

struct KindRow {
  int16_t type;               // BarcodeType
  const char* zxingFormat;    // ZXingReader -format
  const char* zbarOptions;    // zbarimg options that enable the kind
  std::vector<std::string> zxingDefault;  // ZXingReader's texts for the default barcode
  std::vector<std::string> zbarDefault;   // zbarimg's lines for it
  // A value other than the default for each text field the panel shows, by key.
  std::vector<std::pair<char, std::string>> otherTexts;
  // Controls the built-in values leave disabled or hidden: the script lines
  // that enable and show one, and those that undo them.
  struct Enabling {
    int controlId;
    std::string enable, undo;
  };
  std::vector<Enabling> enabling;
  int createButton = 1179;    // "作成"
};

extern const std::vector<KindRow> kKindRows;
const KindRow* FindKindRow(int16_t type);
// Every BarcodeType with registered units.
std::vector<int16_t> RegisteredTypes();

void PrintTo(int16_t type, std::ostream* os);

}  // namespace kindtest
