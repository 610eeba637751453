// The book code's data check: the ISBN in its ten- or thirteen-digit form
// and the classification and price code, each becoming a JAN-13 symbol.
#include <string>

#include "barcode/eanupc/encoders/BookEncoders.h"
#include "barcode/eanupc/encoders/EANUPCEncoders.h"

namespace {

// Every text the check makes is a 255-byte field of the record or of the
// shared state: a longer one is invalid data.
constexpr size_t kTextMax = 255;
constexpr std::string_view kISBN = "ISBN";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ISBN-10 check character over nine digits: weights 10 down to 2, mod 11.
char ISBN10CheckChar(std::string_view nine) {
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += (10 - i) * (nine[static_cast<size_t>(i)] - '0');
  const int c = (11 - sum % 11) % 11;
  return c == 10 ? 'X' : static_cast<char>('0' + c);
}

}  // namespace

std::string BookSymbolDigits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (!IsDigit(c)) continue;
    if (digits.size() == 13) return std::string();
    digits += c;
  }
  if (digits.size() < 12) return std::string();
  // The JAN-13 data check over the digits alone: its check digit replaces
  // a typed one or is appended.
  const EncodedSymbol symbol = EncodeEANUPCData(*FindEANUPCKind(0), digits, "");
  return symbol.valid ? symbol.symbolData : std::string();
}

bool ISBN10Part(std::string_view isbn, std::string* isbnText, char* checkChar, std::string* nineDigits) {
  if (isbn.empty() || kISBN.size() + isbn.size() > kTextMax) return false;
  // The tenth digit (or an "X" after the ninth) is a typed check character:
  // the text is cut before it.
  std::string nine;
  size_t count = 0;
  size_t cut = std::string_view::npos;
  for (size_t i = 0; i < isbn.size(); ++i) {
    const char c = isbn[i];
    const bool typedX = (c == 'X' || c == 'x') && count == 9 && cut == std::string_view::npos;
    if (!IsDigit(c) && !typedX) continue;
    ++count;
    if (count <= 9) nine += c;
    if (count == 10) cut = i;
  }
  if (count < 9 || count > 10) return false;

  // A run of trailing hyphens becomes one; without one, one is added.
  std::string w(isbn.substr(0, cut));
  const char check = ISBN10CheckChar(nine);
  while (!w.empty() && w.back() == '-') w.pop_back();
  w += '-';
  w += check;
  if (kISBN.size() + w.size() > kTextMax) return false;
  *isbnText = std::string(kISBN) + w;
  *checkChar = check;
  *nineDigits = nine;
  return true;
}

bool ISBN13Part(std::string_view prefixAndIsbn, std::string* isbnText, std::string* symbol) {
  const std::string t = std::string(kISBN) + std::string(prefixAndIsbn);
  if (t.size() > kTextMax) return false;
  const std::string digits = BookSymbolDigits(t);
  if (digits.empty()) return false;
  size_t seen = 0, end = 0;
  for (size_t i = 0; i < t.size() && seen < 12; ++i)
    if (IsDigit(t[i])) {
      ++seen;
      end = i + 1;
    }
  std::string text = t.substr(0, end) + "-" + digits[12];
  if (text.size() > kTextMax) return false;
  *isbnText = text;
  *symbol = digits;
  return true;
}

bool ParsePriceCode(std::string_view code, std::string* nineDigits) {
  size_t i = 0;
  while (i < code.size() && !IsDigit(code[i])) ++i;
  size_t end = i;
  while (end < code.size() && IsDigit(code[end])) ++end;
  if (end - i != 4) return false;
  const std::string_view classification = code.substr(i, 4);
  // The price: the next run of digits after the one that ended the classification.
  size_t p = end;
  while (p < code.size() && !IsDigit(code[p])) ++p;
  size_t q = p;
  while (q < code.size() && IsDigit(code[q])) ++q;
  if (q - p > 5) return false;
  std::string price(5 - (q - p), '0');
  price += code.substr(p, q - p);
  *nineDigits = std::string(classification) + price;
  return true;
}

BookCheck CheckBookCode(const BookCodeInput& in) {
  BookCheck out;
  // The panel never asks for this; tags, presets and merges can, and it
  // would be drawn as nothing while reported as built.
  if (in.showLowerSymbol && !in.showUpperSymbol) return out;

  std::string upper;
  if (in.isbnMode == 1) {
    std::string text;
    if (ISBN13Part(std::string(in.upperPrefix) + "-" + std::string(in.isbn), &text, &upper)) {
      out.isbnText = text;
      out.isbnCheck = std::string(1, upper[12]);
    }
  } else {
    std::string text, nine;
    char check = '?';
    if (ISBN10Part(in.isbn, &text, &check, &nine)) {
      out.isbnCheck = std::string(1, check);
      upper = BookSymbolDigits(std::string(in.upperPrefix) + nine);
      if (!upper.empty()) out.isbnText = text;
    }
  }
  if (!upper.empty()) out.upperDigits = upper.substr(3);

  std::string nine, lower;
  if (ParsePriceCode(in.priceCode, &nine)) lower = BookSymbolDigits(std::string(in.lowerPrefix) + nine);
  if (!lower.empty()) out.lowerDigits = lower.substr(3);

  out.valid = !upper.empty() && !lower.empty();
  if (out.valid) out.symbolData = upper + lower;
  return out;
}
