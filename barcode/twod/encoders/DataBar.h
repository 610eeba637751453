// GS1 DataBar Omnidirectional (ISO/IEC 24724) in its four forms, standard,
// truncated, stacked and stacked omnidirectional, alone or under a composite
// component: the data check of AI 01, the 46 element widths (value split,
// character widths, checksum, finder patterns), the separator patterns, the
// symbol width and the geometry. Pure functions; the builder works over a
// plain options struct, so the record's adapter only fills it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/twod/encoders/Composite.h"
#include "core/BarcodeGeometry.h"
#include "core/EncodedSymbol.h"
#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"

// The variants of the kind's list: 0 standard, 1 truncated, 2 stacked, 3
// stacked omnidirectional; 5-8 the same with CC-A, 10-13 with CC-B; 4 and 9
// are separator lines that build nothing.
enum DataBarOmniVariant : int16_t {
  kDataBarStandard = 0,
  kDataBarTruncated = 1,
  kDataBarStacked = 2,
  kDataBarStackedOmni = 3,
};
// The form (0-3) of a variant, -1 for 4, 9 and anything outside 0..13.
int DataBarOmniForm(int variant);
// 0 none, 1 CC-A, 2 CC-B.
int DataBarOmniComposite(int variant);
// The composite's CompositeLinearKind of a form.
int DataBarOmniLinearKind(int form);

// ---- tables (ISO/IEC 24724, DataBar Omnidirectional)

struct DataBarGroup {
  int16_t smallestValue;
  int16_t oddModules, evenModules;
  int16_t widestOdd, widestEven;
  int16_t oddCount, evenCount;  // Todd, Teven: the combinations of each side
};
extern const DataBarGroup DataBarOutsideGroups[5];
extern const DataBarGroup DataBarInsideGroups[4];
extern const int8_t DataBarFinderPatterns[9][5];

// ---- data check

// The data as typed with AI 01 and 13 or 14 digits after it (other
// characters are skipped): the first two digits become 0 and 1, the check
// digit is appended or corrected. data: the changed data; displayText the
// same; symbolData: the 13 digits without the check digit; checkText: the
// check digit ("?" when invalid). Data that cannot take its check digit
// within 255 bytes is invalid.
EncodedSymbol EncodeRSS14(std::string_view data);

// ---- elements

// The element widths (46, or 50 with the row marker when stacked) of the 13
// digits; linkage: a composite component is present. Empty when gtin13 is
// not 13 digits. rightFinderIsThree (may be null): the right finder is
// pattern 3, which the separators treat apart. checksum (may be null): m.
std::vector<int> ComputeRSS14Elements(std::string_view gtin13, bool stacked, bool linkage, bool* rightFinderIsThree,
                                      int* checksum = nullptr);

// The separator runs, light first, a further row's first run negative.
std::vector<int> ComputeRSS14StackedSeparator(const std::vector<int>& elements);
std::vector<int> ComputeRSS14StackedOmniSeparators(const std::vector<int>& elements, bool rightFinderIsThree);
std::vector<int> ComputeRSS14CompositeSeparator(const std::vector<int>& elements, bool rightFinderIsThree);
std::vector<int> ComputeRSS14StackedCompositeSeparator(const std::vector<int>& elements);

// The rows of an element list as text, '1' dark, '0' light: the first row
// begins light, a further row (negative first width) begins dark when
// laterRowsStartDark, else light. startDark: every row begins dark (the
// composite component's rows).
std::vector<std::string> ElementRowsAsModules(const std::vector<int>& elements, bool laterRowsStartDark,
                                              bool startDark = false);
// The same with the colour of each element by its place in the whole list:
// dark at an odd place, so a row after an odd count of elements begins dark.
std::vector<std::string> ElementRowsByPlace(const std::vector<int>& elements);

// The whole symbol as module rows, top down, leftmost module of the widest
// row at column 0: the composite component (when given), its separator, the
// linear rows and their separators. Empty when the data do not make a symbol.
std::vector<std::string> RSS14ModuleRows(int variant, std::string_view gtin13, const CompositeComponent* cc);

// ---- geometry

// What the builder reads, lengths in mm at 100 %.
struct DataBarOmniOptions {
  int variant = 0;
  double moduleWidth = 0.33;
  double barHeight = 11.22;          // standard and stacked omnidirectional rows
  double truncatedBarHeight = 4.29;
  double stackedRowHeight = 1.65;    // upper row of the stacked form; the lower is 1.4 times
  double compositeRowHeight = 0.66;
  double separatorHeight = 0.33;
  double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
  int16_t sizeDisplayMode = 0;       // 1: bars only (the width leaves out the margins)
  double barWidthCorrection = 0;     // 1/1000 mm, unscaled
  double scaleFactor = 1;
  bool showText = false;
  bool showCompositeText = false;
  int16_t fontIndex = -1;
  double fontSize = 8;               // points
  int16_t textAlignment = 0;         // 0 standard (centred), 1 and 4 left, 2 centred, 3 right
  double textVerticalPosition = 0;
  double compositeAdvance = 1.2;     // the second line's distance in font sizes
  double tracking = 0;
  double horizontalScale = 100;
  int segmentsPerRow = 4;            // DataBar Expanded Stacked: symbol characters a row
};

// What the data check gave: the 13 digits, the texts.
struct DataBarOmniTexts {
  std::string_view gtin13;
  std::string_view displayText;
  std::string_view secondaryText;  // the composite's text line
};

// Width in mm at 100 % (GetRSS14SymbolWidth).
double GetRSS14SymbolWidth(const DataBarOmniOptions& options);
// The paths the geometry needs: the background, the component's bars, the
// separators' and the linear symbol's dark runs.
int RSS14PathCount(const DataBarOmniOptions& options, std::string_view gtin13, const CompositeComponent* cc);
// Fills geometry (paths allocated by the caller, RSS14PathCount of them at
// least; texts when showText is wanted): the component, its separator, the
// linear rows and their separators, the background and the texts, then
// scales and places it. The bar-width correction lengthens each bar along
// itself before the placement, so a turned symbol keeps straight bars. 0,
// touching nothing when geometry.cancelled is set; kResultBadData for a
// variant that builds nothing, a composite variant without a built
// component, or too few paths.
ResultCode BuildRSS14Symbol(const DataBarOmniOptions& options, const DataBarOmniTexts& texts,
                            const CompositeComponent* cc, BarcodeGeometry& geometry, const RealMatrix& placement);
