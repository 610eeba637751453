/*
 * Checks postal data and turns it into symbol codes and bar lists. EncodeJapanPost maps typed
 * digits, hyphens and capital letters to internal codes from JapanPostCharTable, pads or cuts them
 * to 20 codes and appends a modulo-19 check code. EncodePostNet keeps only the digits and appends
 * a modulo-10 check digit. The ...Data wrappers clear the shared encoded-symbol state, read a
 * length-prefixed buffer, publish the result and copy the check text out. JapanPostBars and
 * PostNetBars expand a symbolData into per-bar entries for drawing.
 */
#include "barcode/postal/encoders/Postal.h"

#include <cstring>

#include "core/TextHelpers.h"

namespace {

// Values in JapanPostCharTable: 10 is the hyphen and 11..18 are CC1..CC8, so kCC4 is 14.
constexpr int kHyphen = 10, kCC1 = 11, kCC4 = 14;

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// There is no range check; every caller here passes a value in 0..18.
char CodeOf(int value) { return JapanPostCharTable[value].code; }

// A default EncodedSymbol with only checkText set to "?".
EncodedSymbol Invalid() {
  EncodedSymbol result;
  result.checkText = "?";
  return result;
}

}  // namespace

// The inverse of the table's code column: '0'..'9' give 0..9 and 'a'..'i' give 10..18.
int JapanPostValueOfCode(unsigned char code) {
  if (IsDigit(code)) return code - '0';
  if (code >= 'a' && code <= 'i') return kHyphen + (code - 'a');
  return -1;
}

// Example: value 1 has bars {L, L, T} = {1, 1, 4}, which packs to 1 | 1<<4 | 4<<8 = 0x411.
uint16_t JapanPostPattern(int value) {
  if (value < 0 || value >= kJapanPostCharCount) return 0;
  const uint8_t* bars = JapanPostCharTable[value].bars;
  return static_cast<uint16_t>(bars[0] | bars[1] << 4 | bars[2] << 8);
}

EncodedSymbol EncodeJapanPost(std::string_view data) {
  // Data longer than kJapanPostMaxData is refused before scanning, even though only the first 20
  // codes are used.
  if (data.empty() || data.size() > static_cast<size_t>(kJapanPostMaxData)) return Invalid();

  std::string codes;
  codes.reserve(kJapanPostDataCodes + 1);
  // Bytes after the twentieth code are not looked at.
  for (size_t i = 0; i < data.size() && codes.size() < static_cast<size_t>(kJapanPostDataCodes); ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    if (IsDigit(b)) {
      codes.push_back(static_cast<char>(b));
    } else if (b == '-') {
      codes.push_back(CodeOf(kHyphen));
    } else if (b >= 'A' && b <= 'Z') {
      // A-J CC1 0-9, K-T CC2 0-9, U-Z CC3 0-5; in the last place the digit
      // has no room and the cut to 20 codes below drops it.
      const int letter = b - 'A';
      // Example: 'M' is letter 12, which gives CC2 (value 12, code 'c') and then '2'.
      codes.push_back(CodeOf(kCC1 + letter / 10));
      codes.push_back(static_cast<char>('0' + letter % 10));
    } else {
      return Invalid();
    }
  }
  // Example: "123-45" gives 6 codes, and 14 'e' (CC4) codes fill the rest. A letter in the
  // twentieth place leaves 21 codes, and the resize drops its digit.
  codes.resize(kJapanPostDataCodes, CodeOf(kCC4));  // padding, or the cut

  int sum = 0;
  for (char c : codes) sum += JapanPostValueOfCode(static_cast<unsigned char>(c));
  // The check value makes the sum of all 21 values a multiple of 19. Example: a sum of 45 gives 45
  // % 19 = 7 and a check of 12, which is CC2.
  const int check = (19 - sum % 19) % 19;
  codes.push_back(CodeOf(check));

  EncodedSymbol result;
  result.valid = true;
  // data keeps the typed text. symbolData holds the codes that JapanPostBars and the symbol
  // builders read.
  result.data.assign(data.data(), data.size());
  result.displayText = result.data;
  result.symbolData = codes;
  result.checkText = JapanPostCharTable[check].checkText;
  return result;
}

int EncodeJapanPostData(const unsigned char* data, char* checkText) {
  ClearEncodedSymbolGlobals();
  // "?" is written first so that checkText shows it on every failing path.
  if (checkText != nullptr) std::strcpy(checkText, "?");
  if (data == nullptr) return 0;
  // data[0] is the length byte and the text follows it, so at most 255 bytes are read.
  const EncodedSymbol symbol = EncodeJapanPost(std::string_view(reinterpret_cast<const char*>(data + 1), data[0]));
  if (!symbol.valid || !PublishEncodedSymbol(symbol)) return 0;
  // The check text is copied only if it fits the 4-byte buffer. Every table entry has at most 3
  // characters.
  if (checkText != nullptr && symbol.checkText.size() <= 3) std::strcpy(checkText, symbol.checkText.c_str());
  return 1;
}

std::vector<uint8_t> JapanPostBars(std::string_view symbolData) {
  // Builds 2 start bars, 3 bars for each of the 21 codes and 2 stop bars, 67 in all. Any bad code
  // returns an empty list rather than a partial one.
  if (symbolData.size() != static_cast<size_t>(kJapanPostDataCodes + 1)) return {};
  std::vector<uint8_t> bars(kJapanPostBarCount);
  uint8_t* out = bars.data();
  *out++ = kJapanPostStartBars[0];
  *out++ = kJapanPostStartBars[1];
  for (char c : symbolData) {
    const int value = JapanPostValueOfCode(static_cast<unsigned char>(c));
    if (value < 0) return {};
    for (uint8_t bar : JapanPostCharTable[value].bars) *out++ = bar;
  }
  *out++ = kJapanPostStopBars[0];
  *out = kJapanPostStopBars[1];
  return bars;
}

// Example: the digits 12345 sum to 15, which gives (10 - 5) % 10 = 5.
char PostNetCheckDigit(std::string_view digits) {
  int sum = 0;
  for (char c : digits) sum += c - '0';
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

EncodedSymbol EncodePostNet(std::string_view data) {
  // Shorter data cannot hold five digits; longer could not take the check digit.
  if (data.size() <= 4 || data.size() >= 254) return Invalid();
  std::string digits;
  for (char c : data)
    if (IsDigit(static_cast<unsigned char>(c))) digits.push_back(c);
  // Non-digits are dropped before counting, so "12345-6789" counts as 9 digits.
  if (digits.size() != 5 && digits.size() != 9 && digits.size() != 11) return Invalid();

  const char check = PostNetCheckDigit(digits);
  EncodedSymbol result;
  result.valid = true;
  result.data.assign(data.data(), data.size());
  // The check digit goes after the whole typed text, separators included.
  result.data.push_back(check);
  result.displayText = result.data;
  result.symbolData = digits + check;
  result.checkText.assign(1, check);
  return result;
}

int EncodePostNetData(unsigned char* data, char* checkText) {
  ClearEncodedSymbolGlobals();
  if (checkText != nullptr) std::strcpy(checkText, "?");
  if (data == nullptr) return 0;
  const EncodedSymbol symbol = EncodePostNet(std::string_view(reinterpret_cast<const char*>(data + 1), data[0]));
  // data grows by one byte, so a result over 255 bytes would not fit the length byte.
  if (!symbol.valid || symbol.data.size() > 255 || !PublishEncodedSymbol(symbol)) return 0;
  // Writes the data, with the check digit, back into the caller's length-prefixed buffer.
  StoreLengthPrefixed(data, symbol.data);
  if (checkText != nullptr) std::strcpy(checkText, symbol.checkText.c_str());
  return 1;
}

std::vector<uint8_t> PostNetBars(std::string_view symbolData) {
  if (symbolData.empty()) return {};
  // The list starts with the opening full frame bar. The reserve covers five bars per digit plus
  // both frame bars.
  std::vector<uint8_t> bars{1};
  bars.reserve(5 * symbolData.size() + 2);
  for (char c : symbolData) {
    if (!IsDigit(static_cast<unsigned char>(c))) return {};
    const uint8_t pattern = PostNetPatternTable[c - '0'];
    // Bits are taken from bit 4 down. Digit 0 (0b11000) gives full, full, half, half, half.
    for (int bit = 4; bit >= 0; --bit) bars.push_back((pattern >> bit) & 1);
  }
  bars.push_back(1);
  return bars;
}
