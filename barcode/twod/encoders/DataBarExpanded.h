// GS1 DataBar Expanded and Expanded Stacked (ISO/IEC 24724), alone or under
// a composite component: the data check of the element string, the
// encodation methods and the bit string with its padding and
// variable-length field, the symbol characters with the check character,
// finder patterns and row breaks, the separators of the stacked rows and of
// the component, the symbol's width and its geometry. Pure functions; the
// builder works over the options of the omnidirectional builder.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/twod/encoders/DataBar.h"

// The variants of the kind's list: 0 one row, 1 stacked; 3 and 4 the same
// with CC-A, 6 and 7 with CC-B; 2 and 5 are separator lines.
// 0 none, 1 CC-A, 2 CC-B; -1 for a line that builds nothing.
int DataBarExpandedComposite(int variant);
bool DataBarExpandedStacked(int variant);

// Symbol characters: 4 (three data characters and the check character) to 22.
constexpr int kRSSExpMaxSymbolChars = 22;
constexpr int kRSSExpMaxDataChars = 21;

// ---- tables (ISO/IEC 24724, DataBar Expanded)

struct DataBarExpandedGroup {
  int16_t smallestValue;
  int16_t oddModules, evenModules;
  int16_t widestOdd, widestEven;
  int16_t oddCount, evenCount;  // Todd, Teven
};
extern const DataBarExpandedGroup RSSExpGroupTable[5];
// Finder patterns A1 (1) .. F2 (12): odd numbers in their normal form, even
// numbers reversed; five element widths each, 15 modules.
extern const int8_t RSSExpFinderTable[12][5];
// The finder numbers of the pairs, by pair count 2..11 (index pairs - 2);
// 0 ends a row.
extern const int8_t RSSExpFinderSequenceTable[10][11];

// ---- data check and bit string

// The encodation method the bit string took, for the tests.
enum RSSExpMethod : int16_t {
  kRSSExpMethodNone = 0,
  kRSSExpMethod1,        // "1": AI 01 and the general-purpose rest
  kRSSExpMethod00,       // "00": no AI 01 first
  kRSSExpMethod0100,     // AI 01 (indicator 9) and 3103
  kRSSExpMethod0101,     // AI 01 (indicator 9) and 3202 / 3203
  kRSSExpMethod01100,    // AI 01 (indicator 9) and 392x
  kRSSExpMethod01101,    // AI 01 (indicator 9) and 393x
  kRSSExpMethod0111,     // AI 01 (indicator 9), 310x / 320x and a date
};

struct RSSExpandedEncoding {
  bool valid = false;
  std::string data;        // what the record keeps: the data as typed, the check digit of AI 01 corrected
  std::string text;        // the data as shown under the symbol ("<FNC 1>" left out)
  std::string symbolData;  // with AI 01 first: the 13 GTIN digits, then the rest of the element string
  std::string checkText = " ";
  bool gtinFirst = false;
  RSSExpMethod method = kRSSExpMethodNone;
  std::string bits;        // the padded bit string: a multiple of 12
  int symbolChars = 0;     // data characters and the check character
};
// The data as typed: AIs in brackets (or any other delimiter pair) or element
// strings joined by "<FNC 1>"; excluded characters stay in the text only.
// segmentsPerRow: symbol characters a row of Expanded Stacked (0 for one
// row), whose last row never holds a single one; linkage: a composite
// component follows.
RSSExpandedEncoding EncodeRSSExpanded(std::string_view data, int segmentsPerRow, bool linkage,
                                      std::string_view excluded);
// The bit string of symbolData: the method, its fields, the padding and the
// variable-length field; empty when it cannot be encoded (more than 21 data
// characters). method (may be null) receives the method taken.
std::string EncodeRSSExpandedBits(std::string_view symbolData, bool gtinFirst, int segmentsPerRow, bool linkage,
                                  RSSExpMethod* method = nullptr);
// Pads bits to whole data characters, at least minDataChars, and stacked
// (segmentsPerRow 2 or more) one more where the last row would hold a single
// symbol character; sets the variable-length field. False (bits unchanged)
// beyond 21 data characters.
bool PadRSSExpandedBits(std::string& bits, bool numericEnd, int minDataChars, int segmentsPerRow);

// ---- elements

// The element list of a padded bit string: light first, left guard, check
// character, the pairs with their finders, right guard; when stacked, each
// further row begins at a negative width (segmentsPerRow characters a row).
// Empty for a bit string that is not 3..21 whole data characters.
std::vector<int> ComputeRSSExpandedElements(std::string_view bits, bool stacked, int segmentsPerRow,
                                            int* checkValue = nullptr);
// Modules of a row of c symbol characters.
int RSSExpandedRowModules(int symbolChars);

// ---- layout

// What the builder draws, in modules: every row of the symbol top down.
struct RSSExpandedRow {
  enum Kind : int16_t { kComponent, kCompositeSeparator, kBars, kSeparator };
  Kind kind;
  int column;           // the first module's column from the left margin
  std::string modules;  // '1' dark, '0' light, as drawn left to right
};
struct RSSExpandedLayout {
  std::vector<RSSExpandedRow> rows;
  int symbolChars = 0;
  int barRows = 0;
  int rowModules = 0;   // the widest bar row
  int widthModules = 0; // the widest row of all, the component's included
};
// The whole symbol of a variant; empty rows when the bits or the component
// do not make one. segmentsPerRow matters for the stacked variants only.
RSSExpandedLayout LayOutRSSExpanded(int variant, std::string_view bits, int segmentsPerRow,
                                    const CompositeComponent* cc);
// The rows as text, each put at its column and filled light to the widest.
std::vector<std::string> RSSExpandedModuleRows(const RSSExpandedLayout& layout);

// The separator row under or over each bar row, in the row's element order
// (before a right-to-left row is mirrored); specialLastRow: the last row is
// drawn one module further right, left to right.
std::vector<std::string> ComputeRSSExpandedRowSeparators(const std::vector<std::string>& barRows,
                                                         int segmentsPerRow, bool specialLastRow);
// The separator under the component over the first bar row (element order),
// the finders of the first row's pairs given by their numbers.
std::string ComputeRSSExpandedCompositeSeparator(const std::string& firstRow, const std::vector<int>& finders);

// ---- geometry (the omnidirectional options; segmentsPerRow for stacking)

// Width in mm at 100 %: the widest row and, unless sizeDisplayMode is 1, the
// margins.
double GetRSSExpandedSymbolWidth(const DataBarOmniOptions& options, int symbolChars);
int RSSExpandedPathCount(const DataBarOmniOptions& options, std::string_view bits, const CompositeComponent* cc);
// Fills geometry as BuildRSS14Symbol does, from the padded bit string.
ResultCode BuildRSSExpandedSymbol(const DataBarOmniOptions& options, std::string_view bits,
                                  const DataBarOmniTexts& texts, const CompositeComponent* cc,
                                  BarcodeGeometry& geometry, const RealMatrix& placement);
