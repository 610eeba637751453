// Data checks of the two postal kinds: the Japan Post customer barcode (a
// four-state code of 20 data characters and a check character) and PostNet
// (ZIP digits with a check digit, full and half bars), with the bar sequences
// their symbol builders draw.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/EncodedSymbol.h"

// ---- Japan Post customer barcode

// The four bar kinds, measured in the symbol's height.
enum JapanPostBar : uint8_t {
  kJapanPostLong = 1,        // full height
  kJapanPostAscender = 2,    // from the top to the bottom of the timing zone
  kJapanPostDescender = 3,   // from the top of the timing zone to the bottom
  kJapanPostTiming = 4,      // the timing zone only
};

// One character by its value 0..18: the internal code symbolData holds
// ('0'..'9' the digits, 'a' the hyphen, 'b'..'i' CC1..CC8), its three bars
// and the text the panel shows for it as the check character.
struct JapanPostChar {
  char code;
  uint8_t bars[3];
  const char* checkText;
};
constexpr int kJapanPostCharCount = 19;
extern const JapanPostChar JapanPostCharTable[kJapanPostCharCount];
constexpr uint8_t kJapanPostStartBars[2] = {kJapanPostLong, kJapanPostDescender};
constexpr uint8_t kJapanPostStopBars[2] = {kJapanPostDescender, kJapanPostLong};

constexpr int kJapanPostDataCodes = 20;  // the fixed data area, before the check code
constexpr int kJapanPostBarCount = 2 + 3 * (kJapanPostDataCodes + 1) + 2;  // 67
constexpr int kJapanPostMaxData = 253;

// The value of an internal code, -1 for a byte that is none.
int JapanPostValueOfCode(unsigned char code);
// The bars of a value packed four bits each, the first bar in the lowest four
// bits (the symbol builder's character pattern); 0 for no value.
uint16_t JapanPostPattern(int value);

// The data check: data as typed (digits, "-" and capital letters). On
// success data and displayText are the data unchanged, symbolData the 20 data
// codes (padded with CC4) and the check code, checkText the check code's text.
// Invalid: empty texts and checkText "?".
EncodedSymbol EncodeJapanPost(std::string_view data);
// The same with the results in the shared state; data is length-prefixed and
// not changed; checkText needs 4 bytes. 1 valid, 0 invalid.
int EncodeJapanPostData(const unsigned char* data, char* checkText);

// The 67 bars of a symbol: start, three per code of symbolData, stop; empty
// when symbolData is not 21 valid codes.
std::vector<uint8_t> JapanPostBars(std::string_view symbolData);

// ---- PostNet

// The five bars of each digit, the first in bit 4, 1 a full bar, 0 a half bar.
extern const uint8_t PostNetPatternTable[10];

// The check digit that makes the digits' sum a multiple of ten.
char PostNetCheckDigit(std::string_view digits);

// The data check: data as typed, digits counted, every other byte skipped; 5,
// 9 or 11 digits are valid. On success data and displayText are the data with
// the check digit appended, symbolData the digits and the check digit,
// checkText the check digit. Invalid: empty texts and checkText "?".
EncodedSymbol EncodePostNet(std::string_view data);
// The same with the results in the shared state; data (length-prefixed, room
// for 256 bytes) gets the check digit appended; checkText needs 2 bytes.
// 1 valid, 0 invalid.
int EncodePostNetData(unsigned char* data, char* checkText);

// Full (1) and half (0) bars of a symbol: the opening frame bar, five per
// digit of symbolData, the closing frame bar; empty when a byte is no digit.
std::vector<uint8_t> PostNetBars(std::string_view symbolData);
