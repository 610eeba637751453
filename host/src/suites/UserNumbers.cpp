// The User suite's numbers: a real as text, a length in a ruler unit, and
// the unit-aware evaluation of typed text.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "Host.h"
#include "Numbers.h"
#include "Strings.h"
#include "Text.h"
#include "User.h"
#include "sdk/suites/User.h"

namespace host {
namespace {

// The largest number of decimals any formatting or rounding slack here will use.
constexpr int kMaxDecimals = 10;

// The UTF-8 text becomes UTF-16 before the host string is made; invalid UTF-8 gives
// kInvalidUtf8Err.
SPErr NewText(const std::string& utf8, HostStringRef* text) {
  std::u16string w;
  if (!Utf8ToUtf16(utf8, &w)) return kInvalidUtf8Err;
  return NewHostString(w, text);
}

SPErr FormatReal(double value, int32_t precision, HostStringRef* text) {
  HOST_ENTER("User.FormatReal", FormatDecimal(value, 6));
  if (text == nullptr || !std::isfinite(value) || precision < 0) return kBadParameterErr;
  *text = nullptr;
  // FormatDecimal caps precision at kMaxDecimals and drops trailing zeros, so 2.50 at precision 2
  // reads "2.5".
  return NewText(FormatDecimal(value, precision), text);
}

SPErr FormatLength(double points, int16_t rulerUnits, int32_t precision, HostStringRef* text) {
  HOST_ENTER("User.FormatLength", FormatDecimal(points, 6));
  // Unknown ruler codes give 0 points per unit and are rejected below.
  const double perUnit = PointsPerRulerUnit(rulerUnits);
  if (text == nullptr || !std::isfinite(points) || precision < 0 || perUnit == 0) return kBadParameterErr;
  *text = nullptr;
  // Example: 144 points in ruler code 1 (entry code 2, 72 points) gives "2".
  return NewText(FormatDecimal(points / perUnit, precision), text);
}

SPErr EvaluateUnitEntry(HostStringRef text, int32_t unitCode, double min, double max, double, int32_t precision,
                        HostStringRef* normalized, double* value) {
  std::string typed;
  // The text is read first only for the log key, and comes out empty if unreadable. The second
  // read below is the one that counts.
  if (!HostStringText(text, &typed)) typed.clear();
  HOST_ENTER("User.EvaluateUnitEntry", typed);
  if (!HostStringText(text, &typed) || value == nullptr || precision < 0) return kBadParameterErr;
  double v = 0, ratio = 1;
  // v comes out in the entry unit. ratio is the typed unit's size over the entry unit's size, and
  // is 1 when no suffix was typed.
  if (!ParseUnitEntry(typed, unitCode, &v, &ratio)) return kBadParameterErr;
  // A bound typed as shown (rounded) still counts as the bound.
  const double slack = 0.5 * std::pow(10.0, -std::min(precision, kMaxDecimals)) * ratio;
  // Written as a negated test so a NaN bound rejects the entry.
  if (!(v >= min - slack && v <= max + slack)) return kBadParameterErr;
  v = std::max(min, std::min(v, max));
  if (normalized != nullptr) {
    // The normalized text always names the entry unit, whatever unit was typed.
    const std::string out = FormatDecimal(v, precision) + " " + EntryUnitSuffix(unitCode);
    if (SPErr e = NewText(out, normalized)) return e;
  }
  *value = v;
  return kNoErr;
}

void Register(Host& h) {
  AIUserSuite& t = UserSuiteTable();
  t.FormatReal = FormatReal;
  t.FormatLength = FormatLength;
  t.EvaluateUnitEntry = EvaluateUnitEntry;
  for (const char* call : {"User.FormatReal", "User.FormatLength", "User.EvaluateUnitEntry"}) h.RegisterCall(call);
}
SuiteRegistration gRegistration("UserNumbers", Register);

// Only spaces and tabs count as blank in entries.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string FormatDecimal(double value, int decimals) {
  // Non-finite values read as "0".
  if (!std::isfinite(value)) return "0";
  decimals = std::max(0, std::min(decimals, kMaxDecimals));
  char buf[400];
  // Fixed notation rounds to the decimals; 400 bytes hold any finite double at up to 10 decimals.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "0";
  std::string s(buf, r.ptr);
  // Zeros are stripped only after a decimal point, so "100" stays whole. Example: -0.0001 at 2
  // decimals gives "-0.00", then "-0", then "0".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// Points per entry unit for codes 1, 2, 3, 4, 5, 8 and 10, matching the suffixes pt, in, mm, cm,
// pc, Q and px. Any other code gives 0, which callers treat as invalid.
double PointsPerEntryUnit(int code) {
  switch (code) {
    case 1: return 1.0;
    case 2: return 72.0;
    case 3: return 72.0 / 25.4;
    case 4: return 72.0 / 2.54;
    case 5: return 12.0;
    case 8: return 72.0 / 25.4 / 4.0;
    case 10: return 1.0;
    default: return 0.0;
  }
}

double PointsPerRulerUnit(int code) {
  // Maps ruler codes 1 to 7 onto entry codes; slot 0 is never read. For example, ruler code 3 maps
  // to entry code 1, points.
  static const int kEntryOfRuler[] = {0, 2, 4, 1, 5, 3, 10, 8};
  return code >= 1 && code <= 7 ? PointsPerEntryUnit(kEntryOfRuler[code]) : 0.0;
}

std::string EntryUnitSuffix(int code) {
  switch (code) {
    case 1: return "pt";
    case 2: return "in";
    case 3: return "mm";
    case 4: return "cm";
    case 5: return "pc";
    case 8: return "Q";
    case 10: return "px";
    default: return std::string();
  }
}

// Example: "2 cm" with code 3 (mm) parses 2 with perUnit 72/2.54 and target 72/25.4, giving value
// 20 and ratio 10.
bool ParseUnitEntry(const std::string& text, int code, double* value, double* unitRatio) {
  const double target = PointsPerEntryUnit(code);
  if (target == 0) return false;
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  const char* begin = text.data() + i;
  const char* end = text.data() + text.size();
  if (begin < end && *begin == '+') ++begin;  // from_chars takes no plus sign
  double number = 0;
  // Fixed format takes no exponent, so in "1e3" the number is 1 and the rest "e3" fails as a
  // suffix.
  auto r = std::from_chars(begin, end, number, std::chars_format::fixed);
  if (r.ec != std::errc() || !std::isfinite(number)) return false;
  std::string rest(r.ptr, end);
  while (!rest.empty() && IsSpace(rest.front())) rest.erase(rest.begin());
  while (!rest.empty() && IsSpace(rest.back())) rest.pop_back();
  double perUnit = target;
  if (!rest.empty()) {
    static const struct {
      const char* suffix;
      int code;
    } kSuffixes[] = {{"pt", 1}, {"in", 2}, {"mm", 3}, {"cm", 4}, {"pc", 5}, {"q", 8}, {"px", 10}};
    std::string lower = rest;
    // Suffixes match in any letter case, so "MM" and "Q" are found as "mm" and "q".
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    perUnit = 0;
    for (const auto& s : kSuffixes)
      if (lower == s.suffix) perUnit = PointsPerEntryUnit(s.code);
    // Text after the number that names no known unit makes the whole entry invalid.
    if (perUnit == 0) return false;
  }
  *value = number * perUnit / target;
  if (unitRatio) *unitRatio = perUnit / target;
  return true;
}

}  // namespace host
