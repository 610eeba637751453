// Code 128 tables. The element widths are the symbol character table of
// ISO/IEC 15417 (the Code 128 symbology standard), table 1: bar,
// space, bar, space, bar, space widths in modules for the symbol values 0 to
// 105 and the stop pattern. The module patterns are computed from them; the
// class and value tables from the character ranges of the three code sets.
#include "barcode/linear/encoders/Code128.h"

namespace {

constexpr const char* kWidths[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  // 0-7
    "132212", "221213", "221312", "231212", "112232", "122132", "122231", "113222",  // 8-15
    "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",  // 16-23
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321",  // 24-31
    "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  // 32-39
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",  // 40-47
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321",  // 48-55
    "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224",  // 56-63
    "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",  // 64-71
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  // 72-79
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",  // 80-87
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",  // 88-95
    "114311", "411113", "411311", "113141", "114131", "311141", "411131",            // 96-102
    "211412", "211214", "211232",                                                    // Start A, B, C
    "2331112",                                                                       // stop
};

constexpr std::array<uint16_t, 107> Patterns() {
  std::array<uint16_t, 107> t{};
  for (int v = 0; v < 107; ++v) {
    uint16_t bits = 0;
    bool bar = true;
    for (const char* w = kWidths[v]; *w != '\0'; ++w, bar = !bar)
      for (int m = 0; m < *w - '0'; ++m) bits = static_cast<uint16_t>((bits << 1) | (bar ? 1 : 0));
    t[v] = bits;
  }
  return t;
}

constexpr std::array<ElementRuns<7>, 107> Elements() {
  std::array<ElementRuns<7>, 107> t{};
  const std::array<uint16_t, 107> patterns = Patterns();
  for (int v = 0; v < 107; ++v) t[v] = PatternRuns<7>(patterns[v], v == kCode128StopIndex ? 13 : 11);
  return t;
}

constexpr std::array<uint16_t, 256> Classes() {
  std::array<uint16_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    uint16_t c = 0;
    if (b <= 31) c = kCode128ClassA;
    else if (b >= '0' && b <= '9') c = kCode128ClassA | kCode128ClassB | kCode128ClassDigitRun;
    else if (b <= 95) c = kCode128ClassA | kCode128ClassB;
    else if (b <= 127) c = kCode128ClassB;
    t[b] = c;
  }
  // The markers as the optimiser weighs them; 247..250 never reach it.
  t[kCode128CodeA] = kCode128ClassB | kCode128ClassDigitRun;
  t[kCode128CodeB] = kCode128ClassA | kCode128ClassDigitRun;
  t[kCode128CodeC] = kCode128ClassA | kCode128ClassB;
  t[kCode128Shift] = kCode128ClassA | kCode128ClassB;
  t[kCode128Fnc1] = kCode128ClassA | kCode128ClassB | kCode128ClassDigitRun;
  t[kCode128Fnc2] = kCode128ClassA | kCode128ClassB;
  t[kCode128Fnc3] = kCode128ClassA | kCode128ClassB;
  t[kCode128Fnc4] = kCode128ClassA;
  t[255] = kCode128ClassB;
  return t;
}

constexpr std::array<Code128Value, 256> Values() {
  std::array<Code128Value, 256> t{};
  for (int b = 0; b < 256; ++b) {
    Code128Value v{0, 0};
    if (b <= 31) v = {static_cast<uint8_t>(b + 64), kCode128SetA};
    else if (b <= 95) v = {static_cast<uint8_t>(b - 32), kCode128SetA | kCode128SetB};
    else if (b <= 127) v = {static_cast<uint8_t>(b - 32), kCode128SetB};
    t[b] = v;
  }
  // Looked up with a start marker less three: Start A, B, C.
  t[244] = {103, 0};
  t[245] = {104, 0};
  t[246] = {105, 0};
  t[kCode128CodeA] = {101, kCode128SetB | kCode128SetC};
  t[kCode128CodeB] = {100, kCode128SetA | kCode128SetC};
  t[kCode128CodeC] = {99, kCode128SetA | kCode128SetB};
  t[kCode128Shift] = {98, kCode128SetA | kCode128SetB};
  t[kCode128Fnc1] = {102, kCode128SetA | kCode128SetB | kCode128SetC};
  t[kCode128Fnc2] = {97, kCode128SetA | kCode128SetB};
  t[kCode128Fnc3] = {96, kCode128SetA | kCode128SetB};
  t[kCode128Fnc4] = {101, kCode128SetA};
  t[255] = {100, kCode128SetB};
  return t;
}

}  // namespace

const std::array<uint16_t, 107> Code128PatternTable = Patterns();
const std::array<ElementRuns<7>, 107> Code128ElementTable = Elements();
const std::array<uint16_t, 256> Code128ClassTable = Classes();
const std::array<Code128Value, 256> Code128ValueTable = Values();
