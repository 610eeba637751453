// GS1 DataBar Limited (ISO/IEC 24724), alone or under a composite
// component: the data check of AI 01 with an indicator digit of 0 or 1, the
// 47 element widths (value split, character widths, checksum and check
// character), the symbol width and the geometry. Pure functions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/twod/encoders/DataBar.h"

// The variants of the kind's list: 0 plain, 2 with CC-A, 4 with CC-B; 1 and
// 3 are separator lines that build nothing.
// 0 none, 1 CC-A, 2 CC-B; -1 for a line that builds nothing.
int DataBarLimitedComposite(int variant);

// ---- tables (ISO/IEC 24724, DataBar Limited)

struct DataBarLimitedGroup {
  int32_t smallestValue;
  int16_t oddModules, evenModules;
  int16_t widestOdd, widestEven;
  int16_t oddCount, evenCount;  // Todd, Teven
};
extern const DataBarLimitedGroup DataBarLimitedGroups[7];
// The check character value of each checksum 0..88.
extern const int16_t DataBarLimitedCheckValues[89];

// ---- data check and elements

// As the omnidirectional data check, with the indicator digit (the first of
// the 13 digits) 0 or 1.
EncodedSymbol EncodeRSSLimited(std::string_view data);
// The group of a character value, -1 above 2013570.
int GetRSSLimitedGroup(int value);
// The 47 elements, light first: guard, left character, check character,
// right character, guard, 5 light modules. Empty when gtin13 is not 13
// digits or its value has no character pair. checksum (may be null).
std::vector<int> ComputeRSSLimitedElements(std::string_view gtin13, bool linkage, int* checksum = nullptr);
// The composite separator over the first 74 modules, light first.
std::vector<int> ComputeRSSLimitedCompositeSeparator(const std::vector<int>& elements);
// The whole symbol as module rows, top down (the component when given).
std::vector<std::string> RSSLimitedModuleRows(int variant, std::string_view gtin13, const CompositeComponent* cc);

// ---- geometry (the options of the omnidirectional builder; separatorHeight
// is the composite separator's, barHeight the row's)

double GetRSSLimitedSymbolWidth(const DataBarOmniOptions& options);
int RSSLimitedPathCount(const DataBarOmniOptions& options, std::string_view gtin13, const CompositeComponent* cc);
ResultCode BuildRSSLimitedSymbol(const DataBarOmniOptions& options, const DataBarOmniTexts& texts,
                                 const CompositeComponent* cc, BarcodeGeometry& geometry, const RealMatrix& placement);
