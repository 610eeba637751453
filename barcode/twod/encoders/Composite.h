// The composite component printed above a GS1 DataBar symbol (ISO/IEC
// 24723): CC-A, a MicroPDF417-like stack with base-928 compaction, and CC-B,
// MicroPDF417 (ISO/IEC 24728) with byte compaction. The composite data are
// checked into a GS1 element string, encoded into a bit string (special
// methods, general-purpose encodation, size, padding), compacted into
// codewords, given Reed-Solomon check words over GF(929) and laid out as rows
// of element widths between row address patterns.
//
// Pure functions, results by value. The functions over the shared state
// (EncodeCCData, EncodeCCBits, BuildCCSymbol, ...) are in CompositeWork.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BarcodeGeometry.h"
#include "core/SymbolGeometry.h"
#include "core/ResultCodes.h"

// The linear symbol under the component; it decides the column count.
enum CompositeLinearKind : int16_t {
  kCCLinearDataBar = 4,
  kCCLinearTruncated = 5,
  kCCLinearStacked = 6,
  kCCLinearStackedOmni = 7,
  kCCLinearLimited = 8,
  kCCLinearExpanded = 9,
  kCCLinearExpandedStacked = 10,
};
// CompositeColumnTable: 2, 3 or 4; 0 for a kind outside the table.
int CompositeColumnCount(int linearKind);
// The longest bit string of the largest size (CC-A 167 / 197, CC-B 336 /
// 768 / 1184); 0 for a column count outside 2..4.
int CCMaxBits(bool isCCA, int columns);

// ---- sizes (ISO/IEC 24723 CC-A, ISO/IEC 24728 MicroPDF417 for CC-B)

struct CCSize {
  int16_t columns;
  int16_t rows;
  int16_t capacity;    // CC-A: bits; CC-B: data codewords
  int16_t rapLeft;     // row address pattern numbers 1..52 of the first row
  int16_t rapCentre;   // 0: none printed (2 columns)
  int16_t rapRight;
};
// CCASizeTable, CCBSizeTable in order of columns, then rows.
extern const CCSize CCASizeTable[17];
extern const CCSize CCBSizeTable[28];
// The row of (columns, rows), or null.
const CCSize* FindCCSize(bool isCCA, int columns, int rows);

// ---- row address patterns and codeword patterns

// Six element widths (10 modules), bar first, of pattern number n (1..52):
// the left and right patterns (CCSideRapTable) and the centre ones
// (CCCentreRapTable) of ISO/IEC 24728. False for n outside 1..52.
bool CCSideRapWidths(int n, int widths[6]);
bool CCCentreRapWidths(int n, int widths[6]);
// Eight element widths (17 modules), bar first, of codeword (0..928) in
// cluster 0, 1 or 2 (the PDF417 clusters 0, 3 and 6 of ISO/IEC 15438).
// False outside those ranges.
bool CCCodewordWidths(int cluster, int codeword, int widths[8]);
// The same patterns packed four bits a width, the first width in the lowest
// bits, for the row layout's inner loop; 0 for arguments outside the ranges.
uint32_t CCSideRapPattern(int n);
uint32_t CCCentreRapPattern(int n);
uint32_t CCCodewordPattern(int cluster, int codeword);

// ---- arithmetic

// limbs[0] x 10^8 + limbs[1] (16 decimal digits) divided by divisor in place,
// digit by digit; the remainder is returned. divisor 0 returns 0 untouched.
uint32_t DivideDecimalLimbs(uint32_t limbs[2], uint32_t divisor);
// 2^k in base 928, seven digits, most significant first, k = 0..68.
struct CCPowerTable {
  int16_t digits[69][7];
};
// The table the start-up puts into the shared state, made at compile time.
const CCPowerTable& DefaultCCPowerTable();
// CCGeneratorTable: the coefficients g0..g(k-1) of (x - 3)(x - 3^2)...(x -
// 3^k) over GF(929), lowest degree first, the leading 1 left out; null for
// k outside 1..50.
const uint16_t* CCGeneratorCoefficients(int k);

// ---- the data check

struct CompositeData {
  bool valid = false;
  std::string text;           // as the user sees it (brackets kept)
  std::string elementString;  // AIs and data, FNC1 as byte 127
};
// The composite data as typed: AIs in brackets (a FNC1 goes after each
// variable-length AI's data) or with "<FNC 1>" between element strings;
// excluded characters stay in the text only. Invalid: empty, a byte of 128 or
// more or outside both GS1 character tables ('#'), no bracketed AI without
// "<FNC 1>", an AI of seven or more characters, more than 255 bytes.
CompositeData CheckCompositeData(std::string_view data, std::string_view excludedChars);

// ---- the bit string

struct CompositeBits {
  ResultCode result = -1;  // 0, or -1: cannot be encoded in any size
  bool isCCA = true;
  int columns = 0;
  int rows = 0;
  int capacityBits = 0;    // the padded length
  int dataCodewords = 0;   // CC-B: the size's data codewords
  std::string bits;        // '0'/'1', padded to capacityBits
};
CompositeBits EncodeCCBits(std::string_view elementString, bool isCCA, int columns);
// The CC-A size with the fewest rows for bitLength bits: *rows set and its
// capacity in bits returned; 0 when none holds them.
int ChooseCCASize(int columns, int bitLength, int* rows);
// The CC-B size with the fewest rows for a bit string of *bits bits: *rows
// and *bits (its capacity in bits) are set and its data codewords returned;
// 0 when none holds it.
int ChooseCCBSize(int columns, int* rows, int* bits);
// Fills to exactly capacity bits: "0000" first when numericEnd, then "00100"
// repeated, cut.
void PadCCBits(std::string& bits, bool numericEnd, int capacity);

// ---- codewords

// CC-A: groups of 69 bits into seven base-928 codewords (a last group of c
// bits into c / 10 + 1); the first bitCount bits of bits (missing bits read
// 0). The codewords are appended; the count appended is returned.
int EncodeCCABase928(std::string_view bits, int bitCount, const int16_t (*power)[7], std::vector<uint16_t>& codewords);
// CC-B: 920, 924 or 901, then byte compaction; dataCodewords positions in
// all (900 where no byte goes). 0 (nothing appended) when bitCount is
// outside 8..2040 or not a multiple of 8, or the bytes need more codewords.
int EncodeCCBByteCompaction(std::string_view bits, int dataCodewords, int bitCount, std::vector<uint16_t>& codewords);
// The PDF417 check words of the first dataCount codewords, appended.
void AppendCCErrorCorrection(std::vector<uint16_t>& codewords, int dataCount, int eccCount);

// ---- the component

struct CompositeComponent {
  ResultCode result = kResultBadData;
  bool isCCA = true;
  int columns = 0;
  int rows = 0;
  int rowModules = 0;               // one row's width, its closing light module included
  std::vector<uint16_t> codewords;  // data, then check words
  std::vector<int> elements;        // all rows, bar first; a row's first element negative after the first row
};
// Row elements of the codewords for a size (ComputeCCRowElements).
std::vector<int> ComputeCCRowElements(const std::vector<uint16_t>& codewords, bool isCCA, int columns, int rows);
// Codewords, check words and rows of an encoded bit string; power is the
// CC-A power table (the shared one in the system, the same numbers).
CompositeComponent MakeCompositeComponent(const CompositeBits& bits,
                                          const int16_t (*power)[7] = DefaultCCPowerTable().digits);

// Draws the component's bars from the top-left corner origin (points) into
// paths from *pathIndex on: dark elements as two-point strokes of their width,
// each row rowHeight high, written (and placed) by bars. origin receives the x after the last row's closing
// light module and the y of the top of the last row. False (nothing drawn)
// when fewer than the component's bar count of paths are left.
int CompositeBarCount(const std::vector<int>& elements);
bool WriteCompositeBars(const std::vector<int>& elements, double origin[2], PathInfo* paths, int pathCapacity,
                        int* pathIndex, double moduleWidth, double rowHeight, const BarWriter& bars = BarWriter());
