// The data checks of the four kinds share one scheme; only the digit count
// and UPC-E's expansion differ.
#include <cstring>

#include "barcode/eanupc/encoders/EANUPCEncoders.h"
#include "core/VexaGlobals.h"

namespace {

enum class Kind { kJAN13, kJAN8, kUPCA, kUPCE };

int PayloadDigits(Kind kind) {
  switch (kind) {
    case Kind::kJAN13: return 12;
    case Kind::kJAN8: return 7;
    case Kind::kUPCA: return 11;
    case Kind::kUPCE: return 6;
  }
  return 0;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Digits of a length-prefixed string, in order; returns their count.
int CollectDigits(const unsigned char* text, unsigned char* digits) {
  int count = 0;
  if (text == nullptr) return 0;
  for (int i = 1; i <= text[0]; ++i)
    if (IsDigit(text[i])) digits[count++] = static_cast<unsigned char>(text[i] - '0');
  return count;
}

// Weights 3, 1, 3, ... from the rightmost digit leftwards.
int CheckDigit(const unsigned char* digits, int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += digits[count - 1 - i] * (i % 2 == 0 ? 3 : 1);
  return (10 - sum % 10) % 10;
}

// The ten digits that follow number system 0 in the UPC-A form of d[0..5].
void ExpandUPCE(const unsigned char* d, unsigned char* out) {
  const unsigned char z = 0;
  switch (d[5]) {
    case 0: case 1: case 2: {
      const unsigned char e[10] = {d[0], d[1], d[5], z, z, z, z, d[2], d[3], d[4]};
      std::memcpy(out, e, 10);
      break;
    }
    case 3: {
      const unsigned char e[10] = {d[0], d[1], d[2], z, z, z, z, z, d[3], d[4]};
      std::memcpy(out, e, 10);
      break;
    }
    case 4: {
      const unsigned char e[10] = {d[0], d[1], d[2], d[3], z, z, z, z, z, d[4]};
      std::memcpy(out, e, 10);
      break;
    }
    default: {
      const unsigned char e[10] = {d[0], d[1], d[2], d[3], d[4], z, z, z, z, d[5]};
      std::memcpy(out, e, 10);
      break;
    }
  }
}

void CopyLengthPrefixed(const unsigned char* from, unsigned char* to) {
  if (from == nullptr) {
    to[0] = 0;
    return;
  }
  std::memcpy(to, from, static_cast<size_t>(from[0]) + 1);
}

int EncodeData(Kind kind, unsigned char* data, const unsigned char* addOnData, char* checkText) {
  if (checkText != nullptr) {
    checkText[0] = '?';
    checkText[1] = '\0';
  }
  if (gVexaGlobals == nullptr) return 0;
  gVexaGlobals->displayText[0] = 0;
  gVexaGlobals->secondaryText[0] = 0;
  gVexaGlobals->symbolData[0] = 0;
  if (data == nullptr || data[0] == 0) return 0;

  unsigned char digits[255];
  const int n = PayloadDigits(kind);
  const int count = CollectDigits(data, digits);
  if (count != n && count != n + 1) return 0;

  int check = 0;
  if (kind == Kind::kUPCE) {
    unsigned char expanded[10];
    ExpandUPCE(digits, expanded);
    check = CheckDigit(expanded, 10);
  } else {
    check = CheckDigit(digits, n);
  }
  const unsigned char checkChar = static_cast<unsigned char>('0' + check);

  if (count == n + 1) {
    for (int i = data[0]; i >= 1; --i) {
      if (IsDigit(data[i])) {
        data[i] = checkChar;
        break;
      }
    }
  } else {
    // No room for the check digit: refuse rather than wrap the length byte.
    if (data[0] == 255) return 0;
    data[0] = static_cast<unsigned char>(data[0] + 1);
    data[data[0]] = checkChar;
  }

  unsigned char addOn[255];
  const int addOnCount = CollectDigits(addOnData, addOn);
  if (addOnCount != 0 && addOnCount != 2 && addOnCount != 5) return 0;

  CopyLengthPrefixed(data, gVexaGlobals->displayText);
  CopyLengthPrefixed(addOnData, gVexaGlobals->secondaryText);

  unsigned char* out = gVexaGlobals->symbolData;
  int length = 0;
  if (kind == Kind::kUPCE) out[++length] = '0';
  for (int i = 0; i < n; ++i) out[++length] = static_cast<unsigned char>('0' + digits[i]);
  out[++length] = checkChar;
  for (int i = 0; i < addOnCount; ++i) out[++length] = static_cast<unsigned char>('0' + addOn[i]);
  out[0] = static_cast<unsigned char>(length);

  if (checkText != nullptr) checkText[0] = static_cast<char>(checkChar);
  return 1;
}

}  // namespace

int EncodeJAN13Data(unsigned char* data, const unsigned char* addOnData, char* checkText) {
  return EncodeData(Kind::kJAN13, data, addOnData, checkText);
}

int EncodeJAN8Data(unsigned char* data, const unsigned char* addOnData, char* checkText) {
  return EncodeData(Kind::kJAN8, data, addOnData, checkText);
}

int EncodeUPCAData(unsigned char* data, const unsigned char* addOnData, char* checkText) {
  return EncodeData(Kind::kUPCA, data, addOnData, checkText);
}

int EncodeUPCEData(unsigned char* data, const unsigned char* addOnData, char* checkText) {
  return EncodeData(Kind::kUPCE, data, addOnData, checkText);
}
