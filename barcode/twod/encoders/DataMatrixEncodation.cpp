// Data codewords from raw data bytes: the six encodation modes of ISO/IEC
// 16022, the automatic scheme with its look-ahead, the fixed schemes, and the
// choice of the symbol.
#include <algorithm>
#include <cmath>
#include <new>

#include "barcode/twod/encoders/DataMatrix.h"

using Mode = DataMatrixEncodation;

namespace {

constexpr int kUnlatch = 254;
constexpr int kUpperShift = 235;
constexpr int kFNC1 = 232;
constexpr int kEdifactUnlatchValue = 31;
constexpr int kEdifactUnlatchCodeword = kEdifactUnlatchValue << 2;  // 124: the value alone in a codeword

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

int ShapeCount(int shape) { return shape == 1 ? kDataMatrixRectangleCount : kDataMatrixSquareCount; }

int Capacity(int symbolIndex) { return DataMatrixSymbolTable[symbolIndex][kDMDataCapacity]; }

// The value of a byte in the basic set of C40 or Text; -1 outside it.
int BasicValue(unsigned char b, Mode mode) {
  if (b == ' ') return 3;
  if (IsDigit(b)) return b - '0' + 4;
  const unsigned char first = mode == Mode::C40 ? 'A' : 'a';
  if (b >= first && b < first + 26) return b - first + 14;
  return -1;
}

// The C40 or Text values of one byte: the shift and the value in the shift
// set, or Shift 2 and Upper Shift before the values of byte - 128.
int TextValues(unsigned char b, Mode mode, int* out) {
  int n = 0;
  if (b >= 128) {
    out[n++] = 1;
    out[n++] = 30;
    b = static_cast<unsigned char>(b - 128);
  }
  const int basic = BasicValue(b, mode);
  if (basic >= 0) {
    out[n++] = basic;
  } else if (b < 32) {
    out[n++] = 0;
    out[n++] = b;
  } else if (b <= 47) {
    out[n++] = 1;
    out[n++] = b - 33;
  } else if (b <= 64) {
    out[n++] = 1;
    out[n++] = b - 58 + 15;
  } else if (b >= 91 && b <= 95) {
    out[n++] = 1;
    out[n++] = b - 91 + 22;
  } else {
    out[n++] = 2;
    if (mode == Mode::C40) out[n++] = b - 96;               // 96-127
    else if (b == 96) out[n++] = 0;                          // `
    else if (b >= 'A' && b <= 'Z') out[n++] = b - 'A' + 1;   // capitals
    else out[n++] = b - 123 + 27;                            // { | } ~ DEL
  }
  return n;
}

int X12Value(unsigned char b) {
  if (b == '\r') return 0;
  if (b == '*') return 1;
  if (b == '>') return 2;
  if (b == ' ') return 3;
  if (IsDigit(b)) return b - '0' + 4;
  return b - 'A' + 14;  // capitals; callers pass only the X12 set
}

struct PendingValue {
  int value;
  int source;  // index of the data byte it came from
};

// One encoder run over the data. Every mode keeps its own rules; what they
// share is the codeword list, the position, the ASCII window and the latch
// that can be taken back.
class Encoder {
 public:
  Encoder(bool gs1, const unsigned char* data, int length, int shape, int size)
      : gs1_(gs1), data_(data), length_(length), shape_(shape == 1 ? 1 : 0), limit_(DataMatrixCodewordLimit(shape_)) {
    // A size outside the shape's rows is taken as automatic, so that no
    // table row outside the shape is ever read.
    if (size >= 0 && size < ShapeCount(shape_)) fixedSymbol_ = shape_ == 1 ? size + kDataMatrixFirstRectangle : size;
    codewords_.reserve(static_cast<size_t>(std::min(length, limit_)) + 8);
  }

  DataMatrixCodewords Auto();
  DataMatrixCodewords Ascii();
  DataMatrixCodewords Triples(Mode scheme);
  DataMatrixCodewords Edifact();
  DataMatrixCodewords Base256();

 private:
  int Count() const { return static_cast<int>(codewords_.size()); }
  bool Over() const { return Count() > limit_; }
  void Put(int codeword) { codewords_.push_back(static_cast<uint8_t>(codeword)); }
  void PutLatch(Mode mode) {
    Put(GetDataMatrixLatch(mode));
    latchEnd_ = codewords_.size();
  }
  bool Fnc1(unsigned char b) const { return gs1_ && b == kFNC1; }
  void PutAscii(unsigned char b) {
    if (Fnc1(b)) {
      Put(kFNC1);
    } else if (b >= 128) {
      Put(kUpperShift);
      Put(b - 127);
    } else {
      Put(b + 1);
    }
  }
  int AsciiLength(unsigned char b) const { return !Fnc1(b) && b >= 128 ? 2 : 1; }
  // The capacity the end of the data has to fit: the fixed symbol's, or the
  // smallest of the shape that holds n codewords (0 when none does).
  int EndCapacity(int n) const { return fixedSymbol_ >= 0 ? Capacity(fixedSymbol_) : FindDataMatrixCapacity(n, shape_); }
  bool StartsWithFnc1() const { return length_ > 0 && Fnc1(data_[0]); }
  // The start of every fixed scheme but ASCII: FNC1 first in GS1 mode, then the latch.
  void Begin(Mode scheme) {
    if (StartsWithFnc1()) {
      Put(kFNC1);
      ++pos_;
    }
    PutLatch(scheme);
    mode_ = scheme;
  }
  DataMatrixCodewords Finish() {
    DataMatrixCodewords result;
    if (failed_ || Over()) {
      result.result = kResultTooMuchData;
      return result;
    }
    result.codewords = std::move(codewords_);
    result.finalMode = mode_;
    return result;
  }

  void AutoAsciiStep();
  // A C40, Text or X12 run; lookAhead in the automatic scheme.
  void TripleRun(bool lookAhead);
  void WriteTriples();
  void TripleEndOfData();
  void X12EndOfData();
  // One EDIFACT group.
  void EdifactGroup();
  // One Base 256 field from the position; lookAhead ends it where another
  // mode is better, otherwise it takes every remaining byte.
  void Base256Field(bool lookAhead);
  // In the fixed schemes' ASCII stretches: one byte, or a digit pair inside the window.
  void WindowStep(bool digitPairs);

  const bool gs1_;
  const unsigned char* const data_;
  const int length_;
  const int shape_;
  const int limit_;
  int fixedSymbol_ = -1;
  std::vector<uint8_t> codewords_;
  Mode mode_ = Mode::ASCII;
  int pos_ = 0;
  int window_ = 0;
  size_t latchEnd_ = static_cast<size_t>(-1);
  bool failed_ = false;
  // Set by an end-of-data unlatch of a fixed C40 or Text scheme: the rest
  // stays ASCII.
  bool asciiRest_ = false;
  std::vector<PendingValue> pending_;
};

void Encoder::WindowStep(bool digitPairs) {
  if (digitPairs && window_ >= 2 && pos_ + 1 < length_ && IsDigit(data_[pos_]) && IsDigit(data_[pos_ + 1])) {
    Put(GetDigitPairCodeword(data_[pos_], data_[pos_ + 1]));
    pos_ += 2;
    window_ -= 2;
    return;
  }
  if (window_ > 0) --window_;
  PutAscii(data_[pos_++]);
}

void Encoder::AutoAsciiStep() {
  if (pos_ + 1 < length_ && IsDigit(data_[pos_]) && IsDigit(data_[pos_ + 1])) {
    Put(GetDigitPairCodeword(data_[pos_], data_[pos_ + 1]));
    pos_ += 2;
    window_ = std::max(0, window_ - 2);
    return;
  }
  if (window_ > 0) {
    --window_;
    PutAscii(data_[pos_++]);
    return;
  }
  const Mode next = LookAheadDataMatrixMode(data_, length_, pos_, Mode::ASCII);
  if (next != Mode::ASCII) {
    PutLatch(next);
    mode_ = next;
    return;
  }
  PutAscii(data_[pos_++]);
}

void Encoder::WriteTriples() {
  size_t used = 0;
  while (pending_.size() - used >= 3) {
    const int v = 1600 * pending_[used].value + 40 * pending_[used + 1].value + pending_[used + 2].value + 1;
    Put(v >> 8);
    Put(v & 255);
    used += 3;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

void Encoder::TripleRun(bool lookAhead) {
  const Mode runMode = mode_;
  pending_.clear();
  while (pos_ < length_) {
    const unsigned char b = data_[pos_];
    const bool fnc1 = Fnc1(b);
    if (fnc1 || (runMode == Mode::X12 && !IsDataMatrixCharClass(b, 8))) {
      // Leave to ASCII; the pending values are encoded again there. Right
      // after the latch the latch is taken back instead: a latch followed at
      // once by its unlatch is valid but misread by some decoders (libdmtx).
      if (codewords_.size() == latchEnd_) codewords_.pop_back();
      else Put(kUnlatch);
      mode_ = Mode::ASCII;
      const int back = pending_.empty() ? pos_ : pending_.front().source;
      window_ = fnc1 ? pos_ - back + 1 : static_cast<int>(pending_.size()) + 1;
      pos_ = back;
      pending_.clear();
      return;
    }
    int values[4];
    const int n = runMode == Mode::X12 ? (values[0] = X12Value(b), 1) : TextValues(b, runMode, values);
    for (int k = 0; k < n; ++k) pending_.push_back({values[k], pos_});
    ++pos_;
    if (pending_.size() < 3) continue;
    WriteTriples();
    if (Over()) return;
    if (lookAhead) {
      const int from = pending_.empty() ? pos_ : pending_.front().source;
      const Mode next = LookAheadDataMatrixMode(data_, length_, from, runMode);
      if (next != runMode) {
        Put(kUnlatch);
        if (next != Mode::ASCII) PutLatch(next);
        mode_ = next;
        pos_ = from;
        pending_.clear();
        return;
      }
    }
    if (pending_.empty()) return;
  }
  if (pending_.empty()) return;
  if (runMode == Mode::X12) X12EndOfData();
  else TripleEndOfData();
}

void Encoder::TripleEndOfData() {
  const int count = Count();
  int remaining = EndCapacity(count + 1) - count;
  if (remaining < 0) {
    failed_ = true;
    return;
  }
  // One codeword left for one character: that character in ASCII, without
  // an unlatch. Only a whole character can go this way: a lone value that
  // ends a shifted byte of 128 or more (its shifts already in a triple) has
  // no single ASCII codeword.
  const PendingValue& first = pending_.front();
  int whole[4];
  if (remaining == 1 && pending_.size() == 1 && TextValues(data_[first.source], mode_, whole) == 1) {
    Put(data_[first.source] + 1);
    pending_.clear();
    return;
  }
  if (fixedSymbol_ < 0) {
    remaining = FindDataMatrixCapacity(count + 2, shape_) - count;
    if (remaining < 0) {
      failed_ = true;
      return;
    }
  }
  if (remaining == 2 && pending_.size() == 2) {
    pending_.push_back({0, first.source});  // Shift 1 fills the triple
    WriteTriples();
    return;
  }
  if (codewords_.size() == latchEnd_) codewords_.pop_back();  // as when leaving for ASCII in a run
  else Put(kUnlatch);
  mode_ = Mode::ASCII;
  pos_ = first.source;
  pending_.clear();
  asciiRest_ = true;
}

void Encoder::X12EndOfData() {
  if (codewords_.size() == latchEnd_) codewords_.pop_back();  // nothing since the latch: take it back
  else Put(kUnlatch);
  mode_ = Mode::ASCII;
  window_ = static_cast<int>(pending_.size()) + 1;
  pos_ = pending_.front().source;
  pending_.clear();
}

void Encoder::EdifactGroup() {
  int values[4];
  int n = 0;
  const int first = pos_;
  bool fnc1 = false;
  while (n < 4 && pos_ < length_) {
    const unsigned char b = data_[pos_];
    if (Fnc1(b)) {
      fnc1 = true;
      break;
    }
    if (!IsDataMatrixCharClass(b, 4)) break;
    values[n++] = b & 63;
    ++pos_;
  }
  if (fnc1) values[n++] = kEdifactUnlatchValue;
  // The codewords that hold the values: an unlatch that ends in the second
  // codeword (FNC1 after one value) leaves the third to ASCII, where a zero
  // filler would be an invalid codeword.
  const auto write = [&] {
    const int used = n;
    while (n < 4) values[n++] = 0;
    Put(((values[0] << 2) | (values[1] >> 4)) & 255);
    Put((((values[1] & 15) << 4) | (values[2] >> 2)) & 255);
    if (used > 2) Put((((values[2] & 3) << 6) | values[3]) & 255);
  };
  if (n == 4) {
    write();
    if (fnc1) {
      mode_ = Mode::ASCII;
      window_ = 1;
    }
    return;
  }
  if (n >= 2) {
    if (values[n - 1] != kEdifactUnlatchValue) values[n++] = kEdifactUnlatchValue;
    write();
    mode_ = Mode::ASCII;
    if (fnc1) window_ = 1;
    return;
  }
  // None or one value: the group is dropped and its bytes go to ASCII.
  pos_ = first;
  if (codewords_.size() == latchEnd_) {
    codewords_.pop_back();
  } else {
    const int count = Count();
    const int remaining = EndCapacity(count + 1) - count;
    const int left = length_ - pos_;
    // Where the symbol ends within two codewords, the decoder returns to
    // ASCII by itself; the rest of the data must then fit in them.
    const bool implicitAscii =
        (left == 1 && remaining <= 2 && AsciiLength(data_[pos_]) <= remaining) ||
        (left == 2 && data_[pos_] < 128 && data_[pos_ + 1] < 128 && remaining == 2);
    if (!implicitAscii) Put(kEdifactUnlatchCodeword);
  }
  mode_ = Mode::ASCII;
  window_ = n + 1;
}

void Encoder::Base256Field(bool lookAhead) {
  const int start = pos_;
  Mode next = Mode::Base256;
  int n = 0;
  // FNC1 has no Base 256 form: the field ends before it, and FNC1 follows
  // in ASCII.
  bool atFnc1 = false;
  while (pos_ < length_ && n < kDataMatrixMaxBase256Field) {
    if (Fnc1(data_[pos_])) {
      atFnc1 = true;
      break;
    }
    if (n > 0 && lookAhead) {
      next = LookAheadDataMatrixMode(data_, length_, pos_, Mode::Base256);
      if (next != Mode::Base256) break;
    }
    ++n;
    ++pos_;
  }
  if (n == 0) {  // the latch came right before an FNC1: take it back
    if (codewords_.size() == latchEnd_) codewords_.pop_back();
    mode_ = Mode::ASCII;
    window_ = 1;
    return;
  }
  if (!lookAhead && !atFnc1 && pos_ < length_) {  // more than one field can hold
    failed_ = true;
    return;
  }
  if (n >= 250) {
    Put(Randomize255(n / 250 + 249, Count() + 1));
    Put(Randomize255(n % 250, Count() + 1));
  } else {
    Put(Randomize255(n, Count() + 1));
  }
  for (int k = 0; k < n; ++k) Put(Randomize255(data_[start + k], Count() + 1));
  if (atFnc1) {
    mode_ = Mode::ASCII;
    window_ = 1;
  } else if (next != Mode::Base256) {
    if (next != Mode::ASCII) PutLatch(next);
    mode_ = next;
  }
}

DataMatrixCodewords Encoder::Auto() {
  while (pos_ < length_ && !failed_) {
    switch (mode_) {
      case Mode::ASCII: AutoAsciiStep(); break;
      case Mode::C40:
      case Mode::Text:
      case Mode::X12: TripleRun(true); break;
      case Mode::EDIFACT: EdifactGroup(); break;
      case Mode::Base256: Base256Field(true); break;
      default: failed_ = true; break;
    }
    if (Over()) break;
  }
  return Finish();
}

DataMatrixCodewords Encoder::Ascii() {
  while (pos_ < length_ && !Over()) {
    if (pos_ + 1 < length_ && IsDigit(data_[pos_]) && IsDigit(data_[pos_ + 1])) {
      Put(GetDigitPairCodeword(data_[pos_], data_[pos_ + 1]));
      pos_ += 2;
    } else {
      PutAscii(data_[pos_++]);
    }
  }
  return Finish();
}

DataMatrixCodewords Encoder::Triples(Mode scheme) {
  Begin(scheme);
  while (pos_ < length_ && !failed_ && !Over()) {
    if (mode_ == scheme) {
      TripleRun(false);
    } else if (window_ > 0) {
      WindowStep(true);
    } else if (asciiRest_ || (scheme == Mode::X12 && !IsDataMatrixCharClass(data_[pos_], 8))) {
      PutAscii(data_[pos_++]);
    } else {
      PutLatch(scheme);
      mode_ = scheme;
    }
  }
  return Finish();
}

DataMatrixCodewords Encoder::Edifact() {
  Begin(Mode::EDIFACT);
  while (pos_ < length_ && !failed_ && !Over()) {
    if (mode_ == Mode::EDIFACT) {
      EdifactGroup();
    } else if (window_ > 0 || !IsDataMatrixCharClass(data_[pos_], 4)) {
      WindowStep(false);
    } else {
      PutLatch(Mode::EDIFACT);
      mode_ = Mode::EDIFACT;
    }
  }
  return Finish();
}

DataMatrixCodewords Encoder::Base256() {
  if (StartsWithFnc1()) {
    Put(kFNC1);
    ++pos_;
  }
  // One field of the remaining bytes; in GS1 mode every FNC1 goes between
  // fields in ASCII. An empty field would read as "to the end of the
  // symbol": none is written.
  while (pos_ < length_ && !failed_ && !Over()) {
    if (Fnc1(data_[pos_])) {
      Put(kFNC1);
      ++pos_;
      mode_ = Mode::ASCII;
      continue;
    }
    PutLatch(Mode::Base256);
    mode_ = Mode::Base256;
    Base256Field(false);
  }
  return Finish();
}

template <typename Run>
DataMatrixCodewords Guarded(Run run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    DataMatrixCodewords failed;
    failed.result = -108;
    return failed;
  }
}

bool Usable(const unsigned char* data, int length) { return data != nullptr && length > 0; }

}  // namespace

int FindDataMatrixCapacity(int n, int shape) {
  const int index = FindDataMatrixSymbol(n, shape);
  return index < 0 ? 0 : Capacity(index);
}

int FindDataMatrixSymbol(int n, int shape) {
  const int first = shape == 1 ? kDataMatrixFirstRectangle : 0;
  const int end = first + ShapeCount(shape == 1 ? 1 : 0);
  for (int index = first; index < end; ++index)
    if (Capacity(index) >= n) return index;
  return -1;
}

int IsDataMatrixCharClass(unsigned char b, int charClass) {
  switch (charClass) {
    case 0: return b < 128;
    case 1: return b == ' ' || IsDigit(b) || (b >= 'A' && b <= 'Z');
    case 2: return b == ' ' || IsDigit(b) || (b >= 'a' && b <= 'z');
    case 3: return b == '\r' || b == '*' || b == '>';
    case 4: return b >= 32 && b <= 94;
    case 5: return b == 232 || b == 233 || b == 234 || b == 241;
    case 6: return IsDigit(b);
    case 7: return b >= 128;
    case 8: return IsDataMatrixCharClass(b, 3) || IsDataMatrixCharClass(b, 1);
    default: return 0;
  }
}

namespace {

// The counts are kept in single precision as the look-ahead was defined;
// each increment is added in double precision.
void Add(float& count, double increment) { count = static_cast<float>(static_cast<double>(count) + increment); }

int Whole(float count) { return static_cast<int>(count); }

// std::ceil for the counts, which are never negative and stay far below
// 2^23 (so their whole part is exact as an int): without the library call the
// baseline instruction set needs for it.
float Ceil(float count) {
  if (!(count >= 0 && count < 8388608.0f)) return std::ceil(count);
  const float whole = static_cast<float>(static_cast<int>(count));
  return whole < count ? whole + 1 : whole;
}

// The classes the look-ahead asks about, a bit each, for every byte.
enum : uint8_t {
  kClassC40 = 1,
  kClassText = 2,
  kClassX12 = 4,
  kClassEdifact = 8,
  kClassBase256 = 16,
  kClassDigit = 32,
};
struct ClassTable {
  uint8_t bits[256];
};
const ClassTable& LookAheadClasses() {
  static const ClassTable table = [] {
    ClassTable t{};
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      t.bits[b] = static_cast<uint8_t>((IsDataMatrixCharClass(byte, 1) ? kClassC40 : 0) |
                                       (IsDataMatrixCharClass(byte, 2) ? kClassText : 0) |
                                       (IsDataMatrixCharClass(byte, 8) ? kClassX12 : 0) |
                                       (IsDataMatrixCharClass(byte, 4) ? kClassEdifact : 0) |
                                       (IsDataMatrixCharClass(byte, 5) ? kClassBase256 : 0) |
                                       (IsDigit(byte) ? kClassDigit : 0));
    }
    return t;
  }();
  return table;
}

}  // namespace

DataMatrixEncodation LookAheadDataMatrixMode(const unsigned char* data, int length, int position, Mode currentMode) {
  if (data == nullptr || position >= length || position < 0) return currentMode;
  enum { A, C, T, X, E, B };
  float c[6];
  if (currentMode == Mode::ASCII) {
    c[A] = 0, c[C] = 1, c[T] = 1, c[X] = 1, c[E] = 1, c[B] = 1.25f;
  } else {
    c[A] = 1, c[C] = 2, c[T] = 2, c[X] = 2, c[E] = 2, c[B] = 2.25f;
    switch (currentMode) {
      case Mode::C40: c[C] = 0; break;
      case Mode::Text: c[T] = 0; break;
      case Mode::X12: c[X] = 0; break;
      case Mode::EDIFACT: c[E] = 0; break;
      case Mode::Base256: c[B] = 0; break;
      default: break;
    }
  }
  const ClassTable& classes = LookAheadClasses();
  int counted = 0;
  for (int p = position; p < length; ++p) {
    const unsigned char b = data[p];
    const unsigned in = classes.bits[b];
    const bool high = b >= 128;
    if ((in & kClassDigit) != 0) {
      Add(c[A], 0.5);
    } else {
      c[A] = Ceil(c[A]);
      Add(c[A], high ? 2.0 : 1.0);
    }
    Add(c[C], (in & kClassC40) != 0 ? 2.0 / 3.0 : high ? 8.0 / 3.0 : 4.0 / 3.0);
    Add(c[T], (in & kClassText) != 0 ? 2.0 / 3.0 : high ? 8.0 / 3.0 : 4.0 / 3.0);
    Add(c[X], (in & kClassX12) != 0 ? 2.0 / 3.0 : high ? 13.0 / 3.0 : 10.0 / 3.0);
    Add(c[E], (in & kClassEdifact) != 0 ? 3.0 / 4.0 : high ? 17.0 / 4.0 : 13.0 / 4.0);
    Add(c[B], (in & kClassBase256) != 0 ? 4.0 : 1.0);
    if (++counted < 4) continue;

    const int tA = Whole(c[A]), tC = Whole(c[C]), tT = Whole(c[T]), tX = Whole(c[X]), tE = Whole(c[E]),
              tB = Whole(c[B]);
    if (MinOfFive(tC, tT, tX, tE, tB) >= c[A] + 1.0) return Mode::ASCII;
    if (c[A] >= c[B] + 1.0) return Mode::Base256;
    if (std::min(std::min(tC, tT), std::min(tX, tE)) > c[B] + 1.0) return Mode::Base256;
    if (MinOfFive(tA, tC, tT, tX, tB) > c[E] + 1.0) return Mode::EDIFACT;
    if (MinOfFive(tA, tC, tX, tE, tB) > c[T] + 1.0) return Mode::Text;
    if (MinOfFive(tA, tC, tT, tE, tB) > c[X] + 1.0) return Mode::X12;
    if (std::min(std::min(tA, tT), std::min(tE, tB)) > c[C] + 1.0) {
      if (c[C] < c[X]) return Mode::C40;
      if (c[C] == c[X]) {
        for (int q = p + 1; q < length; ++q) {
          if (IsDataMatrixCharClass(data[q], 3)) return Mode::X12;
          if (!IsDataMatrixCharClass(data[q], 1)) break;
        }
        return Mode::C40;
      }
    }
  }
  int r[6];
  for (int k = 0; k < 6; ++k) r[k] = static_cast<int>(Ceil(c[k]));
  if (r[A] <= MinOfFive(r[C], r[T], r[X], r[E], r[B])) return Mode::ASCII;
  if (r[B] < MinOfFive(r[A], r[C], r[T], r[X], r[E])) return Mode::Base256;
  if (r[E] < MinOfFive(r[A], r[C], r[T], r[X], r[B])) return Mode::EDIFACT;
  if (r[T] < MinOfFive(r[A], r[C], r[X], r[E], r[B])) return Mode::Text;
  if (r[X] < MinOfFive(r[A], r[C], r[T], r[E], r[B])) return Mode::X12;
  return Mode::C40;
}

int GetDataMatrixLatch(Mode mode) {
  switch (mode) {
    case Mode::C40: return 230;
    case Mode::Text: return 239;
    case Mode::X12: return 238;
    case Mode::EDIFACT: return 240;
    case Mode::Base256: return 231;
    default: return kUnlatch;
  }
}

int GetDigitPairCodeword(unsigned char first, unsigned char second) {
  return 130 + (first - '0') * 10 + (second - '0');
}

int MinOfFive(int a, int b, int c, int d, int e) { return std::min(std::min(std::min(a, b), std::min(c, d)), e); }

int Randomize255(int value, int position) {
  const int v = value + (149 * position) % 255 + 1;
  return v > 255 ? v - 256 : v;
}

DataMatrixCodewords EncodeDataMatrixAuto(bool gs1Mode, const unsigned char* data, int length, int shape, int size) {
  if (!Usable(data, length)) return {};
  return Guarded([&] { return Encoder(gs1Mode, data, length, shape, size).Auto(); });
}

DataMatrixCodewords EncodeDataMatrixASCII(bool gs1Mode, const unsigned char* data, int length, int shape) {
  if (!Usable(data, length)) return {};
  return Guarded([&] { return Encoder(gs1Mode, data, length, shape, -2).Ascii(); });
}

DataMatrixCodewords EncodeDataMatrixC40Text(bool gs1Mode, const unsigned char* data, int length, Mode mode, int shape,
                                            int size) {
  if (!Usable(data, length)) return {};
  if (mode != Mode::C40 && mode != Mode::Text) mode = Mode::C40;
  return Guarded([&] { return Encoder(gs1Mode, data, length, shape, size).Triples(mode); });
}

DataMatrixCodewords EncodeDataMatrixX12(bool gs1Mode, const unsigned char* data, int length, int shape) {
  if (!Usable(data, length)) return {};
  return Guarded([&] { return Encoder(gs1Mode, data, length, shape, -2).Triples(Mode::X12); });
}

DataMatrixCodewords EncodeDataMatrixEDIFACT(bool gs1Mode, const unsigned char* data, int length, int shape, int size) {
  if (!Usable(data, length)) return {};
  return Guarded([&] { return Encoder(gs1Mode, data, length, shape, size).Edifact(); });
}

DataMatrixCodewords EncodeDataMatrixBase256(bool gs1Mode, const unsigned char* data, int length, int shape) {
  if (!Usable(data, length)) return {};
  return Guarded([&] { return Encoder(gs1Mode, data, length, shape, -2).Base256(); });
}

DataMatrixEncoding EncodeDataMatrix(const unsigned char* data, int length, const DataMatrixSettings& s) {
  DataMatrixEncoding out;
  if (!Usable(data, length) || (s.shape != 0 && s.shape != 1)) return out;
  const int size = s.shape == 1 ? s.rectangleSize : s.squareSize;
  if (size >= ShapeCount(s.shape)) return out;
  if (s.scheme < static_cast<int>(Mode::Auto) || s.scheme > static_cast<int>(Mode::Base256)) return out;
  switch (static_cast<Mode>(s.scheme)) {
    case Mode::Auto: out.data = EncodeDataMatrixAuto(s.gs1, data, length, s.shape, size); break;
    case Mode::ASCII: out.data = EncodeDataMatrixASCII(s.gs1, data, length, s.shape); break;
    case Mode::C40:
    case Mode::Text:
      out.data = EncodeDataMatrixC40Text(s.gs1, data, length, static_cast<Mode>(s.scheme), s.shape, size);
      break;
    case Mode::X12: out.data = EncodeDataMatrixX12(s.gs1, data, length, s.shape); break;
    case Mode::EDIFACT: out.data = EncodeDataMatrixEDIFACT(s.gs1, data, length, s.shape, size); break;
    case Mode::Base256: out.data = EncodeDataMatrixBase256(s.gs1, data, length, s.shape); break;
    default: return out;  // -1
  }
  if (out.data.result != 0) return out;
  const int count = static_cast<int>(out.data.codewords.size());
  const int index = size < 0 ? FindDataMatrixSymbol(count, s.shape)
                             : (s.shape == 1 ? size + kDataMatrixFirstRectangle : size);
  if (index < 0) return out;
  const int capacity = Capacity(index);
  out.symbolIndex = index;
  out.fits = capacity >= count ? 1 : 0;
  out.ratio = static_cast<float>(count) / static_cast<float>(capacity);
  return out;
}
