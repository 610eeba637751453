// DataBar Expanded: data check, bit string, elements, separators and layout.
#include "barcode/twod/encoders/DataBarExpanded.h"

#include <algorithm>
#include <array>

#include "barcode/twod/encoders/GS1BitFields.h"
#include "core/CharHelpers.h"
#include "core/GS1ElementStrings.h"

namespace {

constexpr std::string_view kFnc1Token = "<FNC 1>";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// 3^k mod 211 repeats every 210 steps (Fermat), so one period serves.
constexpr std::array<int, 210> MakeWeights() {
  std::array<int, 210> w{};
  int v = 1;
  for (int& x : w) {
    x = v;
    v = v * 3 % 211;
  }
  return w;
}
constexpr std::array<int, 210> kWeights = MakeWeights();

// 3^k mod 211, k of 0 or less weighing 1.
int Weight(int k) { return k <= 0 ? 1 : kWeights[static_cast<size_t>(k % 210)]; }

int GroupOf(int value) {
  int g = 4;
  while (g > 0 && value < RSSExpGroupTable[g].smallestValue) --g;
  return g;
}

// Own order: odd 1, even 1, odd 2, ...
void CharacterWidths(int value, int widths[8]) {
  const int g = GroupOf(value);
  const DataBarExpandedGroup& group = RSSExpGroupTable[g];
  const int v = value - group.smallestValue;
  // Each group's widths worked out once (see RSSWidthTable).
  static const std::vector<std::array<RSSWidthTable, 2>> tables = [] {
    std::vector<std::array<RSSWidthTable, 2>> t;
    for (const DataBarExpandedGroup& e : RSSExpGroupTable)
      t.push_back({RSSWidthTable(e.oddCount, e.oddModules, e.widestOdd, 0),
                   RSSWidthTable(e.evenCount, e.evenModules, e.widestEven, 1)});
    return t;
  }();
  tables[static_cast<size_t>(g)][0].Widths(v / group.evenCount, widths, 2);
  tables[static_cast<size_t>(g)][1].Widths(v % group.evenCount, widths + 1, 2);
}

const int8_t* FinderSequence(int symbolChars) { return RSSExpFinderSequenceTable[(symbolChars + 1) / 2 - 2]; }

// Where the element string's character at index elementIndex stands in the
// typed data and in the text made from it (the text leaves "<FNC 1>" out);
// false when the data has no such character outside the delimiters.
bool PositionOfElement(std::string_view typed, std::string_view delimiters, size_t elementIndex, size_t* typedAt,
                       size_t* textAt) {
  size_t element = 0, text = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed.compare(i, kFnc1Token.size(), kFnc1Token) == 0) {
      ++element;
      i += kFnc1Token.size() - 1;
      continue;
    }
    const bool delimiter = typed[i] != 0 && delimiters.find(typed[i]) != std::string_view::npos;
    if (!delimiter) {
      if (element == elementIndex) {
        *typedAt = i;
        *textAt = text;
        return true;
      }
      ++element;
    }
    ++text;
  }
  return false;
}

struct MethodChoice {
  RSSExpMethod method = kRSSExpMethodNone;
  std::string bits;
  bool numericEnd = false;
  int minDataChars = 0;
};

// The methods of AI 01 with indicator digit 9 and one weight or price after it.
bool ChooseCompressedMethod(std::string_view symbolData, int capacity, MethodChoice& c) {
  const std::string_view r = symbolData.substr(13);
  std::string gtin;
  if (!EncodeGTIN40Bits(symbolData.substr(1), gtin)) return false;
  std::string field;
  if (EncodeWeight3103(r, field)) {
    c = MethodChoice{kRSSExpMethod0100, "0100" + gtin + field, false, 0};
    return true;
  }
  field.clear();
  if (EncodeWeight3202(r, field)) {
    c = MethodChoice{kRSSExpMethod0101, "0101" + gtin + field, false, 0};
    return true;
  }
  field.clear();
  if (EncodePrice392x(r, 48, field, capacity)) {
    c = MethodChoice{kRSSExpMethod01100, "0110022" + gtin + field, true, 5};
    return true;
  }
  field.clear();
  if (EncodePrice393x(r, 48, field, capacity)) {
    c = MethodChoice{kRSSExpMethod01101, "0110122" + gtin + field, true, 6};
    return true;
  }
  static const char* const kPatterns[8] = {"310X11", "320X11", "310X13", "320X13",
                                           "310X15", "320X15", "310X17", "320X17"};
  for (uint32_t i = 0; i < 8; ++i) {
    field.clear();
    if (!EncodeWeightWithDate(kPatterns[i], r, field)) continue;
    std::string method = "0111";
    AppendBits(method, i, 3);
    c = MethodChoice{kRSSExpMethod0111, method + gtin + field, false, 0};
    return true;
  }
  return false;
}

// The method of symbolData and its bits after the linkage bit. capacity: the
// symbol's bits when known (0: not yet), for a final single digit.
bool ChooseMethod(std::string_view symbolData, bool gtinFirst, int capacity, MethodChoice& c) {
  if (gtinFirst && symbolData.size() >= 14 && symbolData[0] == '9' &&
      ChooseCompressedMethod(symbolData, capacity, c))
    return true;
  int16_t mode = kCompactNumeric, final = kCompactNumeric;
  if (gtinFirst) {
    if (symbolData.size() < 13) return false;
    c = MethodChoice{kRSSExpMethod1, "122", true, 4};
    if (!EncodeGTIN44Bits(symbolData, c.bits)) return false;
    const std::string_view rest = symbolData.substr(13);
    if (rest.empty()) return true;
    // 48 bits stand before the rest: the linkage bit outside c.bits, 47 in it.
    if (!EncodeGeneralPurpose(rest, 1, &c.bits, capacity, &mode, &final)) return false;
  } else {
    if (symbolData.empty()) return false;
    c = MethodChoice{kRSSExpMethod00, "0022", true, 3};
    // 5 bits stand before: the linkage bit and the four of c.bits.
    if (!EncodeGeneralPurpose(symbolData, 1, &c.bits, capacity, &mode, &final)) return false;
  }
  c.numericEnd = final == kCompactNumeric;
  return true;
}

// Whole data characters for bitCount bits, at least minDataChars; stacked
// (segmentsPerRow of 2 or more), one more where the last row would hold a
// single symbol character.
int DataCharsFor(int bitCount, int minDataChars, int segmentsPerRow) {
  int d = std::max((bitCount + 11) / 12, minDataChars);
  const int symbolChars = d + 1;
  if (segmentsPerRow >= 2 && symbolChars > segmentsPerRow && symbolChars % segmentsPerRow == 1) ++d;
  return d;
}

// The rows of an element list as modules. Light and dark alternate through
// the whole list, so a row after an odd number of pairs begins dark.
std::vector<std::string> BarRows(const std::vector<int>& elements) {
  return elements.empty() ? std::vector<std::string>(1) : ElementRowsByPlace(elements);
}

}  // namespace

int DataBarExpandedComposite(int variant) {
  switch (variant) {
    case 0:
    case 1: return 0;
    case 3:
    case 4: return 1;
    case 6:
    case 7: return 2;
    default: return -1;
  }
}

bool DataBarExpandedStacked(int variant) { return variant == 1 || variant == 4 || variant == 7; }

int RSSExpandedRowModules(int symbolChars) { return (symbolChars + 1) / 2 * 15 + symbolChars * 17 + 4; }

// ---- data check and bit string

RSSExpandedEncoding EncodeRSSExpanded(std::string_view data, int segmentsPerRow, bool linkage,
                                      std::string_view excluded) {
  RSSExpandedEncoding r;
  if (data.empty() || data.size() > 255) return r;
  // The first byte that is neither letter nor digit opens the AIs; its
  // partner closes them.
  std::string delimiters(excluded);
  char bracket = 0;
  for (char c : data) {
    char pair[3] = {};
    if (AppendAiDelimiterPair(c, pair, sizeof pair) != 0) {
      bracket = c;
      delimiters += pair;
      break;
    }
  }
  std::string typed(data);
  if (bracket != 0) typed = CorrectGTINCheckDigit(typed, bracket, excluded);
  if (typed.size() > 255) return r;
  const CompositeData checked = CheckCompositeData(typed, excluded);
  if (!checked.valid) return r;
  r.text = checked.text;
  std::string kept = typed;
  const std::string& e = checked.elementString;
  if (e.size() >= 15 && e.compare(0, 2, "01") == 0 && AllDigits(std::string_view(e).substr(2, 13))) {
    // A GTIN first: its check digit is computed, whatever was typed.
    if (e.size() < 16 || !IsDigit(e[15])) return RSSExpandedEncoding{};
    size_t typedAt = 0, textAt = 0;
    if (!PositionOfElement(typed, delimiters, 15, &typedAt, &textAt)) return RSSExpandedEncoding{};
    const char check = GS1CheckDigit(std::string_view(e).substr(2, 13));
    kept[typedAt] = check;
    r.text[textAt] = check;
    r.symbolData = e.substr(2, 13) + e.substr(16);
    r.gtinFirst = true;
    r.checkText = std::string(1, check);
  } else {
    r.symbolData = e;
  }
  r.bits = EncodeRSSExpandedBits(r.symbolData, r.gtinFirst, segmentsPerRow, linkage, &r.method);
  if (r.bits.empty()) {
    RSSExpandedEncoding refused;
    return refused;
  }
  r.symbolChars = static_cast<int>(r.bits.size() / 12) + 1;
  // The record keeps the data as typed: without its "<FNC 1>" the next check
  // would find no element strings.
  r.data.swap(kept);
  r.valid = true;
  return r;
}

std::string EncodeRSSExpandedBits(std::string_view symbolData, bool gtinFirst, int segmentsPerRow, bool linkage,
                                  RSSExpMethod* method) {
  if (method != nullptr) *method = kRSSExpMethodNone;
  MethodChoice c;
  if (!ChooseMethod(symbolData, gtinFirst, 0, c)) return {};
  // A final single digit in 4 bits must end the symbol. The extra character
  // of a stacked last row comes after it, so the digit is encoded again for
  // the symbol's real size (and takes its 7-bit form).
  const int length = 1 + static_cast<int>(c.bits.size());
  const int d = DataCharsFor(length, c.minDataChars, segmentsPerRow);
  if (d != DataCharsFor(length, c.minDataChars, 0) && !ChooseMethod(symbolData, gtinFirst, 12 * d, c)) return {};
  std::string bits = linkage ? "1" : "0";
  bits += c.bits;
  if (!PadRSSExpandedBits(bits, c.numericEnd, c.minDataChars, segmentsPerRow)) return {};
  if (static_cast<int>(bits.size() / 12) + 1 > kRSSExpMaxSymbolChars) return {};
  if (method != nullptr) *method = c.method;
  return bits;
}

bool PadRSSExpandedBits(std::string& bits, bool numericEnd, int minDataChars, int segmentsPerRow) {
  const int d = DataCharsFor(static_cast<int>(bits.size()), minDataChars, segmentsPerRow);
  if (d > kRSSExpMaxDataChars) return false;
  const size_t length = static_cast<size_t>(d) * 12;
  if (bits.size() < length) {
    std::string pad = numericEnd ? "0000" : "";
    while (bits.size() + pad.size() < length) pad += "00100";
    bits += pad;
    bits.resize(length);
  }
  const size_t field = bits.find('2');
  if (field != std::string::npos && field < 12) {
    const int symbolChars = d + 1;
    bits[field] = symbolChars % 2 == 1 ? '1' : '0';
    if (field + 1 < bits.size()) bits[field + 1] = symbolChars > 14 ? '1' : '0';
  }
  return true;
}

// ---- elements

std::vector<int> ComputeRSSExpandedElements(std::string_view bits, bool stacked, int segmentsPerRow,
                                            int* checkValue) {
  std::vector<int> out;
  const int b = static_cast<int>(bits.size() / 12);
  if (bits.size() % 12 != 0 || b < 3 || b > kRSSExpMaxDataChars) return out;
  if (stacked && (segmentsPerRow < 2 || segmentsPerRow % 2 != 0)) return out;
  const int n = b + 1;
  const int8_t* finders = FinderSequence(n);
  std::vector<std::array<int, 8>> widths(static_cast<size_t>(n));
  int sum = 0;
  for (int d = 1; d <= b; ++d) {
    int value = 0;
    for (int k = 0; k < 12; ++k) {
      const char bit = bits[static_cast<size_t>((d - 1) * 12 + k)];
      if (bit != '0' && bit != '1') return {};
      value = value * 2 + (bit == '1' ? 1 : 0);
    }
    int* w = widths[static_cast<size_t>(d)].data();
    CharacterWidths(value, w);
    // Weights by the finder of the character's pair and its side.
    const int f = finders[d / 2];
    const int base = d % 2 == 0 ? 16 * f - 24 : 16 * f - 16;
    for (int j = 0; j < 8; ++j) sum += w[j] * Weight(base + j);
  }
  const int check = 211 * (n - 4) + sum % 211;
  if (checkValue != nullptr) *checkValue = check;
  CharacterWidths(check, widths[0].data());

  const auto finder = [&out, finders](int pair) {
    const int8_t* f = RSSExpFinderTable[finders[pair] - 1];
    out.insert(out.end(), f, f + 5);
  };
  out = {1, 1};
  out.insert(out.end(), widths[0].begin(), widths[0].end());
  for (int d = 1; d <= b; ++d) {
    const auto& w = widths[static_cast<size_t>(d)];
    if (d % 2 == 1) {
      finder(d / 2);
      out.insert(out.end(), w.rbegin(), w.rend());
    } else {
      out.insert(out.end(), w.begin(), w.end());
    }
    // A row ends after every segmentsPerRow characters: its right guard,
    // then the next row's left guard, its first element marked.
    if (stacked && (d + 1) % segmentsPerRow == 0 && d < b) out.insert(out.end(), {1, 1, -1, 1});
  }
  if (b % 2 == 0) finder(b / 2);
  out.insert(out.end(), {1, 1});
  return out;
}

// ---- separators

std::vector<std::string> ComputeRSSExpandedRowSeparators(const std::vector<std::string>& barRows, int segmentsPerRow,
                                                         bool specialLastRow) {
  std::vector<std::string> out;
  out.reserve(barRows.size());
  for (size_t r = 0; r < barRows.size(); ++r) {
    const std::string& row = barRows[r];
    const size_t width = row.size();
    std::string sep(width, '0');
    for (size_t i = 0; i < width; ++i) sep[i] = row[i] == '1' ? '0' : '1';
    // Under each finder a window where the separator alternates over light
    // modules: the first 13 modules of a pair at an even place in the row,
    // the last 13 at an odd one.
    const int pairs = segmentsPerRow / 2;
    for (int j = 0; j < pairs; ++j) {
      const size_t start = static_cast<size_t>(19 + 49 * j + (j % 2 == 1 ? 2 : 0));
      if (start + 13 > width) break;
      for (size_t i = start; i < start + 13; ++i) sep[i] = row[i] == '1' ? '0' : (sep[i - 1] == '1' ? '0' : '1');
    }
    const size_t lead = specialLastRow && r + 1 == barRows.size() ? 3 : 4;
    for (size_t i = 0; i < std::min(lead, width); ++i) sep[i] = '0';
    for (size_t i = width >= 4 ? width - 4 : 0; i < width; ++i) sep[i] = '0';
    out.push_back(std::move(sep));
  }
  return out;
}

std::string ComputeRSSExpandedCompositeSeparator(const std::string& firstRow, const std::vector<int>& finders) {
  const size_t width = firstRow.size();
  std::string sep(width, '0');
  for (size_t i = 0; i < width; ++i) sep[i] = firstRow[i] == '1' ? '0' : '1';
  for (size_t k = 0; k < finders.size(); ++k) {
    const size_t start = 19 + 49 * k + (finders[k] % 2 == 0 ? 2 : 0);
    if (start + 13 > width) break;
    for (size_t i = start; i < start + 13; ++i)
      sep[i] = firstRow[i] == '1' ? '0' : (sep[i - 1] == '1' ? '0' : '1');
  }
  for (size_t i = 0; i < std::min<size_t>(4, width); ++i) sep[i] = '0';
  for (size_t i = width >= 4 ? width - 4 : 0; i < width; ++i) sep[i] = '0';
  return sep;
}

// ---- layout

RSSExpandedLayout LayOutRSSExpanded(int variant, std::string_view bits, int segmentsPerRow,
                                    const CompositeComponent* cc) {
  RSSExpandedLayout l;
  const int composite = DataBarExpandedComposite(variant);
  if (composite < 0 || (composite > 0 && (cc == nullptr || cc->result != 0))) return l;
  const int n = static_cast<int>(bits.size() / 12) + 1;
  int s = n;
  if (DataBarExpandedStacked(variant)) {
    if (segmentsPerRow < 2 || segmentsPerRow % 2 != 0) return l;
    if (n > segmentsPerRow) s = segmentsPerRow;
  }
  const bool stacked = s < n;
  const std::vector<int> elements = ComputeRSSExpandedElements(bits, stacked, s);
  if (elements.empty()) return l;
  const std::vector<std::string> rows = BarRows(elements);
  const int rowCount = static_cast<int>(rows.size());
  l.symbolChars = n;
  l.barRows = rowCount;
  l.rowModules = RSSExpandedRowModules(s);
  // An even last row that is not full, under rows of an even number of
  // pairs, goes left to right one module further right.
  const bool special = s % 4 == 0 && rowCount > 1 && rowCount % 2 == 0 && n % s != 0;
  const std::vector<std::string> separators = ComputeRSSExpandedRowSeparators(rows, s, special);
  const auto reversed = [&](int r) { return r % 2 == 1 && (s / 2) % 2 == 0 && !(special && r + 1 == rowCount); };
  const auto column = [&](int r) {
    if (special && r + 1 == rowCount) return 1;
    return reversed(r) ? l.rowModules - static_cast<int>(rows[static_cast<size_t>(r)].size()) : 0;
  };
  const auto drawn = [&](int r, const std::string& m) {
    return reversed(r) ? std::string(m.rbegin(), m.rend()) : m;
  };

  l.rows.reserve(static_cast<size_t>((composite > 0 ? cc->rows + 1 : 0) + 4 * rowCount));
  if (composite > 0) {
    for (std::string& row : ElementRowsAsModules(cc->elements, false, true)) {
      if (!row.empty()) row.pop_back();
      l.rows.push_back({RSSExpandedRow::kComponent, 2, std::move(row)});
    }
    const int pairsInFirstRow = (std::min(s, n) + 1) / 2;
    const int8_t* sequence = FinderSequence(n);
    const std::vector<int> finders(sequence, sequence + pairsInFirstRow);
    l.rows.push_back({RSSExpandedRow::kCompositeSeparator, 0, ComputeRSSExpandedCompositeSeparator(rows[0], finders)});
  }
  std::string middle(static_cast<size_t>(l.rowModules), '0');
  for (int i = 5; i <= l.rowModules - 5; i += 2) middle[static_cast<size_t>(i)] = '1';
  for (int r = 0; r < rowCount; ++r) {
    const auto at = static_cast<size_t>(r);
    if (r > 0) {
      l.rows.push_back({RSSExpandedRow::kSeparator, column(r - 1), drawn(r - 1, separators[at - 1])});
      l.rows.push_back({RSSExpandedRow::kSeparator, 0, middle});
      l.rows.push_back({RSSExpandedRow::kSeparator, column(r), drawn(r, separators[at])});
    }
    l.rows.push_back({RSSExpandedRow::kBars, column(r), drawn(r, rows[at])});
  }
  for (const RSSExpandedRow& row : l.rows)
    l.widthModules = std::max(l.widthModules, row.column + static_cast<int>(row.modules.size()));
  return l;
}

std::vector<std::string> RSSExpandedModuleRows(const RSSExpandedLayout& layout) {
  std::vector<std::string> out;
  for (const RSSExpandedRow& row : layout.rows) {
    std::string s(static_cast<size_t>(row.column), '0');
    s += row.modules;
    s.resize(static_cast<size_t>(layout.widthModules), '0');
    out.push_back(s);
  }
  return out;
}
