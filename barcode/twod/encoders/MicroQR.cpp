/*
 * Turns data into a Micro QR symbol matrix. AnalyzeMicroQRData picks a mode and the smallest
 * version whose capacity holds the data. BuildMicroQRSymbolMatrix then runs a fixed sequence: copy
 * the function patterns, encode the data codewords through the encoder of the mode, append error
 * correction, place the bits, choose and apply a mask, and write the format information. RunList
 * splits the data into mode runs, and capacity estimation, bit counting and encoding all read that
 * same split. Placement and masking read kMicroLayout, which is built at compile time and holds
 * each version's function patterns, data-module order and mask bits.
 */
#include "barcode/twod/encoders/MicroQR.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "barcode/twod/encoders/QRTables.h"
#include "core/CharHelpers.h"

namespace {

bool IsMixed(int mode) { return mode == kQRModeAutomatic || mode == kQRModeMixed; }
// Versions 1 and 3 end their data codewords with a four-bit codeword. CapacityBits,
// PackMicroQRCodewords and PlaceMicroQRCodewords all depend on this.
bool HasHalfCodeword(int version) { return version == 1 || version == 3; }
bool ValidVersion(int version) { return version >= 1 && version <= kMicroQRMaxVersion; }

// Three rows per version, chosen by the clamped level. For example, version 2 with level 5 clamps
// to 1 and reads row 4. Entry [1] is the total codeword count and entry [2] the data codeword
// count.
const uint16_t* BlockRow(int version, int level) {
  return MicroQRBlockTable[(version - 1) * 3 + ClampMicroQRLevel(version, level)];
}

// Width of the character count indicator. It is 0 for a mode outside 0..3 or for a mode whose
// table entry is zero, and callers treat 0 as a mode the version cannot write.
int CountBits(int version, int mode) { return mode >= 0 && mode <= 3 ? MicroQRCountBitsTable[version - 1][mode] : 0; }

// Bits the data codewords hold: the last one of M1 and M3 has four.
int CapacityBits(int version, int level) {
  return 8 * GetMicroQRCodewordCount(2, version, level) - (HasHalfCodeword(version) ? 4 : 0);
}

// The number of characters the given bits hold, rounded down. For numeric, 24 bits give 3*24/10 =
// 7 digits, since 7 digits cost 10+10+4 bits. The products use long so that large bit counts do
// not overflow int.
int CharsInBits(int mode, int bits) {
  if (bits <= 0) return 0;
  switch (mode) {
    case kQRModeNumeric: return static_cast<int>(3L * bits / 10);
    case kQRModeAlphanumeric: return static_cast<int>(2L * bits / 11);
    case kQRModeKanji: return static_cast<int>(2L * bits / 13);
    default: return bits / 8;
  }
}

// A mode and a byte range of the data (start offset and length in bytes).
struct Run {
  int mode, start, length;
};

// The runs of data in a mode: one run, or the mixed segmentation, which is
// the same in every Micro QR version (all take the thresholds of the first
// version group). Short data stay on the stack.
class RunList {
 public:
  // A non-mixed mode, or empty data, gives a single run; empty mixed data becomes an empty byte
  // run. Otherwise SegmentQRData writes one mode per byte, into a stack buffer for up to 48 bytes.
  // Equal neighbours then merge, so the modes N N B become the runs (N,0,2) and (B,2,1).
  RunList(int mode, const uint8_t* data, int length) {
    runs_ = small_;
    if (!IsMixed(mode) || length == 0) {
      Add(Run{IsMixed(mode) ? kQRModeByte : mode, 0, length});
      return;
    }
    uint8_t smallModes[kSmall];
    std::vector<uint8_t> largeModes;
    uint8_t* modes = smallModes;
    if (length > kSmall) {
      largeModes.resize(static_cast<size_t>(length));
      modes = largeModes.data();
    }
    SegmentQRData(data, modes, length, 1);
    for (int i = 0; i < length;) {
      int j = i + 1;
      while (j < length && modes[j] == modes[i]) ++j;
      Add(Run{modes[i], i, j - i});
      i = j;
    }
  }
  // runs_ may point into this object's own small_ array, so a copy would point into the source
  // object.
  RunList(const RunList&) = delete;
  RunList& operator=(const RunList&) = delete;

  int count() const { return count_; }
  const Run& operator[](int i) const { return runs_[i]; }
  // Every run's mode exists in the version.
  bool SupportedIn(int version) const {
    for (int i = 0; i < count_; ++i)
      if (CountBits(version, runs_[i].mode) == 0) return false;
    return true;
  }

 private:
  static constexpr int kSmall = 48;
  // The first 48 runs go into small_. The 49th copies them into large_, and from then on runs_ is
  // reloaded after every push_back, because growth can move the vector's buffer.
  void Add(const Run& r) {
    if (count_ == kSmall) {
      large_.assign(small_, small_ + kSmall);
      runs_ = nullptr;
    }
    if (count_ >= kSmall) {
      large_.push_back(r);
      runs_ = large_.data();
    } else {
      small_[count_] = r;
    }
    ++count_;
  }
  Run small_[kSmall];
  std::vector<Run> large_;
  // Points at small_ or at large_'s buffer, whichever holds the runs.
  Run* runs_ = nullptr;
  int count_ = 0;
};

// Indicator, count and data of every run; -1 when a run does not suit its
// mode or its version.
int RunBits(int version, const uint8_t* data, const RunList& runs) {
  // The total is, for each run, the mode indicator (version-1 bits, so none for M1), the count
  // indicator and the data bits. The result is -1 when CountQRSegmentChars rejects a run, when the
  // version lacks the mode, or when the count overflows its indicator; a 3-bit indicator, for
  // example, allows at most 7 characters.
  long total = 0;
  for (int i = 0; i < runs.count(); ++i) {
    const Run& r = runs[i];
    const int chars = CountQRSegmentChars(r.mode, data + r.start, r.length, false);
    const int countBits = CountBits(version, r.mode);
    if (chars < 0 || countBits == 0 || chars >= (1 << countBits)) return -1;
    total += (version - 1) + countBits + GetQRSegmentDataBits(r.mode, chars);
  }
  return total > 0x7FFFFFFF ? -1 : static_cast<int>(total);
}

// The capacity of a version for the data whose runs are given: the runs
// before the last are deducted as they are, the last one takes what is left.
int CapacityOf(const RunList& runs, const uint8_t* data, int length, int mode, int version, int level) {
  QRSegmentEstimate e;
  e.lastMode = IsMixed(mode) ? kQRModeByte : mode;
  if (IsMixed(mode) && length > 0) {
    // A segmentation with a mode the version lacks cannot be written there.
    if (!runs.SupportedIn(version)) return 0;
    // A nonzero return from the estimate means the data cannot be placed, which counts as no
    // capacity.
    if (EstimateMicroQRSegmentBits(data, length, version, &e) != 0) return 0;
  }
  const int countBits = CountBits(version, e.lastMode);
  if (countBits == 0) return 0;
  // The bytes before the last run, plus what the leftover bits hold in its mode. For example, with
  // 84 bits, a 5-bit count, version 2 and nothing before, a numeric run gets 84-5-1 = 78 bits,
  // which is 23 digits.
  return e.lastStart + CharsInBits(e.lastMode, CapacityBits(version, level) - countBits - (version - 1) - e.bitsBefore);
}

// Rejects an invalid version, a negative length, null data with a nonzero length, or a
// dataCodewordCount that differs from the table. RunBits vets every run before anything is
// written. The buffer is sized to the capacity in bits, and a false from any Append ends with
// kResultQRDoesNotFit. The terminator and packing then finish the data codewords.
ResultCode Encode(int mode, int version, int level, const uint8_t* data, int length, uint8_t* codewords,
                  int dataCodewordCount) {
  if (!ValidVersion(version) || length < 0 || (length > 0 && data == nullptr)) return kResultQRDoesNotFit;
  if (dataCodewordCount != GetMicroQRCodewordCount(2, version, level)) return kResultQRDoesNotFit;
  const RunList runs(mode, data, length);
  if (RunBits(version, data, runs) < 0) return kResultQRDoesNotFit;
  BitBuffer bits(static_cast<size_t>(CapacityBits(version, level)));
  for (int i = 0; i < runs.count(); ++i) {
    const Run& r = runs[i];
    const uint8_t* p = data + r.start;
    const int chars = CountQRSegmentChars(r.mode, p, r.length, false);
    bool ok = bits.Append(static_cast<uint32_t>(r.mode), version - 1) &&
              bits.Append(static_cast<uint32_t>(chars), CountBits(version, r.mode));
    switch (r.mode) {
      case kQRModeNumeric: ok = ok && AppendQRNumericBits(p, bits, r.length); break;
      case kQRModeAlphanumeric: ok = ok && AppendQRAlphanumericBits(p, bits, r.length); break;
      case kQRModeKanji: ok = ok && AppendQRKanjiBits(p, bits, r.length); break;
      default: ok = ok && AppendQRByteBits(p, bits, r.length); break;
    }
    if (!ok) return kResultQRDoesNotFit;
  }
  if (ResultCode r = AppendMicroQRTerminator(bits, version, level)) return r;
  return PackMicroQRCodewords(bits, codewords, version, level);
}

// Numeric and byte refuse empty data. Automatic and mixed accept anything, and every other mode is
// refused.
bool SuitsChosenMode(int mode, const uint8_t* raw, int length) {
  switch (mode) {
    case kQRModeNumeric:
      if (length == 0) return false;
      for (int i = 0; i < length; ++i)
        if (raw[i] < '0' || raw[i] > '9') return false;
      return true;
    case kQRModeAlphanumeric: return IsQRAlphanumericData(raw, length) != 0;
    case kQRModeByte: return length > 0;
    case kQRModeKanji: return IsQRKanjiData(raw, length) != 0;
    default: return IsMixed(mode);
  }
}

// The four Micro QR mask conditions for row i and column j. Only the low two bits of mask count.
constexpr bool MaskCondition(int mask, int i, int j) {
  switch (mask & 3) {
    case 0: return i % 2 == 0;
    case 1: return (i / 2 + j / 3) % 2 == 0;
    case 2: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}

constexpr int Distance(int a, int b) { return a > b ? a - b : b - a; }

// Finder pattern with its separator at the top left, format areas, timing
// patterns along the top row and the left column.
constexpr void FillMicroFunctionPatterns(int version, uint8_t* matrix) {
  const int n = 2 * version + 9;
  for (int r = 0; r <= 7; ++r)
    for (int c = 0; c <= 7; ++c) {
      const int ring = (r == 7 || c == 7) ? 4 : (Distance(r, 3) > Distance(c, 3) ? Distance(r, 3) : Distance(c, 3));
      matrix[r * n + c] = static_cast<uint8_t>(kQRFunction | (ring != 2 && ring != 4 ? kQRDark : 0));
    }
  // Reserves column 8 at rows 1..8 and row 8 at columns 1..7. These 15 modules receive the 15
  // format bits.
  for (int i = 1; i <= 8; ++i) {
    matrix[i * n + 8] = kQRReserved;
    if (i <= 7) matrix[8 * n + i] = kQRReserved;
  }
  // Timing along row 0 and column 0 from index 8, dark on even indices.
  for (int i = 8; i < n; ++i) {
    matrix[i] = static_cast<uint8_t>(kQRFunction | (i % 2 == 0 ? kQRDark : 0));
    matrix[i * n] = static_cast<uint8_t>(kQRFunction | (i % 2 == 0 ? kQRDark : 0));
  }
}

// What every symbol of a version shares: its function patterns, its data
// modules in placement order (column pairs from the right, up first, then
// alternately down and up, right before left) and each mask's bits along
// that order.
struct MicroLayout {
  uint8_t pattern[4][17 * 17];
  uint16_t order[4][192];
  int count[4];
  // True where a mask inverts the k-th data module of the placement order.
  bool masked[4][4][192];  // [version - 1][mask][k]
  // Bit k: the mask inverts the module in row k of the right column, or in
  // column k of the bottom row (data modules only).
  uint32_t rightColumn[4][4], bottomRow[4][4];
};
// Column pairs run from the right edge in steps of two and stop at the pair of columns 2 and 1,
// because column 0 is timing. Each pair is walked bottom-up first, then in alternating directions,
// right column before left. A module whose 0x80 bit is set is passed over; every other module is
// appended to order, and its four mask bits are recorded.
constexpr MicroLayout MakeMicroLayout() {
  MicroLayout t{};
  for (int v = 1; v <= 4; ++v) {
    const int n = 2 * v + 9;
    uint8_t* m = t.pattern[v - 1];
    FillMicroFunctionPatterns(v, m);
    int count = 0;
    bool up = true;
    for (int right = n - 1; right >= 1; right -= 2) {
      for (int k = 0; k < n; ++k) {
        const int row = up ? n - 1 - k : k;
        for (int c = 0; c < 2; ++c) {
          const int index = row * n + right - c;
          if (m[index] & 0x80) continue;
          for (int mask = 0; mask < 4; ++mask) t.masked[v - 1][mask][count] = MaskCondition(mask, row, right - c);
          t.order[v - 1][count++] = static_cast<uint16_t>(index);
        }
      }
      up = !up;
    }
    t.count[v - 1] = count;
    // Precomputes which data modules of the last column and last row each mask flips, for
    // ChooseMicroQRMask.
    for (int mask = 0; mask < 4; ++mask)
      for (int k = 0; k < n; ++k) {
        if (!(m[k * n + n - 1] & 0x80) && MaskCondition(mask, k, n - 1)) t.rightColumn[v - 1][mask] |= 1u << k;
        if (!(m[(n - 1) * n + k] & 0x80) && MaskCondition(mask, n - 1, k)) t.bottomRow[v - 1][mask] |= 1u << k;
      }
  }
  return t;
}
constexpr MicroLayout kMicroLayout = MakeMicroLayout();

struct PassResult {
  // The version a pass stopped at, its capacity in characters, and the data length.
  int version = 0, capacity = 0, length = 0;
};

// The encoder of a chosen mode (0 to 3, -2 / 4 mixed); null for any other.
using MicroQREncoder = ResultCode (*)(int version, int level, const uint8_t* data, int length, uint8_t* codewords,
                                      int dataCodewordCount);
MicroQREncoder MicroQREncoderOf(int mode) {
  switch (mode) {
    case kQRModeNumeric: return EncodeMicroQRNumeric;
    case kQRModeAlphanumeric: return EncodeMicroQRAlphanumeric;
    case kQRModeByte: return EncodeMicroQRByte;
    case kQRModeKanji: return EncodeMicroQRKanji;
    case kQRModeAutomatic:
    case kQRModeMixed: return EncodeMicroQRMixed;
    default: return nullptr;
  }
}

}  // namespace

// The highest level index is 0 for M1, 1 for M2 and M3, and 2 for M4. For example, (3, 2) gives 1.
// An invalid version or a negative level gives 0.
int ClampMicroQRLevel(int version, int level) {
  static const int kHighest[4] = {0, 1, 1, 2};
  if (!ValidVersion(version) || level < 0) return 0;
  return std::min(level, kHighest[version - 1]);
}

// Kind 1 returns the total codeword count, and any other kind the data codeword count; an invalid
// version gives 0.
int GetMicroQRCodewordCount(int kind, int version, int level) {
  if (!ValidVersion(version)) return 0;
  const uint16_t* row = BlockRow(version, level);
  return kind == 1 ? row[1] : row[2];
}

int GetMicroQRCapacityChars(const MicroQRAnalysisSettings& settings, const uint8_t* data, int length, int mode,
                            int version, int level) {
  if (!ValidVersion(version) || length < 0) return 0;
  const RunList runs(mode, data, length);
  return CapacityOf(runs, data, length, mode, version, level);
}

// UTF-8 is treated as byte, and a mode outside the known range becomes automatic. A versionSetting
// of s fixes the version at s+1, capped at the maximum. Otherwise a pass tries versions upward and
// stops at the first whose capacity reaches the length, or at the last version.
int AnalyzeMicroQRData(const MicroQRAnalysisSettings& settings, const uint8_t* raw, int length,
                       MicroQRAnalysis* analysis) {
  *analysis = MicroQRAnalysis{};
  if (length < 0) length = 0;
  int m = settings.mode == kQRModeUtf8 ? kQRModeByte : settings.mode;
  if (m < kQRModeAutomatic || m > kQRModeMixed) m = kQRModeAutomatic;
  const int fixed = settings.versionSetting >= 0 ? std::min(settings.versionSetting + 1, kMicroQRMaxVersion) : 0;
  auto pass = [&](const RunList& runs, int mode) {
    PassResult r;
    r.length = length;
    for (int v = fixed > 0 ? fixed : 1; v <= kMicroQRMaxVersion; ++v) {
      r.version = v;
      r.capacity = CapacityOf(runs, raw, length, mode, v, settings.level);
      if (fixed > 0 || r.capacity >= length) break;
    }
    return r;
  };
  const RunList runs(m, raw, length);
  PassResult result = pass(runs, m);
  const RunList* chosen = &runs;
  const RunList byteRuns(kQRModeByte, raw, length);
  // Mixed data is also tried as plain byte data. Mixed is kept when it needs a smaller version,
  // and also on equal versions, because both passes record the same length.
  if (IsMixed(m)) {
    const PassResult bytePass = pass(byteRuns, kQRModeByte);
    const bool keep =
        result.version < bytePass.version || (result.version == bytePass.version && bytePass.length <= result.length);
    if (!keep) {
      result = bytePass;
      m = kQRModeByte;
      chosen = &byteRuns;
    }
  }
  analysis->versionInUse = result.version;
  analysis->level = ClampMicroQRLevel(result.version, settings.level);
  analysis->chosenMode = m;
  analysis->capacity = result.capacity;
  analysis->length = result.length;
  const int bits = RunBits(result.version, raw, *chosen);
  // Fits only when the data is non-empty, within the character capacity, writable in the chosen
  // mode, and its run bits lie within the capacity bits at the clamped level.
  analysis->fits = length != 0 && length <= result.capacity && SuitsChosenMode(m, raw, length) && bits >= 0 &&
                   bits <= CapacityBits(result.version, analysis->level);
  return analysis->fits ? 1 : 0;
}

// Each wrapper fixes the mode given to Encode; the Mixed one encodes the segmented runs.
ResultCode EncodeMicroQRNumeric(int version, int level, const uint8_t* data, int length, uint8_t* codewords,
                                int dataCodewordCount) {
  return Encode(kQRModeNumeric, version, level, data, length, codewords, dataCodewordCount);
}
ResultCode EncodeMicroQRAlphanumeric(int version, int level, const uint8_t* data, int length, uint8_t* codewords,
                                     int dataCodewordCount) {
  return Encode(kQRModeAlphanumeric, version, level, data, length, codewords, dataCodewordCount);
}
ResultCode EncodeMicroQRByte(int version, int level, const uint8_t* data, int length, uint8_t* codewords,
                             int dataCodewordCount) {
  return Encode(kQRModeByte, version, level, data, length, codewords, dataCodewordCount);
}
ResultCode EncodeMicroQRKanji(int version, int level, const uint8_t* data, int length, uint8_t* codewords,
                              int dataCodewordCount) {
  return Encode(kQRModeKanji, version, level, data, length, codewords, dataCodewordCount);
}
ResultCode EncodeMicroQRMixed(int version, int level, const uint8_t* data, int length, uint8_t* codewords,
                              int dataCodewordCount) {
  return Encode(kQRModeMixed, version, level, data, length, codewords, dataCodewordCount);
}

// Appends up to 3, 5, 7 or 9 terminator zeros (M1..M4), cut short near the capacity, then zeros to
// the next byte boundary without passing the capacity. For example, with a capacity of 20 bits and
// 15 bits of data, 3 zeros give 18 and the boundary min(24, 20) gives 20. The buffer must already
// reserve the capacity.
ResultCode AppendMicroQRTerminator(BitBuffer& bits, int version, int level) {
  static const int kTerminatorBits[4] = {3, 5, 7, 9};
  if (!ValidVersion(version)) return kResultQRDoesNotFit;
  const size_t capacity = static_cast<size_t>(CapacityBits(version, level));
  if (bits.size() > capacity || bits.capacity() < capacity) return kResultQRDoesNotFit;
  bits.AppendZeros(std::min(capacity - bits.size(), static_cast<size_t>(kTerminatorBits[version - 1])));
  const size_t boundary = std::min((bits.size() + 7) / 8 * 8, capacity);
  bits.AppendZeros(boundary - bits.size());
  return 0;
}

// The bits must fill whole bytes, unless they end exactly at the capacity of an M1 or M3 symbol. A
// half codeword keeps only its high nibble. Padding then alternates 236 and 17, and the final half
// codeword of M1 or M3 is padded with 0.
ResultCode PackMicroQRCodewords(const BitBuffer& bits, uint8_t* codewords, int version, int level) {
  if (!ValidVersion(version)) return kResultQRDoesNotFit;
  const int dataCount = GetMicroQRCodewordCount(2, version, level);
  const bool half = HasHalfCodeword(version);
  const size_t size = bits.size();
  // Whole codewords only, except the four-bit last one of M1 and M3.
  const bool endsInHalf = half && static_cast<int>(size) == CapacityBits(version, level);
  if (size % 8 != 0 && !(endsInHalf && size % 8 == 4)) return kResultQRDoesNotFit;
  const int count = static_cast<int>((size + 7) / 8);
  if (count > dataCount) return kResultQRDoesNotFit;
  std::memcpy(codewords, bits.data(), static_cast<size_t>(count));
  if (size % 8 == 4) codewords[count - 1] &= 0xF0;
  for (int k = 0, i = count; i < dataCount; ++i, ++k)
    codewords[i] = (half && i == dataCount - 1) ? 0 : (k % 2 == 0 ? 236 : 17);
  return 0;
}

// A single block: entry [1] codewords in all, entry [2] of them data, and the difference is error
// correction, written after the data in the same array.
ResultCode AppendMicroQRErrorCorrection(int version, int level, uint8_t* codewords) {
  if (!ValidVersion(version)) return kResultQRDoesNotFit;
  const uint16_t* row = BlockRow(version, level);
  ComputeQRBlockECC(codewords, 1, row[1], row[2], row[1] - row[2]);
  return 0;
}

void PlaceMicroQRFunctionPatterns(int version, uint8_t* matrix) {
  if (!ValidVersion(version)) return;
  const int n = GetMicroQRSymbolSize(version);
  std::memcpy(matrix, kMicroLayout.pattern[version - 1], static_cast<size_t>(n * n));
}

// Only sets dark bits, so the data modules must start light. When all data codewords are given for
// M1 or M3, the stream skips the unused low nibble of the last data codeword. If halfAt is 20, for
// example, stream bit 20 reads byte bit 24, the top bit of the first error-correction codeword.
// The count is clipped to the data modules of the version.
void PlaceMicroQRCodewords(int version, uint8_t* matrix, const uint8_t* codewords, int count, int dataCodewordCount) {
  if (!ValidVersion(version)) return;
  const uint16_t* order = kMicroLayout.order[version - 1];
  // The bit stream: whole codewords, except the four high bits only of M1's
  // and M3's last data codeword.
  const bool half = HasHalfCodeword(version) && dataCodewordCount <= count;
  const long halfAt = half ? 8L * (dataCodewordCount - 1) + 4 : -1;  // where the four skipped bits start
  long total = 8L * count - (half ? 4 : 0);
  if (total > kMicroLayout.count[version - 1]) total = kMicroLayout.count[version - 1];
  for (long k = 0; k < total; ++k) {
    const long b = halfAt >= 0 && k >= halfAt ? k + 4 : k;
    if ((codewords[b >> 3] >> (7 - (b & 7))) & 1) matrix[order[k]] |= kQRDark;
  }
}

int IsMicroQRMaskedModule(int mask, int row, int column) { return MaskCondition(mask, row, column) ? 1 : 0; }

// Flips only data modules, because order lists no others. The mask index is taken modulo 4.
void ApplyMicroQRMask(int version, uint8_t* matrix, int mask) {
  if (!ValidVersion(version)) return;
  const uint16_t* order = kMicroLayout.order[version - 1];
  const bool* masked = kMicroLayout.masked[version - 1][mask & 3];
  for (int k = 0; k < kMicroLayout.count[version - 1]; ++k)
    if (masked[k]) matrix[order[k]] ^= kQRDark;
}

// Sums the dark bits of the last column and the last row, including the timing ends in row 0 and
// column 0. The score weights the smaller sum by 16; for example, sums 3 and 5 give 16*3+5 = 53.
// Higher is better.
int ScoreMicroQRMask(const uint8_t* matrix, int n) {
  int right = 0, bottom = 0;
  for (int i = 0; i < n; ++i) {
    right += matrix[i * n + n - 1] & kQRDark;
    bottom += matrix[(n - 1) * n + i] & kQRDark;
  }
  return 16 * std::min(right, bottom) + std::max(right, bottom);
}

// The matrix must still be unmasked. XOR with each mask's precomputed bits yields the last column
// and last row after masking, and the popcounts are scored as in ScoreMicroQRMask. The strict
// comparison keeps the lower mask on ties.
ResultCode ChooseMicroQRMask(int version, const uint8_t* matrix, int* maskOut) {
  // Only the right column and the bottom row count, so only they are masked.
  if (!ValidVersion(version)) return kResultQRDoesNotFit;
  const int n = GetMicroQRSymbolSize(version);
  uint32_t right = 0, bottom = 0;
  for (int k = 0; k < n; ++k) {
    right |= static_cast<uint32_t>(matrix[k * n + n - 1] & kQRDark) << k;
    bottom |= static_cast<uint32_t>(matrix[(n - 1) * n + k] & kQRDark) << k;
  }
  int best = 0, bestScore = -1;
  for (int mask = 0; mask < 4; ++mask) {
    const int s1 = __builtin_popcount(right ^ kMicroLayout.rightColumn[version - 1][mask]);
    const int s2 = __builtin_popcount(bottom ^ kMicroLayout.bottomRow[version - 1][mask]);
    const int score = 16 * std::min(s1, s2) + std::max(s1, s2);
    if (score > bestScore) {
      bestScore = score;
      best = mask;
    }
  }
  *maskOut = best;
  return 0;
}

int GetMicroQRFormatBits(int version, int level, int mask) {
  static const int kFirstNumber[4] = {0, 1, 3, 5};
  // Symbol numbers are 0 for M1, 1-2 for M2, 3-4 for M3 and 5-7 for M4, from the first number plus
  // the clamped level; M1 ignores the level.
  const int symbolNumber = kFirstNumber[version - 1] + (version == 1 ? 0 : ClampMicroQRLevel(version, level));
  // The 5 data bits are the symbol number in the high 3 and the mask in the low 2. Their BCH
  // remainder modulo 0x537 fills the low 10 bits, and the result is XORed with 0x4445.
  const int data = (symbolNumber << 2) | (mask & 3);
  int v = data << 10;
  for (int i = 14; i >= 10; --i)
    if (v & (1 << i)) v ^= 0x537 << (i - 10);
  return ((data << 10) | v) ^ 0x4445;
}

void PlaceMicroQRFormatInfo(int version, int level, int mask, uint8_t* matrix) {
  if (!ValidVersion(version)) return;
  const int n = GetMicroQRSymbolSize(version);
  const int bits = GetMicroQRFormatBits(version, level, mask);
  // Bits 0..7 go down column 8 at rows 1..8, and bits 8..14 go leftward along row 8 from column 7
  // to column 1. Both keep the reserved flag.
  for (int k = 0; k < 8; ++k) matrix[(k + 1) * n + 8] = static_cast<uint8_t>(kQRReserved | ((bits >> k) & 1));
  for (int k = 0; k < 7; ++k) matrix[8 * n + 7 - k] = static_cast<uint8_t>(kQRReserved | ((bits >> (8 + k)) & 1));
}

// The order of steps matters. Function patterns come first, so that placement finds the data
// modules light. The mask is chosen on the unmasked matrix, and only when q.mask is negative;
// otherwise q.mask & 3 is used. Format information goes last, so it is never masked.
ResultCode BuildMicroQRSymbolMatrix(const MicroQRSymbolRequest& q, const uint8_t* data, int length,
                                    QRSymbolMatrix* out) {
  if (!ValidVersion(q.version)) return kResultQRDoesNotFit;
  const int level = ClampMicroQRLevel(q.version, q.level);
  const int n = GetMicroQRSymbolSize(q.version);
  out->size = n;
  out->modules.assign(static_cast<size_t>(n * n), 0);
  uint8_t* matrix = out->modules.data();
  PlaceMicroQRFunctionPatterns(q.version, matrix);
  const int total = GetMicroQRCodewordCount(1, q.version, level);
  const int dataCount = GetMicroQRCodewordCount(2, q.version, level);
  uint8_t codewords[24];
  const MicroQREncoder encode = MicroQREncoderOf(q.mode);
  if (encode == nullptr) return kResultQRDoesNotFit;
  if (ResultCode r = encode(q.version, level, data, length, codewords, dataCount)) return r;
  if (ResultCode r = AppendMicroQRErrorCorrection(q.version, level, codewords)) return r;
  PlaceMicroQRCodewords(q.version, matrix, codewords, total, dataCount);
  int mask = q.mask & 3;
  if (q.mask < 0)
    if (ResultCode r = ChooseMicroQRMask(q.version, matrix, &mask)) return r;
  ApplyMicroQRMask(q.version, matrix, mask);
  PlaceMicroQRFormatInfo(q.version, level, mask, matrix);
  out->mask = mask;
  return 0;
}
