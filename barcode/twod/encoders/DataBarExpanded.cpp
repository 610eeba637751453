// DataBar Expanded: data check, bit string, elements, separators, and the
// plan of the rows as bits with its layout as text.
#include "barcode/twod/encoders/DataBarExpanded.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "barcode/twod/encoders/DataBarBits.h"
#include "barcode/twod/encoders/DataBarCheckWeights.h"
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
constexpr std::array<int, 210> kWeights = DataBarCheckWeights<210, 211>();

// The modules of count element widths, every step-th from widths[0], the
// first dark: module k is bit k.
uint32_t FirstDarkModules(const int* widths, int count, int step) {
  uint32_t bits = 0;
  int at = 0;
  for (int k = 0; k < count; ++k) {
    const int w = widths[k * step];
    if (k % 2 == 0) bits |= ((uint32_t{1} << w) - 1) << at;
    at += w;
  }
  return bits;
}

// Every character value (all 12-bit values) worked out once: its widths in
// its own order, odd 1, even 1, odd 2, ..., four bits each, and its 17
// modules in that order and backwards, the first element dark; the finders'
// 15 modules the same way.
struct CharacterTable {
  uint32_t widths[4096];
  uint32_t forward[4096];
  uint32_t backward[4096];
  uint32_t finders[12];
};

const CharacterTable& Characters() {
  static const CharacterTable table = [] {
    CharacterTable t{};
    for (const DataBarExpandedGroup& e : RSSExpGroupTable) {
      const RSSWidthTable odd(e.oddCount, e.oddModules, e.widestOdd, 0);
      const RSSWidthTable even(e.evenCount, e.evenModules, e.widestEven, 1);
      for (int v = 0; v < e.oddCount * e.evenCount && e.smallestValue + v < 4096; ++v) {
        int w[8];
        odd.Widths(v / e.evenCount, w, 2);
        even.Widths(v % e.evenCount, w + 1, 2);
        uint32_t p = 0;
        for (int k = 7; k >= 0; --k) p = (p << 4) | (static_cast<uint32_t>(w[k]) & 0xFu);
        const int at = e.smallestValue + v;
        t.widths[at] = p;
        t.forward[at] = FirstDarkModules(w, 8, 1);
        t.backward[at] = FirstDarkModules(w + 7, 8, -1);
      }
    }
    for (int f = 0; f < 12; ++f) {
      int w[5];
      for (int k = 0; k < 5; ++k) w[k] = RSSExpFinderTable[f][k];
      t.finders[f] = FirstDarkModules(w, 5, 1);
    }
    return t;
  }();
  return table;
}

inline int Nibble(uint32_t packed, int k) { return static_cast<int>((packed >> (4 * k)) & 0xFu); }

// The weights of a character's widths (own order) by the finder of its pair
// (1..12) and its side: 3^k mod 211 from 16 f - 24 on the left of the
// finder, from 16 f - 16 on its right.
struct CharacterWeights {
  int w[12][2][8];
};
constexpr CharacterWeights MakeCharacterWeights() {
  CharacterWeights t{};
  for (int f = 1; f <= 12; ++f)
    for (int side = 0; side < 2; ++side)
      for (int j = 0; j < 8; ++j) {
        const int k = (side == 0 ? 16 * f - 24 : 16 * f - 16) + j;
        t.w[f - 1][side][j] = k <= 0 ? 1 : kWeights[static_cast<size_t>(k % 210)];
      }
  return t;
}
constexpr CharacterWeights kCharacterWeights = MakeCharacterWeights();

// The 12-bit value of twelve '0' and '1' bytes, first byte highest; -1 for
// any other byte. Eight and four at a stroke: each byte's low bit is moved
// to its place by one product, whose terms never meet.
int TwelveBits(const char* p) {
  uint64_t high = 0;
  uint32_t low = 0;
  std::memcpy(&high, p, 8);
  std::memcpy(&low, p + 8, 4);
  high ^= 0x3030303030303030u;
  low ^= 0x30303030u;
  if ((high & ~0x0101010101010101u) != 0 || (low & ~0x01010101u) != 0) return -1;
  const uint64_t gather = 0x8040201008040201u;
  return static_cast<int>(((high * gather) >> 56) << 4 | ((uint64_t{low} * gather) >> 60));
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

// Room for the element list of the most symbol characters: the guards, 22
// characters of 8, 11 finders of 5 and a row break of 4 after every pair.
constexpr int kMaxElements = 4 + 8 * kRSSExpMaxSymbolChars + 5 * 11 + 4 * 10;

// The symbol's pieces left to right, handed to sink: the left guard, the
// check character, the pairs with their finders (the first character of a
// pair backwards), a row break after every segmentsPerRow characters when
// stacked, and the right guard. False when the bits make no symbol.
template <class Sink>
bool AssembleExpanded(std::string_view bits, bool stacked, int segmentsPerRow, Sink& sink, int* checkValue) {
  const int b = static_cast<int>(bits.size() / 12);
  if (bits.size() % 12 != 0 || b < 3 || b > kRSSExpMaxDataChars) return false;
  if (stacked && (segmentsPerRow < 2 || segmentsPerRow % 2 != 0)) return false;
  const int n = b + 1;
  const int8_t* finders = FinderSequence(n);
  const CharacterTable& table = Characters();
  int values[kRSSExpMaxSymbolChars];
  int sum = 0;
  for (int d = 1; d <= b; ++d) {
    const int value = TwelveBits(bits.data() + (d - 1) * 12);
    if (value < 0) return false;
    values[d] = value;
    const uint32_t w = table.widths[value];
    const int* weights = kCharacterWeights.w[finders[d / 2] - 1][d % 2];
    for (int j = 0; j < 8; ++j) sum += Nibble(w, j) * weights[j];
  }
  values[0] = 211 * (n - 4) + sum % 211;
  if (checkValue != nullptr) *checkValue = values[0];

  sink.Guard();
  sink.Character(values[0], false);
  for (int d = 1; d <= b; ++d) {
    if (d % 2 == 1) sink.Finder(finders[d / 2]);
    sink.Character(values[d], d % 2 == 1);
    if (stacked && (d + 1) % segmentsPerRow == 0 && d < b) sink.RowBreak();
  }
  if (b % 2 == 0) sink.Finder(finders[b / 2]);
  sink.Guard();
  return true;
}

// The pieces as element widths. A row break is the row's right guard, then
// the next row's left guard, its first element marked.
struct ElementSink {
  int* out;
  int count = 0;
  void Guard() {
    out[count++] = 1;
    out[count++] = 1;
  }
  void Character(int value, bool backward) {
    const uint32_t w = Characters().widths[value];
    for (int j = 0; j < 8; ++j) out[count++] = Nibble(w, backward ? 7 - j : j);
  }
  void Finder(int number) {
    for (int j = 0; j < 5; ++j) out[count++] = RSSExpFinderTable[number - 1][j];
  }
  void RowBreak() {
    for (int g : {1, 1, -1, 1}) out[count++] = g;
  }
};

// ComputeRSSExpandedElements into out (kMaxElements); the count, 0 when the
// bits make no symbol.
int ExpandedElements(std::string_view bits, bool stacked, int segmentsPerRow, int* out, int* checkValue) {
  ElementSink sink{out};
  return AssembleExpanded(bits, stacked, segmentsPerRow, sink, checkValue) ? sink.count : 0;
}

// ---- rows of bits

using databarbits::BitAt;
using databarbits::WordsOf;

// The separator of a bar row of width modules, in the row's element order:
// the opposite of the row, but alternating over the light modules of each
// 13-module window from starts (those that fit), and light in its first
// lead and its last 4 modules.
void SeparatorBits(const uint64_t* row, int width, const int* starts, int windows, int lead, uint64_t* sep) {
  const int words = WordsOf(width);
  for (int w = 0; w < words; ++w) sep[w] = ~row[w];
  for (int j = 0; j < windows; ++j) {
    if (starts[j] + 13 > width) break;
    databarbits::AlternateWindow(row, starts[j], 13, sep);
  }
  databarbits::SetRun(sep, 0, std::min(lead, width), false);
  databarbits::SetRun(sep, std::max(width - 4, 0), words * 64, false);
}

// The finders' windows of a row of segmentsPerRow characters: the first 13
// modules of a pair at an even place in the row, the last 13 at an odd one.
int RowWindows(int segmentsPerRow, int width, int* starts) {
  int n = 0;
  for (int j = 0; j < segmentsPerRow / 2; ++j) {
    const int start = 19 + 49 * j + (j % 2 == 1 ? 2 : 0);
    if (start + 13 > width) break;
    starts[n++] = start;
  }
  return n;
}

// The first row's windows under the component, by its finders' numbers
// (an even number is a reversed finder).
int CompositeWindows(const int* finders, int count, int width, int* starts) {
  int n = 0;
  for (int k = 0; k < count; ++k) {
    const int start = 19 + 49 * k + (finders[k] % 2 == 0 ? 2 : 0);
    if (start + 13 > width) break;
    starts[n++] = start;
  }
  return n;
}

// The pieces as rows of bits, each piece's modules at a stroke: the colours
// alternate through the whole element list, so a piece begins dark at an
// odd element.
struct RowSink {
  uint64_t (*rows)[kRSSExpRowWords];
  int* widths;  // each row's modules
  int row = 0;
  int at = 0;
  int element = 0;
  void Put(uint32_t firstDark, int modules, int elements) {
    const uint64_t m = element % 2 == 1 ? firstDark : ~firstDark & ((uint32_t{1} << modules) - 1);
    uint64_t* r = rows[row];
    const int offset = at & 63;
    r[at >> 6] |= m << offset;
    if (offset + modules > 64) r[(at >> 6) + 1] |= m >> (64 - offset);
    at += modules;
    element += elements;
  }
  void Start() { std::fill(rows[row], rows[row] + kRSSExpRowWords, uint64_t{0}); }
  void Guard() { Put(1, 2, 2); }
  void Character(int value, bool backward) {
    const CharacterTable& t = Characters();
    Put(backward ? t.backward[value] : t.forward[value], 17, 8);
  }
  void Finder(int number) { Put(Characters().finders[number - 1], 15, 5); }
  void RowBreak() {
    Guard();
    widths[row++] = at;
    at = 0;
    Start();
    Guard();
  }
};

std::vector<uint64_t> BitsOfText(const std::string& modules) {
  std::vector<uint64_t> row(static_cast<size_t>(WordsOf(static_cast<int>(modules.size()))));
  for (size_t i = 0; i < modules.size(); ++i)
    if (modules[i] == '1') row[i / 64] |= uint64_t{1} << (i % 64);
  return row;
}

std::string TextOfBits(const uint64_t* row, int modules) {
  std::string text(static_cast<size_t>(modules), '0');
  for (int i = 0; i < modules; ++i)
    if (BitAt(row, i)) text[static_cast<size_t>(i)] = '1';
  return text;
}

uint64_t ReverseWord(uint64_t x) {
  x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
  x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
  x = ((x >> 8) & 0x00FF00FF00FF00FFu) | ((x & 0x00FF00FF00FF00FFu) << 8);
  x = ((x >> 16) & 0x0000FFFF0000FFFFu) | ((x & 0x0000FFFF0000FFFFu) << 16);
  return (x >> 32) | (x << 32);
}

// A row of width modules right to left: the whole words reversed, then
// moved down by the modules they held past the row's end.
void ReverseRow(const uint64_t* in, int width, uint64_t* out) {
  const int words = WordsOf(width);
  uint64_t whole[kRSSExpRowWords];
  for (int w = 0; w < words; ++w) whole[words - 1 - w] = ReverseWord(in[w]);
  const int shift = words * 64 - width;
  for (int w = 0; w < words; ++w) {
    const uint64_t next = w + 1 < words && shift > 0 ? whole[w + 1] << (64 - shift) : 0;
    out[w] = (whole[w] >> shift) | next;
  }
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
  int elements[kMaxElements];
  const int count = ExpandedElements(bits, stacked, segmentsPerRow, elements, checkValue);
  return std::vector<int>(elements, elements + count);
}

// ---- separators

std::vector<std::string> ComputeRSSExpandedRowSeparators(const std::vector<std::string>& barRows, int segmentsPerRow,
                                                         bool specialLastRow) {
  std::vector<std::string> out;
  out.reserve(barRows.size());
  for (size_t r = 0; r < barRows.size(); ++r) {
    const int width = static_cast<int>(barRows[r].size());
    const std::vector<uint64_t> row = BitsOfText(barRows[r]);
    std::vector<uint64_t> sep(row.size());
    std::vector<int> starts(static_cast<size_t>(std::max(segmentsPerRow / 2, 0)));
    const int windows = RowWindows(segmentsPerRow, width, starts.data());
    SeparatorBits(row.data(), width, starts.data(), windows, specialLastRow && r + 1 == barRows.size() ? 3 : 4,
                  sep.data());
    out.push_back(TextOfBits(sep.data(), width));
  }
  return out;
}

std::string ComputeRSSExpandedCompositeSeparator(const std::string& firstRow, const std::vector<int>& finders) {
  const int width = static_cast<int>(firstRow.size());
  const std::vector<uint64_t> row = BitsOfText(firstRow);
  std::vector<uint64_t> sep(row.size());
  std::vector<int> starts(finders.size());
  const int windows = CompositeWindows(finders.data(), static_cast<int>(finders.size()), width, starts.data());
  SeparatorBits(row.data(), width, starts.data(), windows, 4, sep.data());
  return TextOfBits(sep.data(), width);
}

// ---- plan and layout

bool NextRSSExpandedComponentRow(const std::vector<int>& elements, size_t* at, RSSExpandedComponentRow* row) {
  const size_t n = elements.size();
  if (*at >= n) return false;
  // Only a row's first width is negative.
  const int first = elements[*at];
  long long sum = first < 0 ? -static_cast<long long>(first) : first;
  bool zero = first == 0;
  size_t end = *at + 1;
  for (; end < n && elements[end] >= 0; ++end) {
    sum += elements[end];
    zero |= elements[end] == 0;
  }
  row->widths = elements.data() + *at;
  row->count = static_cast<int>(end - *at);
  // The closing light module lies outside the symbol.
  row->modules = sum > 0 ? static_cast<int>(std::min<long long>(sum - 1, 1 << 30)) : 0;
  row->plain = !zero && row->count % 2 == 0;
  *at = end;
  return true;
}

int RSSExpandedComponentBars(const RSSExpandedComponentRow& row) {
  return row.plain ? row.count / 2 : CountElementRuns(row.widths, row.count, true, row.modules);
}

RSSExpandedPlan PlanRSSExpanded(int variant, std::string_view bits, int segmentsPerRow, const CompositeComponent* cc) {
  RSSExpandedPlan p;
  const int composite = DataBarExpandedComposite(variant);
  if (composite < 0 || (composite > 0 && (cc == nullptr || cc->result != 0))) return p;
  const int n = static_cast<int>(bits.size() / 12) + 1;
  int s = n;
  if (DataBarExpandedStacked(variant)) {
    if (segmentsPerRow < 2 || segmentsPerRow % 2 != 0) return p;
    if (n > segmentsPerRow) s = segmentsPerRow;
  }
  const bool stacked = s < n;
  // The bar rows in element order.
  uint64_t bars[kRSSExpMaxBarRows][kRSSExpRowWords];
  int widths[kRSSExpMaxBarRows];
  RowSink sink{bars, widths};
  sink.Start();
  if (!AssembleExpanded(bits, stacked, s, sink, nullptr)) return p;
  widths[sink.row] = sink.at;
  const int rowCount = sink.row + 1;
  const int rowModules = RSSExpandedRowModules(s);
  // An even last row that is not full, under rows of an even number of
  // pairs, goes left to right one module further right.
  const bool special = s % 4 == 0 && rowCount > 1 && rowCount % 2 == 0 && n % s != 0;
  const auto reversed = [&](int r) { return r % 2 == 1 && (s / 2) % 2 == 0 && !(special && r + 1 == rowCount); };
  const auto column = [&](int r) {
    if (special && r + 1 == rowCount) return 1;
    return reversed(r) ? rowModules - widths[r] : 0;
  };
  int at = 0;
  int widest = 0;
  const auto add = [&](RSSExpandedRow::Kind kind, int columnAt, int modules) -> uint64_t* {
    RSSExpandedBitRow& row = p.rows[at++];
    row.kind = kind;
    row.column = columnAt;
    row.modules = modules;
    widest = std::max(widest, columnAt + modules);
    return row.bits;
  };
  // Row r's own bits (element order) as drawn.
  const auto addDrawn = [&](RSSExpandedRow::Kind kind, int r, const uint64_t* inOrder) {
    uint64_t* out = add(kind, column(r), widths[r]);
    if (reversed(r)) ReverseRow(inOrder, widths[r], out);
    else std::copy(inOrder, inOrder + WordsOf(widths[r]), out);
  };

  if (composite > 0) {
    p.component = &cc->elements;
    const int pairsInFirstRow = (std::min(s, n) + 1) / 2;
    const int8_t* sequence = FinderSequence(n);
    int finders[kRSSExpMaxBarRows], starts[kRSSExpMaxBarRows];
    for (int k = 0; k < pairsInFirstRow; ++k) finders[k] = sequence[k];
    const int windows = CompositeWindows(finders, pairsInFirstRow, widths[0], starts);
    SeparatorBits(bars[0], widths[0], starts, windows, 4, add(RSSExpandedRow::kCompositeSeparator, 0, widths[0]));
  }
  if (rowCount > 1) {
    uint64_t separators[kRSSExpMaxBarRows][kRSSExpRowWords];
    for (int r = 0; r < rowCount; ++r) {
      int starts[kRSSExpMaxBarRows];
      const int windows = RowWindows(s, widths[r], starts);
      SeparatorBits(bars[r], widths[r], starts, windows, special && r + 1 == rowCount ? 3 : 4, separators[r]);
    }
    // Between two rows, dark at 5, 7, ... up to 5 modules from the end.
    uint64_t middle[kRSSExpRowWords];
    std::fill(middle, middle + kRSSExpRowWords, 0xAAAAAAAAAAAAAAAAu);
    databarbits::SetRun(middle, 0, 5, false);
    databarbits::SetRun(middle, std::max(rowModules - 4, 0), 64 * kRSSExpRowWords, false);
    addDrawn(RSSExpandedRow::kBars, 0, bars[0]);
    for (int r = 1; r < rowCount; ++r) {
      addDrawn(RSSExpandedRow::kSeparator, r - 1, separators[r - 1]);
      uint64_t* out = add(RSSExpandedRow::kSeparator, 0, rowModules);
      std::copy(middle, middle + WordsOf(rowModules), out);
      addDrawn(RSSExpandedRow::kSeparator, r, separators[r]);
      addDrawn(RSSExpandedRow::kBars, r, bars[r]);
    }
  } else {
    addDrawn(RSSExpandedRow::kBars, 0, bars[0]);
  }
  p.rowCount = at;
  p.symbolChars = n;
  p.barRows = rowCount;
  p.rowModules = rowModules;
  p.widthModules = widest;
  return p;
}

RSSExpandedLayout LayOutRSSExpanded(int variant, std::string_view bits, int segmentsPerRow,
                                    const CompositeComponent* cc) {
  RSSExpandedLayout l;
  const RSSExpandedPlan p = PlanRSSExpanded(variant, bits, segmentsPerRow, cc);
  if (p.rowCount == 0) return l;
  l.symbolChars = p.symbolChars;
  l.barRows = p.barRows;
  l.rowModules = p.rowModules;
  l.widthModules = p.widthModules;
  if (p.component != nullptr) {
    for (std::string& row : ElementRowsAsModules(*p.component, false, true)) {
      if (!row.empty()) row.pop_back();
      l.widthModules = std::max(l.widthModules, kRSSExpComponentColumn + static_cast<int>(row.size()));
      l.rows.push_back({RSSExpandedRow::kComponent, kRSSExpComponentColumn, std::move(row)});
    }
  }
  for (int r = 0; r < p.rowCount; ++r) {
    const RSSExpandedBitRow& row = p.rows[r];
    l.rows.push_back({row.kind, row.column, TextOfBits(row.bits, row.modules)});
  }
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
