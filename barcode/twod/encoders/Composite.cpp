// The composite component from the typed data to its rows of elements.
#include "barcode/twod/encoders/Composite.h"

#include <cstring>
#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "barcode/twod/encoders/GS1BitFields.h"
#include "core/CharHelpers.h"
#include "core/GS1ElementStrings.h"
#include "core/SymbolGeometry.h"

namespace {

constexpr std::string_view kFnc1Token = "<FNC 1>";

constexpr CCPowerTable MakePowerTable() {
  CCPowerTable t{};
  int digits[7] = {0, 0, 0, 0, 0, 0, 1};
  for (int row = 0; row < 69; ++row) {
    for (int k = 0; k < 7; ++k) t.digits[row][k] = static_cast<int16_t>(digits[k]);
    int carry = 0;
    for (int k = 6; k >= 0; --k) {
      const int v = digits[k] * 2 + carry;
      digits[k] = v % 928;
      carry = v / 928;
    }
  }
  return t;
}
constexpr CCPowerTable kPowerTable = MakePowerTable();

// The PDF417 generators of 1 to 50 check words over GF(929), each row
// lowest degree first without its leading 1.
struct GeneratorTable {
  uint16_t coefficient[51][50];
};
constexpr GeneratorTable MakeGeneratorTable() {
  GeneratorTable t{};
  for (int k = 1; k <= 50; ++k) {
    int g[51] = {1};  // g[i]: coefficient of x^i
    int degree = 0;
    int root = 1;
    for (int i = 1; i <= k; ++i) {
      root = root * 3 % 929;
      // g := g * (x - root)
      for (int j = degree + 1; j >= 0; --j) {
        const int shifted = j > 0 ? g[j - 1] : 0;
        const int kept = j <= degree ? g[j] : 0;
        g[j] = ((shifted - kept * root) % 929 + 929) % 929;
      }
      ++degree;
    }
    for (int i = 0; i < k; ++i) t.coefficient[k][i] = static_cast<uint16_t>(g[i]);
  }
  return t;
}
constexpr GeneratorTable kGenerators = MakeGeneratorTable();

// The eight four-bit widths of a pattern, the first lowest, as eight ints:
// spread to a byte each, then widened in two stores where the processor
// has the instructions (every x86-64 one).
void UnpackNibbles(uint32_t pattern, int* out) {
#if defined(__x86_64__) || defined(_M_X64)
  uint64_t x = pattern;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFu;
  x = (x | (x << 8)) & 0x00FF00FF00FF00FFu;
  x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Fu;
  const __m128i zero = _mm_setzero_si128();
  const __m128i halves = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(x)), zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(halves, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(halves, zero));
#else
  for (int k = 0; k < 8; ++k, pattern >>= 4) out[k] = static_cast<int>(pattern & 0xF);
#endif
}

bool InTable(const GS1CharTable& table, unsigned char b) { return b < 128 && table[b].value >= 0; }

// The text shown with the symbol and the element string encoded, side by
// side: FNC1 (a "<FNC 1>" token or a separator the copy put in) goes to the
// element string only, delimiters to the text only; any other byte outside
// the GS1 character sets refuses the data.
bool Scan(std::string_view data, std::string_view delimiters, bool tokens, CompositeData& out, bool* sawToken) {
  out.text.clear();
  out.elementString.clear();
  out.text.reserve(data.size());
  out.elementString.reserve(data.size());
  // The delimiters as a set of bytes, looked up instead of searched for.
  uint64_t delimiter[4] = {0, 0, 0, 0};
  for (char c : delimiters) {
    const auto d = static_cast<unsigned char>(c);
    delimiter[d >> 6] |= uint64_t{1} << (d & 63);
  }
  for (size_t i = 0; i < data.size(); ++i) {
    if (tokens && data[i] == kFnc1Token[0] && data.compare(i, kFnc1Token.size(), kFnc1Token) == 0) {
      out.elementString.push_back(kGS1Fnc1);
      if (sawToken != nullptr) *sawToken = true;
      i += kFnc1Token.size() - 1;
      continue;
    }
    const auto b = static_cast<unsigned char>(data[i]);
    if (b == static_cast<unsigned char>(kGS1Fnc1) && !tokens) {  // a separator put in by the copy
      out.elementString.push_back(kGS1Fnc1);
      continue;
    }
    out.text.push_back(data[i]);
    if (b != 0 && ((delimiter[b >> 6] >> (b & 63)) & 1) != 0) continue;
    if (b >= 128 || (!InTable(GS1AlphanumericTable, b) && !InTable(GS1ISO646Table, b))) return false;
    out.elementString.push_back(data[i]);
  }
  return true;
}

}  // namespace

int CompositeColumnCount(int linearKind) {
  switch (linearKind) {
    case kCCLinearDataBar:
    case kCCLinearTruncated:
    case kCCLinearExpanded:
    case kCCLinearExpandedStacked: return 4;
    case kCCLinearStacked:
    case kCCLinearStackedOmni: return 2;
    case kCCLinearLimited: return 3;
    default: return 0;
  }
}

int CCMaxBits(bool isCCA, int columns) {
  if (columns < 2 || columns > 4) return 0;
  if (isCCA) return columns == 4 ? 197 : 167;
  return columns == 2 ? 336 : columns == 3 ? 768 : 1184;
}

const CCSize* FindCCSize(bool isCCA, int columns, int rows) {
  const CCSize* table = isCCA ? CCASizeTable : CCBSizeTable;
  const size_t count = isCCA ? 17 : 28;
  for (size_t i = 0; i < count; ++i)
    if (table[i].columns == columns && table[i].rows == rows) return &table[i];
  return nullptr;
}

uint32_t DivideDecimalLimbs(uint32_t limbs[2], uint32_t divisor) {
  if (divisor == 0) return 0;
  // Sixteen digits fit 64 bits: one division where the digit-by-digit one
  // took sixteen pairs. A limb counts with its low eight digits, as there.
  constexpr uint64_t kLimb = 100000000;
  const uint64_t value = limbs[0] % kLimb * kLimb + limbs[1] % kLimb;
  const uint64_t quotient = value / divisor;
  limbs[0] = static_cast<uint32_t>(quotient / kLimb);
  limbs[1] = static_cast<uint32_t>(quotient % kLimb);
  return static_cast<uint32_t>(value % divisor);
}

const CCPowerTable& DefaultCCPowerTable() { return kPowerTable; }

const uint16_t* CCGeneratorCoefficients(int k) {
  if (k < 1 || k > 50) return nullptr;
  return kGenerators.coefficient[k];
}

CompositeData CheckCompositeData(std::string_view data, std::string_view excludedChars) {
  CompositeData result;
  if (data.empty() || data.size() > 255) return result;
  std::string delimiters(excludedChars);
  char bracket = 0;
  for (char c : data) {
    char pair[3] = {};
    if (AppendAiDelimiterPair(c, pair, sizeof pair) != 0) {
      bracket = c;
      delimiters += pair;
      break;
    }
  }
  bool sawToken = false;
  // Data without a '<' holds no "<FNC 1>", and the scan of the separated
  // data below refuses the same bytes this one would: it alone decides.
  if (data.find(kFnc1Token[0]) != std::string_view::npos && !Scan(data, delimiters, true, result, &sawToken))
    return CompositeData{};
  if (!sawToken) {
    std::string separated;
    if (bracket == 0 || InsertGS1Separators(data, kGS1Fnc1, bracket, &separated) != GS1SeparatorResult::kOk)
      return CompositeData{};
    if (!Scan(separated, delimiters, false, result, nullptr)) return CompositeData{};
  }
  if (result.elementString.empty()) return CompositeData{};
  result.valid = true;
  return result;
}

int ChooseCCASize(int columns, int bitLength, int* rows) {
  for (const CCSize& s : CCASizeTable)
    if (s.columns == columns && s.capacity >= bitLength) {
      *rows = s.rows;
      return s.capacity;
    }
  return 0;
}

int ChooseCCBSize(int columns, int* rows, int* bits) {
  const int bytes = (*bits + 7) / 8;
  const int needed = bytes / 6 * 5 + bytes % 6;
  for (const CCSize& s : CCBSizeTable) {
    if (s.columns != columns || s.capacity < needed + 2) continue;
    const int c = s.capacity - 2;
    *rows = s.rows;
    *bits = (c % 5 + c / 5 * 6) * 8;
    return s.capacity;
  }
  return 0;
}

void PadCCBits(std::string& bits, bool numericEnd, int capacity) {
  if (static_cast<int>(bits.size()) >= capacity) return;
  if (numericEnd) bits += "0000";
  while (static_cast<int>(bits.size()) < capacity) bits += "00100";
  bits.resize(static_cast<size_t>(capacity));
}

CompositeBits EncodeCCBits(std::string_view elementString, bool isCCA, int columns) {
  CompositeBits r;
  r.isCCA = isCCA;
  r.columns = columns;
  const int maxBits = CCMaxBits(isCCA, columns);
  if (maxBits == 0 || elementString.empty()) return r;
  std::string e(elementString);
  // Room for the longest bit string (and what may pass it before the size
  // check): grown once, not bit by bit.
  std::string bits;
  bits.reserve(static_cast<size_t>(maxBits) + 64);
  int consumed = 0;
  bool wholeRun = false;
  int16_t firstMode = kCompactNumeric;
  std::string fields;
  fields.reserve(64);
  bits = "0";  // method "0" unless a special method takes the start
  if (e[0] == '1' && EncodeCCDateLotMethod(e, fields, &consumed, !isCCA)) {
    bits = "10";
    bits += fields;
  } else {
    fields.clear();
    consumed = 0;
    if (e[0] == '9' && EncodeCCAI90Method(e, fields, &consumed, &wholeRun, &firstMode)) {
      bits = "11";
      bits += fields;
    } else {
      consumed = 0;
      wholeRun = false;
      firstMode = kCompactNumeric;
    }
  }
  int16_t finalMode = kCompactNumeric;
  if (static_cast<size_t>(consumed) < e.size()) {
    std::string general;
    general.reserve(static_cast<size_t>(maxBits) + 64);
    int16_t mode = firstMode;
    if (!EncodeGeneralPurpose(std::string_view(e).substr(static_cast<size_t>(consumed)), static_cast<int>(bits.size()),
                              &general, maxBits, &mode, &finalMode))
      return r;
    bits += general;
  } else if (wholeRun) {
    bits += "11111";
    if (static_cast<int>(bits.size()) > maxBits) bits.resize(static_cast<size_t>(maxBits));
    finalMode = kCompactNumeric;
  }
  const int length = static_cast<int>(bits.size());
  if (length > maxBits) return r;
  int capacity = 0;
  if (isCCA) {
    capacity = ChooseCCASize(columns, length, &r.rows);
  } else {
    int rows = 0;
    int size = length;
    r.dataCodewords = ChooseCCBSize(columns, &rows, &size);
    if (r.dataCodewords > 0) {
      r.rows = rows;
      capacity = size;
    }
  }
  if (capacity == 0) return r;
  PadCCBits(bits, finalMode == kCompactNumeric, capacity);
  r.capacityBits = capacity;
  r.bits = std::move(bits);
  r.result = 0;
  return r;
}

int EncodeCCABase928(std::string_view bits, int bitCount, const int16_t (*power)[7], std::vector<uint16_t>& codewords) {
  int written = 0;
  for (int start = 0; start < bitCount; start += 69) {
    const int c = bitCount - start < 69 ? bitCount - start : 69;
    const int count = c / 10 + 1;
    int digits[7] = {};
    for (int b = 0; b < c; ++b) {
      const size_t at = static_cast<size_t>(start + b);
      if (at >= bits.size() || bits[at] != '1') continue;
      const int weight = c - 1 - b;
      for (int k = 0; k < 7; ++k) digits[k] += power[weight][k];
    }
    for (int k = 6; k > 0; --k) {
      digits[k - 1] += digits[k] / 928;
      digits[k] %= 928;
    }
    for (int k = 7 - count; k < 7; ++k) codewords.push_back(static_cast<uint16_t>(digits[k]));
    written += count;
  }
  return written;
}

int EncodeCCBByteCompaction(std::string_view bits, int dataCodewords, int bitCount, std::vector<uint16_t>& codewords) {
  if (bitCount < 8 || bitCount > 2040 || bitCount % 8 != 0 || dataCodewords < 2) return 0;
  const int bytes = bitCount / 8;
  if (2 + bytes / 6 * 5 + bytes % 6 > dataCodewords) return 0;
  const auto byteAt = [&](int i) {
    int v = 0;
    for (int b = 0; b < 8; ++b) {
      const size_t at = static_cast<size_t>(8 * i + b);
      v = v * 2 + (at < bits.size() && bits[at] == '1' ? 1 : 0);
    }
    return v;
  };
  const size_t first = codewords.size();
  codewords.resize(first + static_cast<size_t>(dataCodewords), 900);
  uint16_t* cw = codewords.data() + first;
  cw[0] = 920;
  cw[1] = bytes % 6 == 0 ? 924 : 901;
  int at = 2;
  int i = 0;
  for (; i + 6 <= bytes; i += 6) {
    // 48 bits as five base-900 digits.
    uint64_t value = 0;
    for (int k = 0; k < 6; ++k) value = value * 256 + static_cast<uint64_t>(byteAt(i + k));
    for (int k = 4; k >= 0; --k, value /= 900) cw[at + k] = static_cast<uint16_t>(value % 900);
    at += 5;
  }
  for (; i < bytes; ++i) cw[at++] = static_cast<uint16_t>(byteAt(i));
  return dataCodewords;
}

void AppendCCErrorCorrection(std::vector<uint16_t>& codewords, int dataCount, int eccCount) {
  const uint16_t* g = CCGeneratorCoefficients(eccCount);
  if (g == nullptr || dataCount < 0 || static_cast<size_t>(dataCount) > codewords.size()) return;
  // The remainder kept unreduced: a value enters at c[0] and gains one
  // product (under 929^2) a step until it leaves c[k - 1] k steps later, so it
  // stays within k x 929^2, well inside an int, and is reduced only where it
  // is read. The same residues as reducing every step, without a division in
  // the inner loop.
  int c[50] = {};
  const int k = eccCount;
  const auto reduced = [](int v) {
    const int r = v % 929;
    return r < 0 ? r + 929 : r;
  };
  for (int i = 0; i < dataCount; ++i) {
    const int t = reduced(codewords[static_cast<size_t>(i)] + c[k - 1]);
    for (int j = k - 1; j >= 1; --j) c[j] = c[j - 1] - t * g[j];
    c[0] = -t * g[0];
  }
  codewords.resize(static_cast<size_t>(dataCount));
  for (int j = k - 1; j >= 0; --j) {
    const int r = reduced(c[j]);
    codewords.push_back(static_cast<uint16_t>(r != 0 ? 929 - r : 0));
  }
}

std::vector<int> ComputeCCRowElements(const std::vector<uint16_t>& codewords, bool isCCA, int columns, int rows) {
  std::vector<int> out;
  const CCSize* size = FindCCSize(isCCA, columns, rows);
  if (size == nullptr || codewords.size() < static_cast<size_t>(columns * rows)) return out;
  const bool printsLeft = !(isCCA && columns == 3);
  const bool printsCentre = columns > 2;
  const int rowElements = (printsLeft ? 6 : 0) + columns * 8 + (printsCentre ? 6 : 0) + 6 + 2;
  // Sized once and written in place.
  out.resize(static_cast<size_t>(rows) * static_cast<size_t>(rowElements));
  int* at = out.data();
  size_t next = 0;
  // The centre pattern stands after the first codeword of three, the second
  // of four.
  const int centreAfter = columns == 3 ? 1 : 2;
  // Eight widths are put down for every pattern; a shorter one's surplus is
  // written over by what follows in its row (the row ends in two more).
  const auto put = [&at](uint32_t pattern, int count) {
    UnpackNibbles(pattern, at);
    at += count;
  };
  for (int row = 0; row < rows; ++row) {
    int* const rowStart = at;
    const int left = (size->rapLeft - 1 + row) % 52;
    const int centre = (size->rapCentre - 1 + row) % 52;
    const int right = (size->rapRight - 1 + row) % 52;
    const int cluster = left % 3;
    if (printsLeft) put(CCSideRapPattern(left + 1), 6);
    for (int k = 0; k < columns; ++k) {
      if (printsCentre && k == centreAfter) put(CCCentreRapPattern(centre + 1), 6);
      put(CCCodewordPattern(cluster, codewords[next++]), 8);
    }
    put(CCSideRapPattern(right + 1), 6);
    *at++ = 1;
    *at++ = 1;
    if (row > 0) *rowStart = -*rowStart;
  }
  return out;
}

CompositeComponent MakeCompositeComponent(const CompositeBits& bits, const int16_t (*power)[7]) {
  CompositeComponent c;
  c.isCCA = bits.isCCA;
  c.columns = bits.columns;
  c.rows = bits.rows;
  if (bits.result != 0 || FindCCSize(bits.isCCA, bits.columns, bits.rows) == nullptr) return c;
  const int total = bits.columns * bits.rows;
  c.codewords.reserve(static_cast<size_t>(total));
  int data;
  if (bits.isCCA) data = EncodeCCABase928(bits.bits, bits.capacityBits, power, c.codewords);
  else data = EncodeCCBByteCompaction(bits.bits, bits.dataCodewords, static_cast<int>(bits.bits.size()), c.codewords);
  if (data <= 0 || data >= total) return c;
  AppendCCErrorCorrection(c.codewords, data, total - data);
  c.elements = ComputeCCRowElements(c.codewords, c.isCCA, c.columns, c.rows);
  if (c.elements.empty()) return c;
  c.rowModules = 0;
  for (size_t i = 0; i < c.elements.size() / static_cast<size_t>(c.rows); ++i)
    c.rowModules += c.elements[i] < 0 ? -c.elements[i] : c.elements[i];
  c.result = 0;
  return c;
}

int CompositeBarCount(const std::vector<int>& elements) { return static_cast<int>((elements.size() + 1) / 2); }

bool WriteCompositeBars(const std::vector<int>& elements, double origin[2], PathInfo* paths, int pathCapacity,
                        int* pathIndex, double moduleWidth, double rowHeight, const BarWriter& bars) {
  if (paths == nullptr || *pathIndex < 0 || pathCapacity - *pathIndex < CompositeBarCount(elements)) return false;
  double y = origin[1];
  origin[0] = bars.Rows(elements.data(), static_cast<int>(elements.size()), true, false, origin[0], moduleWidth, &y,
                        rowHeight, paths, pathIndex);
  origin[1] = y;
  return true;
}
