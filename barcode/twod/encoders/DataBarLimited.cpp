// DataBar Limited: data check, elements, separator, rows and geometry.
#include "barcode/twod/encoders/DataBarLimited.h"

#include <algorithm>
#include <array>

#include "barcode/twod/encoders/GS1BitFields.h"
#include "core/SymbolGeometry.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Combination counts are those of the groups' module and width limits; the
// groups' smallest values follow from them (checked by the tests).
constexpr int32_t kLastValue = 2013570;
// 2015133531096 = 1000776 x 2013571: the linkage flag of a composite.
constexpr uint32_t kLinkageHead = 20151, kLinkageTail = 33531096;

// Splits a value into 14 widths. Its offset v within the group gives the odd combination v /
// evenCount and the even combination v % evenCount. For example, with an evenCount of 20, v = 45
// takes odd combination 2 and even combination 5.
void CharacterWidths(int value, int widths[14]) {
  const int g = GetRSSLimitedGroup(value);
  const DataBarLimitedGroup& group = DataBarLimitedGroups[g];
  const int v = value - group.smallestValue;
  // The sides of a few thousand combinations or fewer worked out once (both
  // sides of the three middle groups, most of the values); the larger sides,
  // up to 17094 combinations, are searched.
  constexpr int kTabled = 4096;
  // Built on the first call and kept. A side with more than kTabled combinations is given a count
  // of 0, which leaves it to be searched as the comment above says.
  static const std::vector<std::array<RSSWidthTable, 2>> tables = [] {
    std::vector<std::array<RSSWidthTable, 2>> t;
    for (const DataBarLimitedGroup& e : DataBarLimitedGroups)
      t.push_back({RSSWidthTable(e.oddCount <= kTabled ? e.oddCount : 0, e.oddModules, e.widestOdd, 1, 7),
                   RSSWidthTable(e.evenCount <= kTabled ? e.evenCount : 0, e.evenModules, e.widestEven, 0, 7)});
    return t;
  }();
  // A stride of 2 interleaves the sides: odd widths fill slots 0, 2 … 12 and even widths fill 1, 3
  // … 13.
  tables[static_cast<size_t>(g)][0].Widths(v / group.evenCount, widths, 2);
  tables[static_cast<size_t>(g)][1].Widths(v % group.evenCount, widths + 1, 2);
}

// The check value is split into odd value / 21 and even value % 21, each as 6 widths over 8
// modules with none wider than 3; for example, 50 gives 2 and 8. The last two slots are 1.
void CheckWidths(int value, int widths[14]) {
  int odd[6], even[6];
  ComputeRSSWidths(odd, value / 21, 8, 6, 3, 1);
  ComputeRSSWidths(even, value % 21, 8, 6, 3, 1);
  for (int i = 0; i < 6; ++i) {
    widths[2 * i] = odd[i];
    widths[2 * i + 1] = even[i];
  }
  widths[12] = widths[13] = 1;
}

// The check character of each checksum, worked out once: 89 of them.
struct CheckCharacters {
  // One row of 14 widths for each checksum 0..88.
  int widths[89][14];
};
// Filled on first use from DataBarLimitedCheckValues, so every later call is a lookup.
const CheckCharacters& CheckCharacterTable() {
  static const CheckCharacters table = [] {
    CheckCharacters t{};
    for (int m = 0; m < 89; ++m) CheckWidths(DataBarLimitedCheckValues[m], t.widths[m]);
    return t;
  }();
  return table;
}

int16_t JustificationOf(int16_t alignment) {
  switch (alignment == 0 ? 2 : alignment) {
    case 1:
    case 4: return kJustifyLeft;
    case 3: return kJustifyRight;
    default: return kJustifyCentre;
  }
}

// Dark runs of a run list that begins light.
int DarkRuns(const std::vector<int>& runs) { return static_cast<int>(runs.size() / 2); }

}  // namespace

// Variant 0 is plain, 2 has CC-A and 4 has CC-B. Every other variant, the odd ones included, gives
// -1.
int DataBarLimitedComposite(int variant) {
  switch (variant) {
    case 0: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return -1;
  }
}

// A value outside 0..kLastValue has no group. Otherwise the loop scans down from group 6 to the
// first group whose smallestValue is not above the value, and it stops at group 0 in any case.
int GetRSSLimitedGroup(int value) {
  if (value < 0 || value > kLastValue) return -1;
  int g = 6;
  while (g > 0 && value < DataBarLimitedGroups[g].smallestValue) --g;
  return g;
}

// Reuses the DataBar Omnidirectional data check. A valid result whose symbolData starts with
// neither 0 nor 1 is replaced by an invalid one whose checkText is "?".
EncodedSymbol EncodeRSSLimited(std::string_view data) {
  EncodedSymbol s = EncodeRSS14(data);
  if (s.valid && s.symbolData[0] != '0' && s.symbolData[0] != '1') {
    EncodedSymbol refused;
    refused.checkText = "?";
    return refused;
  }
  return s;
}

// The 13 digits, read as one number, are split into a left and a right character value by dividing
// by 2013571 (kLastValue + 1). For example, "0000000012345" gives left 0 and right 12345. Input
// that is not exactly 13 digits gives an empty list.
std::vector<int> ComputeRSSLimitedElements(std::string_view gtin13, bool linkage, int* checksum) {
  std::vector<int> out;
  if (gtin13.size() != 13) return out;
  for (char c : gtin13)
    if (!IsDigit(c)) return out;
  // Two base-10^8 limbs hold the number: the first five digits and the last eight.
  uint32_t limbs[2] = {0, 0};
  for (size_t i = 0; i < 5; ++i) limbs[0] = limbs[0] * 10 + static_cast<uint32_t>(gtin13[i] - '0');
  for (size_t i = 5; i < 13; ++i) limbs[1] = limbs[1] * 10 + static_cast<uint32_t>(gtin13[i] - '0');
  // Linkage adds 2015133531096, split at the eighth digit. A second limb that reaches 10^8 carries
  // one into the first: 99999999 + 33531096 = 133531095 keeps 33531095 and adds 1.
  if (linkage) {
    limbs[0] += kLinkageHead;
    limbs[1] += kLinkageTail;
    if (limbs[1] >= 100000000u) {
      limbs[1] -= 100000000u;
      ++limbs[0];
    }
  }
  // The returned value is used as the right character, and the limbs, joined again below, as the
  // left one.
  const uint32_t right = DivideDecimalLimbs(limbs, 2013571);
  const uint64_t left = static_cast<uint64_t>(limbs[0]) * 100000000u + limbs[1];
  // A left value beyond kLastValue has no group, so the list stays empty.
  if (left > static_cast<uint64_t>(kLastValue)) return out;
  int widths[2][14];
  CharacterWidths(static_cast<int>(left), widths[0]);
  CharacterWidths(static_cast<int>(right), widths[1]);
  // The weights 3^i mod 89 from a table: worked out in the loop, each waited
  // for the one before.
  struct Weights {
    int w[28];
  };
  // Evaluated at compile time: 1, 3, 9, 27, 81, 65 (243 mod 89) and so on, the left character's 14
  // weights first.
  static constexpr Weights kWeights = [] {
    Weights t{};
    int weight = 1;
    for (int& w : t.w) {
      w = weight;
      weight = weight * 3 % 89;
    }
    return t;
  }();
  // The checksum 0..88 is the weighted sum of all 28 widths mod 89, and it indexes the
  // check-character table.
  int sum = 0;
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 14; ++i) sum += widths[k][i] * kWeights.w[14 * k + i];
  const int m = sum % 89;
  if (checksum != nullptr) *checksum = m;
  const int* check = CheckCharacterTable().widths[m];
  // Put together in place, then handed over in one allocation.
  int list[47] = {1, 1};
  std::copy(widths[0], widths[0] + 14, list + 2);
  std::copy(check, check + 14, list + 16);
  std::copy(widths[1], widths[1] + 14, list + 30);
  list[44] = 1;
  list[45] = 1;
  list[46] = 5;
  out.assign(list, list + 47);
  return out;
}

// The runs begin light, like the elements. Only the first 46 entries are measured, so the final
// light 5 is not covered. Fewer than 46 elements give no runs.
std::vector<int> ComputeRSSLimitedCompositeSeparator(const std::vector<int>& elements) {
  std::vector<int> runs;
  if (elements.size() < 46) return runs;
  // Light over the first and the last four modules, else the opposite of
  // below: worked element by element, each the opposite colour over its part
  // of the middle, neighbours of one colour joined into one run.
  int total = 0;
  for (size_t i = 0; i < 46; ++i) total += elements[i] > 0 ? elements[i] : 0;
  const int middleFrom = 4, middleTo = total - 4;
  runs.reserve(48);
  bool dark = false;
  // The first run starts as the light lead-in of up to four modules.
  int run = total < 4 ? total : 4;
  int at = 0;
  for (size_t i = 0; i < 46; ++i) {
    const int from = at;
    at += elements[i] > 0 ? elements[i] : 0;
    // The part of this element inside the middle; an element wholly within the first or last four
    // modules adds nothing.
    const int length = std::min(at, middleTo) - std::max(from, middleFrom);
    if (length <= 0) continue;
    // Even indices are light elements, so the separator is dark over them.
    const bool colour = i % 2 == 0;  // opposite a light element
    // A change of colour closes the run so far; neighbours of one colour only lengthen it.
    if (colour != dark) {
      runs.push_back(run);
      dark = colour;
      run = 0;
    }
    run += length;
  }
  // The light tail of up to four modules closes a dark run first, or else joins a light one.
  const int trailing = total - std::max(middleTo, middleFrom);
  if (trailing > 0) {
    if (dark) {
      runs.push_back(run);
      run = 0;
    }
    run += trailing;
  }
  runs.push_back(run);
  return runs;
}

// The component rows come first, each after one light module, then the separator, then the linear
// row. With CC-B the last two are shifted 10 modules right. Every row is filled light to the
// widest. The result is empty for an unknown variant, a missing or failed component, or digits
// that make no elements.
std::vector<std::string> RSSLimitedModuleRows(int variant, std::string_view gtin13, const CompositeComponent* cc) {
  const int composite = DataBarLimitedComposite(variant);
  if (composite < 0 || (composite > 0 && (cc == nullptr || cc->result != 0))) return {};
  const std::vector<int> e = ComputeRSSLimitedElements(gtin13, composite > 0);
  if (e.empty()) return {};
  const std::string indent(composite == 2 ? 10 : 0, '0');
  std::vector<std::string> rows;
  if (composite > 0) {
    // The component one module in from the left margin.
    for (std::string row : ElementRowsAsModules(cc->elements, true, true)) rows.push_back("0" + row);
    rows.push_back(indent + ElementRowsAsModules(ComputeRSSLimitedCompositeSeparator(e), false).front());
  }
  rows.push_back(indent + ElementRowsAsModules(e, false).front());
  size_t width = 0;
  for (const std::string& r : rows) width = std::max(width, r.size());
  for (std::string& r : rows) r.resize(width, '0');
  return rows;
}

// The linear row takes 79 modules, or 89 with CC-B to include its 10-module indent. A variant that
// builds nothing gives the margins alone.
double GetRSSLimitedSymbolWidth(const DataBarOmniOptions& o) {
  const double margins = o.sizeDisplayMode == 1 ? 0 : o.leftMargin + o.rightMargin;
  const int composite = DataBarLimitedComposite(o.variant);
  const int modules = composite < 0 ? 0 : composite == 2 ? 89 : 79;
  return margins + o.moduleWidth * modules;
}

namespace {

// The paths of the elements e and, under a component, the component's bars
// and the separator runs.
int PathCountOf(const std::vector<int>& e, const CompositeComponent* cc, const std::vector<int>& separator) {
  // One path for the background, plus one for each dark run of the elements, and under a component
  // its bars and the separator's dark runs.
  int count = 1 + DarkRuns(e);
  if (cc != nullptr) count += CompositeBarCount(cc->elements) + DarkRuns(separator);
  return count;
}

}  // namespace

int RSSLimitedPathCount(const DataBarOmniOptions& o, std::string_view gtin13, const CompositeComponent* cc) {
  const int composite = DataBarLimitedComposite(o.variant);
  if (composite < 0) return 0;
  const std::vector<int> e = ComputeRSSLimitedElements(gtin13, composite > 0);
  if (e.empty()) return 0;
  const bool withComponent = composite > 0 && cc != nullptr;
  return PathCountOf(e, withComponent ? cc : nullptr,
                     withComponent ? ComputeRSSLimitedCompositeSeparator(e) : std::vector<int>());
}

ResultCode BuildRSSLimitedSymbol(const DataBarOmniOptions& o, const DataBarOmniTexts& texts,
                                 const CompositeComponent* cc, BarcodeGeometry& g, const RealMatrix& placement) {
  // A cancelled geometry is reset and reported as success, and nothing is drawn.
  if (g.cancelled) {
    g.cancelled = 0;
    return 0;
  }
  const int composite = DataBarLimitedComposite(o.variant);
  if (composite < 0) return kResultBadData;
  if (composite > 0 && (cc == nullptr || cc->result != 0)) return cc != nullptr ? cc->result : kResultBadData;
  const std::vector<int> e = ComputeRSSLimitedElements(texts.gtin13, composite > 0);
  if (e.empty()) return kResultBadData;
  const std::vector<int> runs = composite > 0 ? ComputeRSSLimitedCompositeSeparator(e) : std::vector<int>();
  // The count must match RSSLimitedPathCount's, or the build is refused before anything is
  // written.
  if (g.paths == nullptr || g.pathCount < PathCountOf(e, composite > 0 ? cc : nullptr, runs)) return kResultBadData;

  const double module = Pt(o.moduleWidth), left = Pt(o.leftMargin), top = Pt(o.topMargin);
  const double barHeight = Pt(o.barHeight), separator = Pt(o.separatorHeight);
  // With CC-B the separator and the linear row both start 10 modules right of the margin.
  const double linearX = left + (composite == 2 ? 10 * module : 0);
  // The bars go straight to their place; the background and texts are placed last.
  const Placing placing{o.scaleFactor, placement, o.barWidthCorrection, o.tracking, o.horizontalScale};
  const BarWriter bars = EndCorrectedBars(placing);
  int index = 1;
  double y = -top;
  double compositeRight = 0;
  if (composite > 0) {
    // The component starts one module in from the left margin. origin[0] is read back afterwards
    // as the component's right edge.
    double origin[2] = {left + module, -top};
    WriteCompositeBars(cc->elements, origin, g.paths, g.pathCount, &index, module, Pt(o.compositeRowHeight), bars);
    compositeRight = origin[0];
    // The separator sits directly below the component's cc->rows rows.
    y = -top - cc->rows * Pt(o.compositeRowHeight);
    bars.Row(runs.data(), static_cast<int>(runs.size()), false, linearX, module, y, y - separator, g.paths, &index);
    y -= separator;
  }
  // Row returns the x where the linear row ends, which serves as its right edge below.
  const double linearEnd =
      bars.Row(e.data(), static_cast<int>(e.size()), false, linearX, module, y, y - barHeight, g.paths, &index);
  // y is now the top of the linear row, so -y - top is the height above it, and barHeight is added
  // to that.
  const double height = -y + barHeight - top;
  // The background reaches whichever ends further right, the component or the linear row.
  const double contentRight = compositeRight > linearEnd ? compositeRight : linearEnd;
  const bool haveTexts = g.texts != nullptr && g.textCount > 0;
  const bool textGroup = haveTexts && (o.showText || (o.showCompositeText && composite > 0));
  WriteBackground(g.paths[0], contentRight + Pt(o.rightMargin), top + height + Pt(o.bottomMargin), 0,
                  textGroup ? kGroupOpenSub : kGroupBarcode);
  g.pathCount = index;

  int textCount = 0;
  if (o.showText && haveTexts) {
    const int16_t justification = JustificationOf(o.textAlignment);
    // Texts are aligned to the span from the left margin to the linear row's end. With CC-B that
    // span includes the 10-module indent.
    const double textX = justification == kJustifyLeft    ? left
                         : justification == kJustifyRight ? linearEnd
                                                          : left + (linearEnd - left) / 2;
    const double textY = -top - height - Pt(o.textVerticalPosition);
    WriteTextItem(g.texts[0], texts.displayText, textX, textY, o.fontSize, justification, kGroupBarcode);
    g.texts[0].fontIndex = o.fontIndex;
    textCount = 1;
    // The second line goes fontSize × compositeAdvance below the first, and only when the geometry
    // holds two text items.
    if (composite > 0 && o.showCompositeText && g.textCount > 1) {
      WriteTextItem(g.texts[1], texts.secondaryText, textX, textY - o.fontSize * o.compositeAdvance, o.fontSize,
                    justification, kGroupBarcode);
      g.texts[1].fontIndex = o.fontIndex;
      textCount = 2;
    }
  }
  g.textCount = textCount;
  ScaleAndPlace(g, 1, textCount, placing);
  return 0;
}
