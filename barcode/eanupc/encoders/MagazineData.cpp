// The magazine code's data check, its code parts and its text line.
#include <cstring>
#include <string>
#include <vector>

#include "barcode/eanupc/encoders/MagazineEncoders.h"

namespace {

// Digits of each part, in MagazineCodePart order.
constexpr size_t kPartDigits[kMagazineCodePartCount] = {3, 1, 5, 2, 1, 1, 4};

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The text's characters (whole UTF-8 sequences; a cut one counts as one).
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < text.size();) {
    size_t n = CharLength(static_cast<unsigned char>(text[i]));
    if (n > text.size() - i) n = text.size() - i;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

char AsDigit(std::string_view character) {
  return character.size() == 1 && character[0] >= '0' && character[0] <= '9' ? character[0] : '0';
}

std::string Part(std::string_view text, size_t from, size_t count) {
  if (from >= text.size()) return std::string();
  return std::string(text.substr(from, count));
}

void StorePart(MagazineCodeParts parts, int part, std::string_view text) {
  const size_t n = text.size() < kMagazineCodePartBytes - 1 ? text.size() : kMagazineCodePartBytes - 1;
  std::memcpy(parts[part], text.data(), n);
  parts[part][n] = '\0';
}

std::string PartText(const MagazineCodeParts parts, int part) {
  return std::string(parts[part], strnlen(parts[part], kMagazineCodePartBytes - 1));
}

}  // namespace

EncodedSymbol EncodeMagazineData(std::string_view data, std::string_view addOn) {
  EncodedSymbol out;
  out.checkText = "?";
  // Unlike the JAN-13 check, nothing but digits is taken.
  if (data.empty() || !AllDigits(data) || (data.size() != 12 && data.size() != 13)) return out;
  if (!AllDigits(addOn) || (!addOn.empty() && addOn.size() != 2 && addOn.size() != 5)) return out;
  const EncodedSymbol jan = EncodeEANUPCData(*FindEANUPCKind(0), data, addOn);
  if (!jan.valid) return out;
  out.valid = true;
  out.data = jan.data;
  out.displayText = jan.symbolData.substr(0, 13);
  out.secondaryText = std::string(addOn);
  out.symbolData = jan.symbolData;
  out.checkText = jan.checkText;
  return out;
}

std::string ZeroPadLeft(std::string_view text, size_t n) {
  std::vector<std::string_view> chars = Characters(text);
  if (chars.size() > n) chars.erase(chars.begin(), chars.end() - static_cast<std::ptrdiff_t>(n));
  std::string out(n - chars.size(), '0');
  for (std::string_view c : chars) out += AsDigit(c);
  return out;
}

std::string ZeroPadRight(std::string_view text, size_t n) {
  std::vector<std::string_view> chars = Characters(text);
  if (chars.size() > n) chars.resize(n);
  std::string out;
  for (std::string_view c : chars) out += AsDigit(c);
  out.append(n - chars.size(), '0');
  return out;
}

void SplitCodeIntoParts(std::string_view data, std::string_view addOn, bool withSuffix, MagazineCodeParts parts) {
  StorePart(parts, kPartFlag, Part(data, 0, 3));
  StorePart(parts, kPartReserve, Part(data, 3, 1));
  StorePart(parts, kPartMagazineCode, Part(data, 4, 5));
  std::string issue = Part(data, 9, 2);
  if (withSuffix && !issue.empty() && issue[0] == '0') issue.erase(0, 1);
  StorePart(parts, kPartIssue, issue);
  StorePart(parts, kPartYear, Part(data, 11, 1));
  StorePart(parts, kPartAddOnReserve, Part(addOn, 0, 1));
  StorePart(parts, kPartPrice, Part(addOn, 1, 4));
}

void ComposeCodeFromParts(MagazineCodeParts parts, std::string* data, std::string* addOn) {
  for (int p = 0; p < kMagazineCodePartCount; ++p) {
    std::string text = PartText(parts, p);
    if (p == kPartPrice) {
      // A price of more than 10000 is no price: 0000.
      long price = 0;
      for (char& c : text) {
        if (c < '0' || c > '9') c = '0';
        price = price * 10 + (c - '0');
      }
      if (price > 10000) text = "0000";
    }
    StorePart(parts, p, ZeroPadLeft(text, kPartDigits[p]));
  }
  data->clear();
  for (int p = kPartFlag; p <= kPartYear; ++p) *data += PartText(parts, p);
  *addOn = PartText(parts, kPartAddOnReserve) + PartText(parts, kPartPrice);
}

std::string MagazineCodeText(const Params_MAGZ& r, std::string_view digits) {
  const bool withSuffix = r.magazineTextSuffix[0] != '\0';
  auto field = [](const char* text, size_t size) { return std::string(text, strnlen(text, size - 1)); };
  std::string issue(digits.size() >= 11 ? digits.substr(9, 2) : std::string_view());
  if (withSuffix && !issue.empty() && issue[0] == '0') issue.erase(0, 1);
  std::string text = field(r.magazineCodeLabel, sizeof r.magazineCodeLabel);
  if (digits.size() >= 9) text += digits.substr(4, 5);
  text += field(r.magazineTextSeparator1, sizeof r.magazineTextSeparator1);
  text += issue;
  if (withSuffix) {
    text += field(r.magazineTextSeparator2, sizeof r.magazineTextSeparator2);
    text += field(r.magazineTextSuffix, sizeof r.magazineTextSuffix);
  }
  return text;
}
