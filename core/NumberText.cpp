/*
 * Parses and formats numbers with std::from_chars and std::to_chars, which ignore the process
 * locale, so the same text reads back to the same value everywhere. The two parsers share
 * SkipWhiteSpace and take the sign themselves before reading the digits. The size read-out rounds
 * each value by formatting it with FormatUtf8 and parsing it back with ParseRealText.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>

#include "core/TextHelpers.h"

namespace {

// Counts the leading bytes that are one of the six ASCII white-space characters, the set isspace
// uses in the "C" locale; an all-blank text gives text.size().
size_t SkipWhiteSpace(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\f' || text[i] == '\v'))
    ++i;
  return i;
}

}  // namespace

bool ParseRealText(std::string_view text, double* value) {
  size_t i = SkipWhiteSpace(text);
  bool negative = false;
  // from_chars accepts a leading '-' but not '+', so the sign is taken here and only the magnitude
  // is parsed.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A second sign is refused: "+-5" would otherwise parse as -5, and "--5" as 5.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return false;
  double v = 0;
  const char* first = text.data() + i;
  // Fixed and exponent forms are accepted. "inf" and "nan" parse but are refused by isfinite, and
  // a value beyond the range of double comes back as an error code.
  const auto r = std::from_chars(first, text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr == first || !std::isfinite(v)) return false;
  *value = negative ? -v : v;
  return true;
}

// For min -32768 and max 32767, "-40000" stores -32768 and returns kOutOfRange, " 12abc" stores
// 12, and "abc" or "-" returns kNone.
ParsedInteger ParseIntegerText(std::string_view text, long long min, long long max, long long* value) {
  size_t i = SkipWhiteSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Digits beyond any bound a caller uses only saturate.
  constexpr long long kSaturated = 1LL << 40;
  long long magnitude = 0;
  size_t digits = 0;
  // Digits past 2^40 are still counted but no longer added, so magnitude stays near 1.1e13 at most
  // and cannot overflow whatever the length of the digit run.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
    if (magnitude < kSaturated) magnitude = magnitude * 10 + (text[i] - '0');
  if (digits == 0) return ParsedInteger::kNone;
  const long long v = negative ? -magnitude : magnitude;
  if (v < min || v > max) {
    *value = v < min ? min : max;
    return ParsedInteger::kOutOfRange;
  }
  *value = v;
  return ParsedInteger::kValue;
}

std::string FormatRealText(double value) {
  // "%.6lf" in the "C" locale, without a format to interpret: every number a
  // record holds is written through here.
  char text[400];
  // 400 bytes hold any finite double in fixed form: at most 309 integer digits, a sign, a point
  // and 6 decimals. An error gives an empty string.
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  if (r.ec != std::errc()) return std::string();
  return std::string(text, r.ptr);
}

std::string FormatSizeReadOut(double width, double height) {
  // !(width >= 0) is also true for NaN, so negatives, NaN and infinities all give "?".
  if (!(width >= 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height)) return "?";
  // Rounded as the four decimals a person reads, so that 83.80000001 shows 83.8.
  auto rounded = [](double v) {
    char digits[400];
    FormatUtf8(digits, "%.4lf", v);
    double back = v;
    ParseRealText(digits, &back);
    return back;
  };
  char text[128];
  if (FormatUtf8(text, "%g x %g", rounded(width), rounded(height)) < 0) return "?";
  return text;
}
