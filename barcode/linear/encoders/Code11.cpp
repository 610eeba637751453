#include "barcode/linear/encoders/Code11.h"

#include <string>

#include "barcode/linear/encoders/TwoOfFive.h"
#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"

namespace {

constexpr size_t kMaxDataBytes = 251;  // room for two check characters

bool IsCode11Char(char c) { return (c >= '0' && c <= '9') || c == '-'; }
int IndexOf(char c) { return c == '-' ? 10 : c - '0'; }

}  // namespace

EncodedSymbol EncodeCode11(std::string_view data, int16_t mode, int16_t kind) {
  EncodedSymbol s;
  const bool twoChecks = kind == static_cast<int16_t>(Code11CheckKind::kCAndK);
  const size_t checkCount = twoChecks ? 2 : 1;
  s.checkText = mode == kCheckDigitNone ? "" : std::string(checkCount, '?');
  if (mode != kCheckDigitNone && mode != kCheckDigitCheckAndCorrect && mode != kCheckDigitAppend) return s;
  if (data.empty() || data.size() > kMaxDataBytes) return s;
  if (mode == kCheckDigitCheckAndCorrect && data.size() < checkCount + 1) return s;

  std::string collected;
  for (char c : data)
    if (IsCode11Char(c)) collected.push_back(c);
  if (mode == kCheckDigitCheckAndCorrect)  // the user's check characters
    collected.resize(collected.size() > checkCount ? collected.size() - checkCount : 0);
  if (collected.empty()) return s;

  std::string text(data);
  if (mode != kCheckDigitNone) {
    if (kind != static_cast<int16_t>(Code11CheckKind::kC) && !twoChecks) return s;
    std::string check(1, ComputeCode11CheckChar(collected, 10));
    if (twoChecks) check.push_back(ComputeCode11CheckChar(collected + check, 9));
    if (mode == kCheckDigitAppend) {
      text += check;
    } else {
      size_t k = check.size();
      for (size_t i = text.size(); i > 0 && k > 0; --i)
        if (IsCode11Char(text[i - 1])) text[i - 1] = check[--k];
    }
    collected += check;
    s.checkText = check;
  }
  s.valid = true;
  s.data = text;
  s.displayText = std::move(text);
  s.symbolData = std::move(collected);
  return s;
}

int EncodeCode11Data(unsigned char* data, short mode, short kind, char* checkText) {
  return PublishEncodedSymbol(EncodeCode11(LengthPrefixedView(data), mode, kind), data, checkText, 3);
}

LinearElements Code11Elements(std::string_view symbolData) {
  LinearElements symbol;
  if (symbolData.empty()) return symbol;
  for (char c : symbolData)
    if (!IsCode11Char(c)) return symbol;
  ElementWriter out(symbol, 5 + 1 + 6 * symbolData.size() + 5, symbolData.size());
  AppendFiveElementChar(out, kCode11StartStopPattern, ElementClass::kWide2);
  out.Put(ElementClass::kGap);
  for (char c : symbolData) {
    out.MarkCharacter();
    const bool oneWide = c == '0' || c == '9' || c == '-';  // the patterns with a single wide element
    AppendFiveElementChar(out, Code11Table[static_cast<size_t>(IndexOf(c))],
                          oneWide ? ElementClass::kWide : ElementClass::kWide2);
    out.Put(ElementClass::kGap);
  }
  AppendFiveElementChar(out, kCode11StartStopPattern, ElementClass::kWide2);
  return symbol;
}
