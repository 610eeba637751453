#include "barcode/linear/encoders/TwoOfFive.h"

#include <string>

#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"

namespace {

constexpr size_t kMaxDataBytes = 251;  // room for a padding zero and two check digits
constexpr size_t kMaxTextBytes = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsKnownMode(int16_t mode) {
  return mode == kCheckDigitNone || mode == kCheckDigitCheckAndCorrect || mode == kCheckDigitAppend;
}

std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (IsDigit(c)) digits.push_back(c);
  return digits;
}

// Writes check over the last digit of text (scanning from its end), and the
// digit before it when there are two; bytes after them stay.
void OverwriteLastDigits(std::string& text, std::string_view check) {
  size_t i = text.size();
  for (size_t k = check.size(); k > 0 && i > 0;) {
    --i;
    if (IsDigit(text[i])) text[i] = check[--k];
  }
}

// Common steps of the Interleaved and the plain numeric checks.
EncodedSymbol EncodeDigits(std::string_view data, int16_t mode, int16_t kind, bool pairs) {
  EncodedSymbol s;
  s.checkText = mode == kCheckDigitNone ? "" : "?";
  if (!IsKnownMode(mode) || data.empty() || data.size() > kMaxDataBytes) return s;
  if (mode == kCheckDigitCheckAndCorrect && data.size() < 2) return s;

  std::string text(data);
  std::string digits = DigitsOf(data);
  if (mode == kCheckDigitCheckAndCorrect && !digits.empty()) digits.pop_back();  // the old check digit
  if (digits.empty()) return s;

  // The symbol holds pairs: with a check digit to come, an even count is the one to pad.
  if (pairs && (digits.size() % 2 == 0) == (mode != kCheckDigitNone)) {
    digits.insert(digits.begin(), '0');
    text.insert(text.begin(), '0');
  }
  if (mode != kCheckDigitNone) {
    const std::optional<char> c = ComputeNumericCheckDigit(kind, digits);
    if (!c) return s;
    if (mode == kCheckDigitAppend) text.push_back(*c);
    else OverwriteLastDigits(text, std::string_view(&*c, 1));
    digits.push_back(*c);
    s.checkText = std::string(1, *c);
  }
  s.valid = true;
  s.data = text;
  s.displayText = std::move(text);
  s.symbolData = std::move(digits);
  return s;
}

bool IsTwoDigitMSIKind(int16_t kind) {
  return kind == static_cast<int16_t>(MSICheckKind::kMod10Mod10) ||
         kind == static_cast<int16_t>(MSICheckKind::kMod11Mod10);
}

}  // namespace

EncodedSymbol EncodeInterleaved2of5(std::string_view data, int16_t mode, int16_t kind) {
  return EncodeDigits(data, mode, kind, true);
}

EncodedSymbol EncodeNumeric2of5(std::string_view data, int16_t mode, int16_t kind) {
  return EncodeDigits(data, mode, kind, false);
}

EncodedSymbol EncodeMSIPlessey(std::string_view data, int16_t mode, int16_t kind) {
  EncodedSymbol s;
  const size_t checkCount = IsTwoDigitMSIKind(kind) ? 2 : 1;
  s.checkText = mode == kCheckDigitNone ? "" : std::string(checkCount, '?');
  if (!IsKnownMode(mode) || data.empty() || data.size() > kMaxDataBytes) return s;
  if (mode == kCheckDigitCheckAndCorrect && data.size() < 2) return s;

  std::string text(data);
  std::string digits = DigitsOf(data);
  if (mode == kCheckDigitCheckAndCorrect) digits.resize(digits.size() > checkCount ? digits.size() - checkCount : 0);
  if (digits.empty()) return s;

  if (mode != kCheckDigitNone) {
    std::string check;
    switch (static_cast<MSICheckKind>(kind)) {
      case MSICheckKind::kMod10:
      case MSICheckKind::kMod10Mod10: check.push_back(ComputeMod10CheckDigit(digits, Mod10Weighting::k21Split)); break;
      case MSICheckKind::kMod11:
      case MSICheckKind::kMod11Mod10: {
        const std::optional<char> e = ComputeMod11W27CheckDigit(digits);
        if (!e) return s;
        check.push_back(*e);
        break;
      }
      default: return s;
    }
    digits += check;
    if (checkCount == 2) {
      check.push_back(ComputeMod10CheckDigit(digits, Mod10Weighting::k21Split));
      digits.push_back(check.back());
    }
    if (mode == kCheckDigitAppend) text += check;
    else OverwriteLastDigits(text, check);
    s.checkText = check;
  }
  s.valid = true;
  s.data = text;
  s.displayText = std::move(text);
  s.symbolData = std::move(digits);
  return s;
}

int EncodeInterleaved2of5Data(unsigned char* data, short mode, short kind, char* checkText) {
  return PublishEncodedSymbol(EncodeInterleaved2of5(LengthPrefixedView(data), mode, kind), data, checkText, 3);
}

int EncodeNumeric2of5Data(unsigned char* data, short mode, short kind, char* checkText) {
  return PublishEncodedSymbol(EncodeNumeric2of5(LengthPrefixedView(data), mode, kind), data, checkText, 3);
}

int EncodeMSIPlesseyData(unsigned char* data, short mode, short kind, char* checkText) {
  return PublishEncodedSymbol(EncodeMSIPlessey(LengthPrefixedView(data), mode, kind), data, checkText, 3);
}

// ITF

ITFVariant ITFVariantOf(std::string_view symbolData) {
  switch (symbolData.size()) {
    case 14: return ITFVariant::kITF14;
    case 16: return ITFVariant::kITF16;
    case 6: return ITFVariant::kITF6;
    default: return ITFVariant::kNone;
  }
}

EncodedSymbol EncodeITF(std::string_view data) {
  EncodedSymbol s;
  s.checkText = "?";
  if (data.size() > kMaxTextBytes) return s;
  std::string digits = DigitsOf(data);
  bool append;
  switch (digits.size()) {
    case 5: case 13: case 15: append = true; break;
    case 6: case 14: case 16: append = false; digits.pop_back(); break;
    default: return s;
  }
  if (append && data.size() == kMaxTextBytes) return s;  // no room for the check digit

  const char c = ComputeMod10CheckDigit(digits, Mod10Weighting::k31);
  std::string text(data);
  if (append) text.push_back(c);
  else OverwriteLastDigits(text, std::string_view(&c, 1));
  digits.push_back(c);
  s.valid = true;
  s.checkText = std::string(1, c);
  s.data = text;
  s.displayText = std::move(text);
  s.symbolData = std::move(digits);
  return s;
}

int EncodeITFData(unsigned char* data, char* checkText) {
  return PublishEncodedSymbol(EncodeITF(LengthPrefixedView(data)), data, checkText, 3);
}

// Elements

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

uint8_t PatternOf(const std::array<uint8_t, 10>& table, char digit) { return table[static_cast<size_t>(digit - '0')]; }

constexpr ElementClass N = ElementClass::kNarrow;
constexpr ElementClass W = ElementClass::kWide;
constexpr ElementClass S = ElementClass::kGap;

}  // namespace

void AppendInterleaved2of5StartElements(ElementWriter& out) { out.Put({N, N, N, N}); }

void AppendInterleaved2of5DigitPairElements(ElementWriter& out, uint8_t barPattern, uint8_t spacePattern) {
  for (int bit = 4; bit >= 0; --bit) {  // kNarrow 0, kWide 1
    out.Put(static_cast<ElementClass>((barPattern >> bit) & 1u));
    out.Put(static_cast<ElementClass>((spacePattern >> bit) & 1u));
  }
}

void AppendInterleaved2of5StopElements(ElementWriter& out) { out.Put({W, N, N}); }

LinearElements Interleaved2of5Elements(std::string_view digits) {
  LinearElements symbol;
  if (!AllDigits(digits) || digits.size() % 2 != 0) return symbol;
  ElementWriter out(symbol, 4 + 5 * digits.size() + 3, digits.size() / 2);
  AppendInterleaved2of5StartElements(out);
  for (size_t i = 0; i < digits.size(); i += 2) {
    out.MarkCharacter();
    AppendInterleaved2of5DigitPairElements(out, PatternOf(ITFDigitPatterns, digits[i]),
                                           PatternOf(ITFDigitPatterns, digits[i + 1]));
  }
  AppendInterleaved2of5StopElements(out);
  return symbol;
}

LinearElements ITFElements(std::string_view digits) {
  if (ITFVariantOf(digits) == ITFVariant::kNone) return {};
  return Interleaved2of5Elements(digits);
}

LinearElements Code2of5Elements(std::string_view digits) {
  LinearElements symbol;
  if (!AllDigits(digits)) return symbol;
  ElementWriter out(symbol, 6 + 10 * digits.size() + 5, digits.size());
  out.Put({W, S, W, S, N, S});
  for (char d : digits) {
    out.MarkCharacter();
    const uint8_t pattern = PatternOf(ITFDigitPatterns, d);
    for (int bit = 4; bit >= 0; --bit) {
      out.Put((pattern >> bit) & 1u ? W : N);
      out.Put(S);
    }
  }
  out.Put({W, S, N, S, W});
  return symbol;
}

namespace {
// Matrix and NEC 2 of 5: start, the gap, each character with its gap, stop.
LinearElements MatrixLike(std::string_view digits, const std::array<uint8_t, 10>& patterns,
                          std::initializer_list<ElementClass> start, std::initializer_list<ElementClass> stop) {
  LinearElements symbol;
  if (!AllDigits(digits)) return symbol;
  ElementWriter out(symbol, start.size() + 1 + 6 * digits.size() + stop.size(), digits.size());
  out.Put(start);
  out.Put(S);
  for (char d : digits) {
    out.MarkCharacter();
    AppendFiveElementChar(out, PatternOf(patterns, d), W);
    out.Put(S);
  }
  out.Put(stop);
  return symbol;
}
}  // namespace

LinearElements Matrix2of5Elements(std::string_view digits) {
  return MatrixLike(digits, ITFDigitPatterns, {W, N, N, N, N}, {W, N, N, N, N});
}

LinearElements NEC2of5Elements(std::string_view digits) {
  return MatrixLike(digits, NEC2of5Patterns, {W, N, W}, {N, W, W});
}

LinearElements MSIPlesseyElements(std::string_view digits) {
  LinearElements symbol;
  if (!AllDigits(digits)) return symbol;
  ElementWriter out(symbol, 2 + 8 * digits.size() + 3, digits.size());
  out.Put({W, N});
  for (char d : digits) {
    out.MarkCharacter();
    const int value = d - '0';
    for (int bit = 3; bit >= 0; --bit) {
      const unsigned one = (static_cast<unsigned>(value) >> bit) & 1u;  // kNarrow 0, kWide 1
      out.Put(static_cast<ElementClass>(one));
      out.Put(static_cast<ElementClass>(one ^ 1u));
    }
  }
  out.Put({N, W, N});
  return symbol;
}
