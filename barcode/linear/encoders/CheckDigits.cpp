#include "barcode/linear/encoders/CheckDigits.h"

#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char DigitChar(int value) { return static_cast<char>('0' + value); }

// Sum of weight(position) x digit over the text, position 1 being the last
// character; weight is called for every position, digit or not.
template <typename Weight>
long WeightedSum(std::string_view text, Weight weight) {
  long sum = 0;
  for (size_t position = 1; position <= text.size(); ++position) {
    const char c = text[text.size() - position];
    const long w = weight(position);
    if (IsDigit(c)) sum += w * (c - '0');
  }
  return sum;
}

std::optional<char> Mod11Result(long sum) {
  const long r = sum % 11;
  if (r == 1) return std::nullopt;
  return DigitChar(static_cast<int>((11 - r) % 11));
}

// The two weight tables of the weighted modulus 11, each repeating every 12
// positions from position 1.
constexpr int kWeightedMod11First[12] = {2, 6, 3, 5, 4, 8, 7, 10, 9, 5, 3, 6};
constexpr int kWeightedMod11Second[12] = {9, 5, 8, 6, 7, 3, 4, 10, 2, 6, 8, 5};

int Store(std::optional<char> result, char* out) {
  if (!result) return 0;
  if (out != nullptr) *out = *result;
  return 1;
}

}  // namespace

char ComputeMod10CheckDigit(std::string_view text, Mod10Weighting weighting) {
  long sum = 0;
  for (size_t position = 1; position <= text.size(); ++position) {
    const char c = text[text.size() - position];
    if (!IsDigit(c)) continue;
    const int d = c - '0';
    if (position % 2 == 0) {
      sum += d;
      continue;
    }
    switch (weighting) {
      case Mod10Weighting::k21Split: sum += d < 5 ? 2 * d : 2 * d - 9; break;
      case Mod10Weighting::k21Whole: sum += 2 * d; break;
      case Mod10Weighting::k31: sum += 3 * d; break;
    }
  }
  return DigitChar(static_cast<int>((10 - sum % 10) % 10));
}

std::optional<char> ComputeMod11W27CheckDigit(std::string_view text) {
  return Mod11Result(WeightedSum(text, [](size_t p) { return static_cast<long>(2 + (p - 1) % 6); }));
}

std::optional<char> ComputeMod11W123CheckDigit(std::string_view text) {
  return Mod11Result(WeightedSum(text, [](size_t p) { return static_cast<long>(p); }));
}

std::optional<char> ComputeWeightedMod11CheckDigit(std::string_view text) {
  const long first = WeightedSum(text, [](size_t p) { return static_cast<long>(kWeightedMod11First[(p - 1) % 12]); });
  if (first % 11 != 1) return Mod11Result(first);
  return Mod11Result(WeightedSum(text, [](size_t p) { return static_cast<long>(kWeightedMod11Second[(p - 1) % 12]); }));
}

char ComputeCode11CheckChar(std::string_view text, int maxWeight) {
  if (maxWeight < 1) maxWeight = 1;
  long sum = 0;
  long w = 1;  // 1, 2, ..., maxWeight, 1, ... from the last character
  for (size_t position = 1; position <= text.size(); ++position) {
    const char c = text[text.size() - position];
    if (IsDigit(c)) sum += w * (c - '0');
    else if (c == '-') sum += w * 10;
    w = w == maxWeight ? 1 : w + 1;
  }
  const int r = static_cast<int>(sum % 11);
  return r == 10 ? '-' : DigitChar(r);
}

std::optional<char> ComputeDRCheckDigit(std::string_view text, int modulus, bool subtract) {
  if (modulus != 7 && modulus != 9) return std::nullopt;
  int r = 0;
  for (char c : text)
    if (IsDigit(c)) r = (10 * r + (c - '0')) % modulus;
  if (!subtract) return DigitChar(r);
  return DigitChar(r == 0 ? 0 : modulus - r);
}

std::optional<char> ComputeNumericCheckDigit(int16_t kind, std::string_view digits) {
  switch (static_cast<NumericCheckKind>(kind)) {
    case NumericCheckKind::kMod10W21Split: return ComputeMod10CheckDigit(digits, Mod10Weighting::k21Split);
    case NumericCheckKind::kMod10W21Whole: return ComputeMod10CheckDigit(digits, Mod10Weighting::k21Whole);
    case NumericCheckKind::kMod10W31: return ComputeMod10CheckDigit(digits, Mod10Weighting::k31);
    case NumericCheckKind::kMod11W27: return ComputeMod11W27CheckDigit(digits);
    case NumericCheckKind::kMod11W123: return ComputeMod11W123CheckDigit(digits);
    case NumericCheckKind::kWeightedMod11: return ComputeWeightedMod11CheckDigit(digits);
    case NumericCheckKind::kDR7: return ComputeDRCheckDigit(digits, 7, false);
    case NumericCheckKind::kDSR7: return ComputeDRCheckDigit(digits, 7, true);
    case NumericCheckKind::kDR9: return ComputeDRCheckDigit(digits, 9, false);
    case NumericCheckKind::kDSR9: return ComputeDRCheckDigit(digits, 9, true);
  }
  return std::nullopt;
}

int ComputeMod11W27CheckDigit(const unsigned char* data, char* out) {
  return Store(ComputeMod11W27CheckDigit(LengthPrefixedView(data)), out);
}

int ComputeMod11W123CheckDigit(const unsigned char* data, char* out) {
  return Store(ComputeMod11W123CheckDigit(LengthPrefixedView(data)), out);
}

int ComputeWeightedMod11CheckDigit(const unsigned char* data, char* out) {
  return Store(ComputeWeightedMod11CheckDigit(LengthPrefixedView(data)), out);
}

int ComputeCode11CheckChar(const unsigned char* data, short maxWeight, char* out) {
  return Store(ComputeCode11CheckChar(LengthPrefixedView(data), maxWeight), out);
}

int ComputeDRCheckDigit(const unsigned char* data, short modulus, int subtract, char* out) {
  return Store(ComputeDRCheckDigit(LengthPrefixedView(data), modulus, subtract != 0), out);
}
