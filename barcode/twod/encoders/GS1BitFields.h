// The bit-field encodation shared by the GS1 DataBar symbols and the
// composite components (ISO/IEC 24724, ISO/IEC 24723): symbol-character
// values to element widths, the fixed-length fields (GTIN, weights, prices,
// dates), the numeric / alphanumeric / ISO/IEC 646 compaction with the
// general-purpose encodation that switches between them, and the two special
// methods "10" and "11" of the composite component.
//
// Element data are the GS1 element string as plain bytes, AIs and data joined
// without brackets, FNC1 as the byte 127. Bit strings are texts of '0' and
// '1', most significant bit first; every writer appends to the caller's
// string. Pure functions: failure is false, and the bits written before a
// failure stay (except where said).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr char kGS1Fnc1 = 127;

// CompactionMode: a starting value outside 0..2 counts as numeric.
enum CompactionMode : int16_t { kCompactNumeric = 0, kCompactAlphanumeric = 1, kCompactISO646 = 2 };

// One byte's place in a compaction table: value and bit count; value -1
// for a byte the mode cannot encode.
struct GS1CharCode {
  int16_t value;
  int16_t bits;
};
using GS1CharTable = std::array<GS1CharCode, 128>;

// Indexed by the byte (0..127; FNC1 at 127). ISO/IEC 24724, the
// alphanumeric and ISO/IEC 646 encodation tables (ISO/IEC 24723 has the same).
constexpr GS1CharTable MakeGS1AlphanumericTable() {
  GS1CharTable t{};
  for (auto& e : t) e = GS1CharCode{-1, 0};
  for (int d = 0; d < 10; ++d) t[static_cast<size_t>('0' + d)] = GS1CharCode{static_cast<int16_t>(5 + d), 5};
  t[127] = GS1CharCode{15, 5};
  for (int c = 0; c < 26; ++c) t[static_cast<size_t>('A' + c)] = GS1CharCode{static_cast<int16_t>(32 + c), 6};
  const char punctuation[] = "*,-./";
  for (int k = 0; k < 5; ++k)
    t[static_cast<unsigned char>(punctuation[k])] = GS1CharCode{static_cast<int16_t>(58 + k), 6};
  return t;
}
constexpr GS1CharTable MakeGS1ISO646Table() {
  GS1CharTable t{};
  for (auto& e : t) e = GS1CharCode{-1, 0};
  for (int d = 0; d < 10; ++d) t[static_cast<size_t>('0' + d)] = GS1CharCode{static_cast<int16_t>(5 + d), 5};
  t[127] = GS1CharCode{15, 5};
  for (int c = 0; c < 26; ++c) {
    t[static_cast<size_t>('A' + c)] = GS1CharCode{static_cast<int16_t>(64 + c), 7};
    t[static_cast<size_t>('a' + c)] = GS1CharCode{static_cast<int16_t>(90 + c), 7};
  }
  const char eightBit[] = "!\"%&'()*+,-./:;<=>?_ ";
  for (int k = 0; k < 21; ++k)
    t[static_cast<unsigned char>(eightBit[k])] = GS1CharCode{static_cast<int16_t>(232 + k), 8};
  return t;
}
inline constexpr GS1CharTable GS1AlphanumericTable = MakeGS1AlphanumericTable();
inline constexpr GS1CharTable GS1ISO646Table = MakeGS1ISO646Table();
// The 4-bit code of a capital letter in composite method "11" (AI 90), -1
// for the ten letters without one.
int AI90LetterCode(char letter);

// The low count bits of value, high bit first.
void AppendBits(std::string& out, uint32_t value, int count);

// ---- DataBar symbol characters

// The widths of elements elements, each 1..maxWidth, adding up to modules,
// of combination number value in the order of ISO/IEC 24724 (ascending);
// noNarrow 0 leaves out the combinations without an element of width 1,
// noNarrow 1 keeps them.
void ComputeRSSWidths(int widths[], int value, int modules, int elements, int maxWidth, int noNarrow);
// The widths of every value of one side of a character group (up to eight
// elements), as ComputeRSSWidths gives them, worked out once: a symbol looks
// up a dozen characters, and the search costs more than the look-up many
// times over.
class RSSWidthTable {
 public:
  RSSWidthTable(int count, int modules, int maxWidth, int noNarrow, int elements = 4);
  // The widths of value into widths[0], widths[stride], ... (a stride of 2
  // interleaves the odd and even elements of a character); a value outside
  // 0..count-1 is searched for.
  void Widths(int value, int* widths, int stride = 1) const;

 private:
  int modules_, maxWidth_, noNarrow_, elements_;
  std::vector<uint32_t> packed_;  // four bits a width, the first lowest
};
// One entry per module of the widths (their absolute values: a negative
// width marks a row's first element): 0 light, 0xFFFF dark, the first light.
void ExpandWidthsToModules(const int widths[], int count, uint16_t modules[]);

// ---- fixed-length fields

// 13 digits in 44 bits: the first in 4, the next twelve as four 10-bit groups.
bool EncodeGTIN44Bits(std::string_view digits, std::string& out);
// The first twelve digits as four 10-bit groups; false with fewer than 12.
bool EncodeGTIN40Bits(std::string_view digits, std::string& out);
// Element string "3103" + six digits, at most 32767: 15 bits.
bool EncodeWeight3103(std::string_view elementString, std::string& out);
// "3202" + six digits up to 9999 (as is) or "3203" up to 22767 (+ 10000): 15 bits.
bool EncodeWeight3202(std::string_view elementString, std::string& out);
// Decimal-point digit d then six weight digits, the first 0: d x 100000 + the
// last five, 20 bits.
bool EncodeWeight20Bits(std::string_view weightDigits, std::string& out);
// YYMMDD as YY x 384 + (MM - 1) x 32 + DD in 16 bits; above 38399 fails.
bool EncodeDate16Bits(std::string_view yymmdd, std::string& out);
// Weight and date of the methods "0111000" to "0111111". pattern: three
// weight-AI digits, a placeholder, two date-AI digits ("310X11"). Empties out
// on failure.
bool EncodeWeightWithDate(std::string_view pattern, std::string_view elementString, std::string& out);
// AI 392x: the decimal digit in 2 bits, the price in numeric compaction
// (bitsBefore and capacity as there).
bool EncodePrice392x(std::string_view elementString, int bitsBefore, std::string& out, int capacity = 0);
// AI 393x: the decimal digit in 2 bits, the currency in 10, the price.
bool EncodePrice393x(std::string_view elementString, int bitsBefore, std::string& out, int capacity = 0);

// ---- compaction

// bitsBefore: the bits the symbol holds ahead of out; capacity: the bits the
// symbol has (0 or less: not given). Both serve only a final single digit.
bool EncodeNumericCompaction(std::string_view run, int bitsBefore, std::string& out, int capacity);
bool EncodeAlphanumericCompaction(std::string_view run, std::string& out);
bool EncodeISO646Compaction(std::string_view run, std::string& out);
// Every byte of s (up to a NUL) has an alphanumeric code.
bool IsAlphanumericEncodable(std::string_view s);

// General-purpose encodation of data starting in *mode. With out null it
// probes: *mode becomes the mode of the first run that takes a byte (-1 when
// none does) and nothing is written. finalMode (may be null) receives the
// mode in force at the end.
bool EncodeGeneralPurpose(std::string_view data, int bitsBefore, std::string* out, int capacity, int16_t* mode,
                          int16_t* finalMode);

// ---- composite methods

// Composite method "11"'s alpha encodation of the capitals and digits up to
// the first FNC1; more letters than digits. out is cleared first. wholeRun:
// the data's end was reached; consumed: the bytes written (FNC1 not counted).
bool EncodeUppercaseDigitRun(std::string_view data, std::string& out, bool* wholeRun, int* consumed);
// Composite method "10" (AI 11 or 17 date, AI 10 lot) for an element string
// beginning '1'. May insert a FNC1 after the date on success.
bool EncodeCCDateLotMethod(std::string& elementString, std::string& out, int* consumed, bool refuseLotOnly);
// Composite method "11" (AI 90) for an element string beginning '9'. May
// remove a FNC1 with AI 21 or 8004 after the run on success. firstMode: the
// mode the general-purpose encodation of the rest starts in.
bool EncodeCCAI90Method(std::string& elementString, std::string& out, int* consumed, bool* wholeRun,
                        int16_t* firstMode);
