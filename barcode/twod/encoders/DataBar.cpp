// DataBar Omnidirectional: data check, elements and separators.
#include "barcode/twod/encoders/DataBar.h"

#include <cstdlib>
#include <cstring>

#include "barcode/twod/encoders/GS1BitFields.h"
#include "core/GS1ElementStrings.h"

// ISO/IEC 24724, the DataBar Omnidirectional character groups: the outside
// characters (1 and 3) and the inside ones (2 and 4).
const DataBarGroup DataBarOutsideGroups[5] = {
    {0, 12, 4, 8, 1, 161, 1},      {161, 10, 6, 6, 3, 80, 10},  {961, 8, 8, 4, 5, 31, 34},
    {2015, 6, 10, 3, 6, 10, 70},   {2715, 4, 12, 1, 8, 1, 126},
};
const DataBarGroup DataBarInsideGroups[4] = {
    {0, 5, 10, 2, 7, 4, 84},
    {336, 7, 8, 4, 5, 20, 35},
    {1036, 9, 6, 6, 3, 48, 10},
    {1516, 11, 4, 8, 1, 81, 1},
};
// ISO/IEC 24724, the finder patterns of DataBar Omnidirectional.
const int8_t DataBarFinderPatterns[9][5] = {
    {3, 8, 2, 1, 1}, {3, 5, 5, 1, 1}, {3, 3, 7, 1, 1}, {3, 1, 9, 1, 1}, {2, 7, 4, 1, 1},
    {2, 5, 6, 1, 1}, {2, 3, 8, 1, 1}, {1, 5, 7, 1, 1}, {1, 3, 9, 1, 1},
};

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The odd and even width tables of the nine groups, outside ones first.
struct SideTables {
  std::vector<RSSWidthTable> odd, even;
};
const SideTables& GroupWidthTables() {
  static const SideTables tables = [] {
    SideTables t;
    for (int k = 0; k < 9; ++k) {
      const bool outside = k < 5;
      const DataBarGroup& g = outside ? DataBarOutsideGroups[k] : DataBarInsideGroups[k - 5];
      t.odd.emplace_back(g.oddCount, g.oddModules, g.widestOdd, outside ? 1 : 0);
      t.even.emplace_back(g.evenCount, g.evenModules, g.widestEven, outside ? 0 : 1);
    }
    return t;
  }();
  return tables;
}

// The eight widths of a character in its own order: odd 1, even 1, odd 2, ...
void CharacterWidths(int value, bool outside, int widths[8]) {
  const DataBarGroup* groups = outside ? DataBarOutsideGroups : DataBarInsideGroups;
  const int count = outside ? 5 : 4;
  int g = 0;
  while (g + 1 < count && value >= groups[g + 1].smallestValue) ++g;
  const DataBarGroup& group = groups[g];
  const int v = value - group.smallestValue;
  const SideTables& tables = GroupWidthTables();
  const size_t table = static_cast<size_t>(outside ? g : 5 + g);
  if (outside) {
    tables.odd[table].Widths(v / group.evenCount, widths, 2);
    tables.even[table].Widths(v % group.evenCount, widths + 1, 2);
  } else {
    tables.odd[table].Widths(v % group.oddCount, widths, 2);
    tables.even[table].Widths(v / group.oddCount, widths + 1, 2);
  }
}

// Module rows of an element list: 0 light, 1 dark. The separators are worked
// on the stack: the rows they take are at most 96 modules, and a list that
// makes more rows or longer ones than the room here is one no separator takes.
struct ModuleRowSet {
  static constexpr int kRows = 3, kModules = 128;
  int count = 0;
  bool fits = true;
  int length[kRows] = {};
  // A run is put down as a whole block of its colour and the next one
  // overwrites the surplus: the slack takes the last block.
  uint8_t module[kRows][kModules + 16];
};

ModuleRowSet ModuleRows(const std::vector<int>& elements, bool laterRowsStartDark) {
  ModuleRowSet rows;
  uint8_t colour = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    int w = elements[i];
    if (i == 0 || w < 0) {
      if (rows.count == ModuleRowSet::kRows) {
        rows.fits = false;
        return rows;
      }
      ++rows.count;
      colour = i == 0 || !laterRowsStartDark ? 0 : 1;
      if (w < 0) w = -w;
    }
    const int r = rows.count - 1;
    if (w > ModuleRowSet::kModules - rows.length[r]) {
      rows.fits = false;
      return rows;
    }
    uint8_t* at = rows.module[r] + rows.length[r];
    if (w <= 16) std::memset(at, colour, 16);
    else std::memset(at, colour, static_cast<size_t>(w));
    rows.length[r] += w;
    colour ^= 1;
  }
  return rows;
}

bool RowsAre(const ModuleRowSet& rows, int count, int length) {
  if (!rows.fits || rows.count != count) return false;
  for (int r = 0; r < count; ++r)
    if (rows.length[r] != length) return false;
  return true;
}

// Runs of a module row, light first; the first run negative when it starts a further row.
void AppendRuns(const uint8_t* modules, int n, bool furtherRow, std::vector<int>& out) {
  out.reserve(out.size() + static_cast<size_t>(n) + 1);
  uint8_t colour = 0;
  int run = 0;
  bool first = true;
  const auto flush = [&] {
    out.push_back(first && furtherRow ? -run : run);
    first = false;
  };
  for (int i = 0; i < n; ++i) {
    if (modules[i] == colour) {
      ++run;
    } else {
      flush();
      colour = modules[i];
      run = 1;
    }
  }
  flush();
}

// A separator row (out, n modules) under or over a symbol row: light at the
// ends, the finder ranges (left to right, between the ends) light against
// dark and alternating against light, elsewhere the opposite of the symbol
// row.
void FinderSeparator(const uint8_t* row, int n, int endLight, const int (*finders)[2], int finderCount, uint8_t* out) {
  // The opposite everywhere first; then each finder range in turn, left to
  // right, where a module follows the one before it (already final).
  for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(1 - row[i]);
  for (int i = 0; i < n && i < endLight; ++i) out[i] = 0;
  for (int i = n - endLight > 0 ? n - endLight : 0; i < n; ++i) out[i] = 0;
  for (int f = 0; f < finderCount; ++f) {
    for (int i = finders[f][0] < 0 ? 0 : finders[f][0]; i <= finders[f][1] && i < n; ++i) {
      const uint8_t p = i > 0 ? out[i - 1] : 0;
      out[i] = row[i] != 0 ? 0 : static_cast<uint8_t>(1 - p);
    }
  }
}

void FinderThreeFix(uint8_t* row, int n, int at) {
  if (n <= at + 1) return;
  row[at + 1] = row[at];
  row[at] = 0;
}

}  // namespace

int DataBarOmniForm(int variant) {
  if (variant < 0 || variant > 13 || variant == 4 || variant == 9) return -1;
  return variant % 5;
}

int DataBarOmniComposite(int variant) {
  if (DataBarOmniForm(variant) < 0) return 0;
  return variant / 5;
}

int DataBarOmniLinearKind(int form) { return kCCLinearDataBar + form; }

EncodedSymbol EncodeRSS14(std::string_view data) {
  EncodedSymbol s;
  s.checkText = "?";
  if (data.empty() || data.size() > 255) return s;
  std::string changed(data);
  std::string digits;
  size_t lastDigit = 0;
  int seen = 0;
  for (size_t i = 0; i < changed.size(); ++i) {
    if (!IsDigit(changed[i])) continue;
    ++seen;
    if (seen == 1) changed[i] = '0';
    else if (seen == 2) changed[i] = '1';
    else {
      digits.push_back(changed[i]);
      lastDigit = i;
    }
  }
  if (digits.size() != 13 && digits.size() != 14) return s;
  const char check = GS1CheckDigit(std::string_view(digits).substr(0, 13));
  if (digits.size() == 13) {
    if (changed.size() >= 255) return s;
    changed.push_back(check);
  } else {
    changed[lastDigit] = check;
  }
  s.valid = true;
  s.displayText = changed;
  s.data = std::move(changed);
  s.symbolData = digits.substr(0, 13);
  s.checkText = std::string(1, check);
  return s;
}

std::vector<int> ComputeRSS14Elements(std::string_view gtin13, bool stacked, bool linkage, bool* rightFinderIsThree,
                                      int* checksum) {
  std::vector<int> out;
  if (gtin13.size() != 13) return out;
  for (char c : gtin13)
    if (!IsDigit(c)) return out;
  // The 14-digit number linkage x 10^13 + the digits: six digits, then eight.
  uint32_t head = 0;
  for (size_t i = 0; i < 5; ++i) head = head * 10 + static_cast<uint32_t>(gtin13[i] - '0');
  uint32_t limbs[2] = {(linkage ? 100000u : 0u) + head, 0};
  for (size_t i = 5; i < 13; ++i) limbs[1] = limbs[1] * 10 + static_cast<uint32_t>(gtin13[i] - '0');
  const uint32_t right = DivideDecimalLimbs(limbs, 4537077);
  const uint32_t left = limbs[0] * 100000000u + limbs[1];
  const int values[4] = {static_cast<int>(left / 1597), static_cast<int>(left % 1597), static_cast<int>(right / 1597),
                         static_cast<int>(right % 1597)};
  int widths[4][8];
  for (int k = 0; k < 4; ++k) CharacterWidths(values[k], k == 0 || k == 2, widths[k]);
  // The weights 3^i mod 79 from a table: worked out in the loop, each waited
  // for the one before.
  struct Weights {
    int w[32];
  };
  static constexpr Weights kWeights = [] {
    Weights t{};
    int weight = 1;
    for (int& w : t.w) {
      w = weight;
      weight = weight * 3 % 79;
    }
    return t;
  }();
  int sum = 0;
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 8; ++j) sum += widths[k][j] * kWeights.w[8 * k + j];
  int m = sum % 79;
  if (m >= 8) ++m;
  if (m >= 72) ++m;
  if (checksum != nullptr) *checksum = m;
  if (rightFinderIsThree != nullptr) *rightFinderIsThree = m % 9 == 3;
  const int8_t* leftFinder = DataBarFinderPatterns[m / 9];
  const int8_t* rightFinder = DataBarFinderPatterns[m % 9];
  // Put together in place, then handed over in one allocation.
  int list[50];
  int n = 0;
  const auto put = [&list, &n](int w) { list[n++] = w; };
  put(1);
  put(1);
  for (int j = 0; j < 8; ++j) put(widths[0][j]);
  for (int j = 0; j < 5; ++j) put(leftFinder[j]);
  for (int j = 7; j >= 0; --j) put(widths[1][j]);
  if (stacked)
    for (int w : {1, 1, -1, 1}) put(w);
  for (int j = 0; j < 8; ++j) put(widths[3][j]);
  for (int j = 4; j >= 0; --j) put(rightFinder[j]);
  for (int j = 7; j >= 0; --j) put(widths[2][j]);
  put(1);
  put(1);
  out.assign(list, list + n);
  return out;
}

std::vector<int> ComputeRSS14StackedSeparator(const std::vector<int>& elements) {
  std::vector<int> runs;
  const ModuleRowSet rows = ModuleRows(elements, true);
  if (!RowsAre(rows, 2, 50)) return runs;
  // The rule runs from module 1, so module 4 continues what it would have
  // given under the first four modules, which are printed light (as zint and
  // the decoders have it).
  uint8_t sep[50] = {};
  for (int i = 1; i < 46; ++i) {
    if (rows.module[0][i] == rows.module[1][i]) sep[i] = static_cast<uint8_t>(1 - rows.module[0][i]);
    else sep[i] = static_cast<uint8_t>(1 - sep[i - 1]);
  }
  for (int i = 0; i < 4; ++i) sep[i] = 0;
  AppendRuns(sep, 50, false, runs);
  return runs;
}

std::vector<int> ComputeRSS14StackedOmniSeparators(const std::vector<int>& elements, bool rightFinderIsThree) {
  std::vector<int> runs;
  const ModuleRowSet rows = ModuleRows(elements, true);
  if (!RowsAre(rows, 2, 50)) return runs;
  const int upperFinder[1][2] = {{18, 30}};
  const int lowerFinder[1][2] = {{19, 31}};
  uint8_t sep[50];
  FinderSeparator(rows.module[0], 50, 4, upperFinder, 1, sep);
  AppendRuns(sep, 50, false, runs);
  uint8_t middle[50] = {};
  for (int i = 5; i <= 45; ++i) middle[i] = (i - 5) % 2 == 0 ? 1 : 0;
  AppendRuns(middle, 50, true, runs);
  FinderSeparator(rows.module[1], 50, 4, lowerFinder, 1, sep);
  if (rightFinderIsThree) FinderThreeFix(sep, 50, 28);
  AppendRuns(sep, 50, true, runs);
  return runs;
}

std::vector<int> ComputeRSS14CompositeSeparator(const std::vector<int>& elements, bool rightFinderIsThree) {
  std::vector<int> runs;
  const ModuleRowSet rows = ModuleRows(elements, false);
  if (!RowsAre(rows, 1, 96)) return runs;
  const int finders[2][2] = {{18, 30}, {65, 77}};
  uint8_t sep[96];
  FinderSeparator(rows.module[0], 96, 4, finders, 2, sep);
  if (rightFinderIsThree) FinderThreeFix(sep, 96, 74);
  AppendRuns(sep, 96, false, runs);
  return runs;
}

std::vector<int> ComputeRSS14StackedCompositeSeparator(const std::vector<int>& elements) {
  std::vector<int> runs;
  const ModuleRowSet rows = ModuleRows(elements, true);
  if (!rows.fits || rows.count != 2 || rows.length[0] != 50) return runs;
  const int finder[1][2] = {{18, 30}};
  uint8_t sep[50];
  FinderSeparator(rows.module[0], 50, 4, finder, 1, sep);
  AppendRuns(sep, 50, false, runs);
  return runs;
}

namespace {

// The rows of an element list as text, a negative width starting a further
// row; firstDark(i) tells whether the row starting at element i begins with
// '1', and the colours alternate from there. Each row is put down on the
// stack, a whole block of its colour an element and the next one writing
// over the surplus, and then copied into its string once.
template <class FirstDark>
std::vector<std::string> ElementRows(const std::vector<int>& elements, FirstDark firstDark) {
  static constexpr char kLight[16] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
  static constexpr char kDark[16] = {'1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1'};
  constexpr size_t kRoom = 1024;
  std::vector<std::string> out;
  const size_t n = elements.size();
  size_t i = 0;
  while (i < n) {
    bool dark = firstDark(i);
    // Put down while measured; a row that outgrows the room starts over below.
    char row[kRoom + 16];
    size_t at = 0, end = i;
    bool fits = true;
    do {
      const size_t w = static_cast<size_t>(std::abs(elements[end]));
      if (w > 16 || at + w > kRoom) {
        fits = false;
        break;
      }
      std::memcpy(row + at, dark ? kDark : kLight, 16);
      at += w;
      dark = !dark;
      ++end;
    } while (end < n && elements[end] >= 0);
    if (fits) {
      out.emplace_back(row, at);
      i = end;
      continue;
    }
    dark = firstDark(i);
    end = i + 1;
    size_t length = static_cast<size_t>(std::abs(elements[i]));
    for (; end < n && elements[end] >= 0; ++end) length += static_cast<size_t>(elements[end]);
    std::string wide(length, '0');
    at = 0;
    for (size_t k = i; k < end; ++k) {
      const size_t w = static_cast<size_t>(std::abs(elements[k]));
      if (dark) std::memset(&wide[at], '1', w);
      at += w;
      dark = !dark;
    }
    out.push_back(std::move(wide));
    i = end;
  }
  return out;
}

}  // namespace

std::vector<std::string> ElementRowsAsModules(const std::vector<int>& elements, bool laterRowsStartDark,
                                              bool startDark) {
  const bool laterDark = laterRowsStartDark && !startDark;
  return ElementRows(elements, [&](size_t i) { return (i != 0 && laterDark) != startDark; });
}

std::vector<std::string> ElementRowsByPlace(const std::vector<int>& elements) {
  return ElementRows(elements, [](size_t i) { return i % 2 == 1; });
}

std::vector<std::string> RSS14ModuleRows(int variant, std::string_view gtin13, const CompositeComponent* cc) {
  std::vector<std::string> out;
  const int form = DataBarOmniForm(variant);
  const bool composite = DataBarOmniComposite(variant) != 0;
  if (form < 0 || (composite && (cc == nullptr || cc->result != 0))) return out;
  const bool stacked = form >= kDataBarStacked;
  bool three = false;
  const std::vector<int> elements = ComputeRSS14Elements(gtin13, stacked, composite, &three);
  if (elements.empty()) return out;
  // Columns: the component one module right of the stacked rows; the
  // one-row symbol four modules right of the component.
  const size_t ccColumn = composite && stacked ? 1 : 0;
  const size_t linearColumn = composite && !stacked ? 4 : 0;
  const auto put = [&out](const std::string& row, size_t column) { out.push_back(std::string(column, '0') + row); };
  if (composite) {
    // A component row's closing light module lies outside the symbol.
    for (const std::string& r : ElementRowsAsModules(cc->elements, false, true)) put(r.substr(0, r.size() - 1), ccColumn);
    const std::vector<int> sep =
        stacked ? ComputeRSS14StackedCompositeSeparator(elements) : ComputeRSS14CompositeSeparator(elements, three);
    put(ElementRowsAsModules(sep, false)[0], linearColumn);
  }
  const std::vector<std::string> linear = ElementRowsAsModules(elements, true);
  put(linear[0], linearColumn);
  if (form == kDataBarStacked || form == kDataBarStackedOmni) {
    const std::vector<int> sep = form == kDataBarStacked ? ComputeRSS14StackedSeparator(elements)
                                                          : ComputeRSS14StackedOmniSeparators(elements, three);
    for (const std::string& r : ElementRowsAsModules(sep, false)) put(r, linearColumn);
    put(linear[1], linearColumn);
  }
  size_t width = 0;
  for (const std::string& r : out) width = r.size() > width ? r.size() : width;
  for (std::string& r : out) r.resize(width, '0');
  return out;
}
