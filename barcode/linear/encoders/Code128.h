// Code 128 and GS1-128: the data text with tokens becomes the internal byte
// form (ASCII plus marker bytes for the set and function characters), the
// optimiser places the set markers (and GS1's FNC1s), the encoder turns the
// markers and bytes into symbol values with the modulo-103 check, and the
// values become element widths. Pure functions; the length-prefixed forms
// at the end are the adapters the controller and the data merge call.
#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/linear/encoders/ElementRuns.h"
#include "core/EncodedSymbol.h"

// Marker bytes of the internal form (never ASCII).
enum Code128Marker : unsigned char {
  kCode128CodeA = 247,  // a first byte: Start A
  kCode128CodeB = 248,
  kCode128CodeC = 249,
  kCode128Shift = 250,
  kCode128Fnc1 = 251,
  kCode128Fnc2 = 252,
  kCode128Fnc3 = 253,
  kCode128Fnc4 = 254,
};

// The code set in force, as bits to test against the class masks.
enum Code128Set : int { kCode128SetNone = 0, kCode128SetA = 1, kCode128SetB = 2, kCode128SetC = 4 };

// ---- tables (Code128Tables.cpp)

// Bits of Code128ClassTable: encodable in set A, in set B, part of a set C
// digit run (digits and FNC1).
constexpr uint16_t kCode128ClassA = 1, kCode128ClassB = 2, kCode128ClassDigitRun = 4;
extern const std::array<uint16_t, 256> Code128ClassTable;
// The encoder's view of a byte: its symbol value and the sets it may stand
// in (bits as Code128Set; 0 = not encodable). 244..246 hold the start values
// of CodeA..CodeC; 254 is FNC4 in set A, 255 FNC4 in set B.
struct Code128Value {
  uint8_t value;
  uint8_t sets;
};
extern const std::array<Code128Value, 256> Code128ValueTable;
// Symbol values 0..105 and the stop (106): 11 bits per character (13 for
// the stop), first module in the highest bit, 1 = bar.
constexpr int kCode128StopIndex = 106;
extern const std::array<uint16_t, 107> Code128PatternTable;
// The same patterns as element widths (six; seven for the stop).
extern const std::array<ElementRuns<7>, 107> Code128ElementTable;

// ---- stage 1: the data text

// Tokens ("<GS>", "<FNC 1>", "<CODE B>", ...; core/ControlCodeTokens.h)
// become their bytes, or vanish with dropTags (automatic encoding, which
// places its own set and function characters); comments, CR and LF vanish.
std::string ParseCode128ControlTags(std::string_view text, bool dropTags);

// ---- stage 2: automatic code sets

// What the optimiser made of the data (stage 1 output without markers).
struct Code128Optimized {
  bool ok = false;
  std::string internal;   // the internal form, starting with its start marker
  std::string corrected;  // GS1-128: the data after the (01) check-digit correction, before FNC1s
  std::string excluded;   // the excluded characters, with a GS1 delimiter pair added
};
// Places CodeA/B/C, SHIFT and (in GS1-128 mode) FNC1 markers so the symbol
// is short. gs1: the first non-alphanumeric ASCII byte is the AI delimiter
// (it and its partner join the excluded characters), a leading (01) gets
// its check digit, FNC1 follows the start character; insertFnc1 (GS1-128
// only) also puts FNC1 after variable-length element strings, and fails
// data without delimited AIs. Fails on empty data, on data that already
// holds set markers or SHIFT, and when the result would pass 255 bytes.
Code128Optimized OptimizeCode128CodeSets(std::string_view data, std::string_view excluded, bool gs1,
                                         bool insertFnc1);

// ---- stage 3: symbol values

// The internal form (first byte CodeA/B/C) to symbol values: symbolData
// holds start value, one value per symbol character, check value (stop not
// included); checkText is the check value as "%3ld" (" 90"), "??" when
// invalid. displayText: the bytes 32..126, excluded characters included;
// data is left empty (the caller holds what it passed).
// Excluded bytes are skipped; in set C only they may stand between the two
// digits of a pair. Invalid: empty or 250 bytes or more, a set marker naming
// the set in force, SHIFT in set C or twice in a row or at the end, FNC4 in
// set C, a lone digit or other non-pair in set C, a byte outside the set.
EncodedSymbol EncodeCode128(std::string_view internal, std::string_view excluded);

// ---- elements

// Element widths in modules, bar first, of the symbol with these values
// (start, data, check, as symbolData holds them), the stop included; empty
// when a value is above 105.
std::vector<int> Code128Elements(std::string_view symbolData);

// ---- length-prefixed adapters (the controller's and the merge's form)

// CODE128Ctrlr::ParseControlTags: text is length-prefixed (length bytes of
// it are read, at most its length byte); out (256 bytes) receives the
// internal form, length-prefixed. Returns 1.
int ParseCode128ControlTags(const unsigned char* text, unsigned char* out, int dropTags, short length);
// CODE128Ctrlr::OptimizeCodeSets: data (256 bytes, length-prefixed) is
// rewritten in place; excluded is NUL-terminated in a buffer of
// excludedCapacity bytes and may gain the delimiter pair (the data is
// refused when it has no room for it); corrected (256 bytes) receives the
// corrected data. 1 on success, 0 when the data is not usable.
int OptimizeCode128CodeSets(unsigned char* data, char* excluded, size_t excludedCapacity, int gs1, int insertFnc1,
                            unsigned char* corrected);
// EncodeCode128Data: fills displayText, secondaryText (empty) and
// symbolData of the global state from the internal form; checkText (4
// bytes) receives the check text. 1 valid, 0 invalid (outputs empty).
int EncodeCode128Data(const unsigned char* data, const char* excluded, char* checkText);
