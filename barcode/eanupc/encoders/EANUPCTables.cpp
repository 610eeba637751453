#include "barcode/eanupc/encoders/EANUPCTables.h"

#include "core/SymbolGeometry.h"

const EANElement EANSetATable[10] = {
    {0.33, 0.66, 1.32},  {0.305, 0.99, 1.625}, {0.635, 1.32, 1.625}, {0.33, 0.66, 1.98},
    {0.66, 1.65, 1.98},  {0.33, 1.32, 1.98},   {1.32, 1.65, 1.98},   {0.685, 0.99, 2.005},
    {1.015, 1.32, 2.005}, {0.66, 0.99, 1.32},
};

// Set B is the mirror image of set C, so both hold the same numbers.
const EANElement EANSetBTable[10] = {
    {0.99, 1.65, 1.98},  {0.685, 1.32, 2.005}, {0.685, 0.99, 1.675}, {0.33, 1.65, 1.98},
    {0.33, 0.66, 1.65},  {0.33, 0.99, 1.98},   {0.33, 0.66, 0.99},   {0.305, 1.32, 1.625},
    {0.305, 0.99, 1.295}, {0.99, 1.32, 1.65},
};

const EANElement EANSetCTable[10] = {
    {0.99, 1.65, 1.98},  {0.685, 1.32, 2.005}, {0.685, 0.99, 1.675}, {0.33, 1.65, 1.98},
    {0.33, 0.66, 1.65},  {0.33, 0.99, 1.98},   {0.33, 0.66, 0.99},   {0.305, 1.32, 1.625},
    {0.305, 0.99, 1.295}, {0.99, 1.32, 1.65},
};

const char* const EAN13ParityTable[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

const char* const UPCEParityTable[10] = {
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA", "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
};

const char* const AddOn2ParityTable[4] = {"AA", "AB", "BA", "BB"};

const char* const AddOn5ParityTable[10] = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",
};

void WriteEANDigitBars(PathInfo* paths, double cellLeft, char set, int digit, double top, double bottom) {
  if (digit < 0 || digit > 9) digit = 0;
  if (set == 'C') {
    const EANElement& e = EANSetCTable[digit];
    WriteBar(paths[0], cellLeft, cellLeft + e.w * kPointsPerMm, top, bottom);
    WriteBar(paths[1], cellLeft + e.s * kPointsPerMm, cellLeft + e.e * kPointsPerMm, top, bottom);
    return;
  }
  const EANElement& e = (set == 'B' ? EANSetBTable : EANSetATable)[digit];
  const double right = cellLeft + 7 * kEANModuleMm * kPointsPerMm;
  WriteBar(paths[0], right - e.e * kPointsPerMm, right - e.s * kPointsPerMm, top, bottom);
  WriteBar(paths[1], right - e.w * kPointsPerMm, right, top, bottom);
}

namespace {

constexpr double kModulePt = kEANModuleMm * kPointsPerMm;

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

int ModuleBar(PathInfo* paths, int p, double x0, int module, double top, double bottom) {
  WriteBar(paths[p], x0 + module * kModulePt, x0 + (module + 1) * kModulePt, top, bottom);
  return p + 1;
}

}  // namespace

int WriteEANHalves(PathInfo* paths, double x0, std::string_view digits, const char* sets, double top,
                   double barBottom, double guardBottom, bool longOuter) {
  const int half = static_cast<int>(digits.size() / 2);
  const int middle = 3 + 7 * half;
  const int modules = 2 * middle + 5;
  int p = 0;
  p = ModuleBar(paths, p, x0, 0, top, guardBottom);
  p = ModuleBar(paths, p, x0, 2, top, guardBottom);
  for (int k = 0; k < half; ++k) {
    WriteEANDigitBars(paths + p, x0 + (3 + 7 * k) * kModulePt, sets[k], Digit(digits[k]), top,
                      longOuter && k == 0 ? guardBottom : barBottom);
    p += 2;
  }
  p = ModuleBar(paths, p, x0, middle + 1, top, guardBottom);
  p = ModuleBar(paths, p, x0, middle + 3, top, guardBottom);
  for (int k = 0; k < half; ++k) {
    WriteEANDigitBars(paths + p, x0 + (middle + 5 + 7 * k) * kModulePt, 'C', Digit(digits[half + k]), top,
                      longOuter && k == half - 1 ? guardBottom : barBottom);
    p += 2;
  }
  p = ModuleBar(paths, p, x0, modules - 3, top, guardBottom);
  return ModuleBar(paths, p, x0, modules - 1, top, guardBottom);
}

int WriteEAN13Bars(PathInfo* paths, double x0, std::string_view digits, double top, double barBottom,
                   double guardBottom) {
  if (digits.size() < 13) return 0;
  return WriteEANHalves(paths, x0, digits.substr(1, 12), EAN13ParityTable[Digit(digits[0])], top, barBottom,
                        guardBottom, false);
}

int EANAddOnModules(int digits) { return digits <= 0 ? 0 : 4 + 7 * digits + 2 * (digits - 1); }

int WriteEANAddOnBars(PathInfo* paths, double x0, std::string_view digits, double top, double bottom) {
  const int n = static_cast<int>(digits.size());
  if (n != 2 && n != 5) return 0;
  const char* sets = nullptr;
  if (n == 2) {
    sets = AddOn2ParityTable[(10 * Digit(digits[0]) + Digit(digits[1])) % 4];
  } else {
    const int sum = 3 * (Digit(digits[0]) + Digit(digits[2]) + Digit(digits[4])) + 9 * (Digit(digits[1]) + Digit(digits[3]));
    sets = AddOn5ParityTable[sum % 10];
  }
  auto x = [&](int module) { return x0 + module * kModulePt; };
  int p = 0;
  WriteBar(paths[p++], x(0), x(1), top, bottom);
  WriteBar(paths[p++], x(2), x(4), top, bottom);
  for (int k = 0; k < n; ++k) {
    WriteEANDigitBars(paths + p, x(4 + 9 * k), sets[k], Digit(digits[k]), top, bottom);
    p += 2;
    if (k + 1 < n) WriteBar(paths[p++], x(12 + 9 * k), x(13 + 9 * k), top, bottom);
  }
  return p;
}
