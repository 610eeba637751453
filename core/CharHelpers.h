// Character and string helpers of the encoders and the data merge: whole-
// character cuts, QR character classes, GS1 application-identifier helpers,
// the yen sign of price texts. All work on caller-owned buffers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Cuts a NUL-terminated Shift-JIS text before a final lead byte whose trail
// byte is missing; 1 when it cut.
int TrimPartialShiftJis(char* text);
// Cuts a NUL-terminated UTF-8 text before the lead byte of an incomplete
// final sequence; the number of bytes removed.
int TrimPartialUtf8(char* text);

// Fewer than 2 bytes stay; exactly two double quotes become empty; otherwise
// every double quote is removed and the byte after it kept (a doubled quote
// gives one).
void UnquoteCsvField(char* text);
// The length byte and that many bytes.
void CopyLengthPrefixed(const unsigned char* from, unsigned char* to);
// out := name with its last n bytes replaced by the n decimal digits of
// number ("%ld"); only the digits when name is not longer than them.
void ReplaceNameTailWithNumber(const char* name, long number, char* out, size_t capacity);
// With separators: 1 when ch is one of them. Without: 1 for printable ASCII
// (32-126) that is not a letter or digit.
int IsSeparatorChar(char ch, const char* separators);

// Eight text bytes at a time, for scans over long texts: the next eight
// bytes as one word, and whether any of them is b, is below n (n <= 0x80),
// or has its high bit set.
inline uint64_t TextWord(const char* at) {
  uint64_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}
inline bool WordHasByteBelow(uint64_t w, unsigned char n) {
  return ((w - 0x0101010101010101ULL * n) & ~w & 0x8080808080808080ULL) != 0;
}
inline bool WordHasByte(uint64_t w, unsigned char b) { return WordHasByteBelow(w ^ (0x0101010101010101ULL * b), 1); }
inline bool WordHasHighByte(uint64_t w) { return (w & 0x8080808080808080ULL) != 0; }

int IsShiftJisLeadByte(unsigned char b);   // 0x81-0x9F, 0xE0-0xFC
int IsShiftJisTrailByte(unsigned char b);  // 0x40-0x7E, 0x80-0xFC
// Both bytes are Shift-JIS and the code lies in 0x8140-0x9FFC or 0xE040-0xEBBF.
int IsQRKanjiPair(unsigned char lead, unsigned char trail);
int IsQRAlphanumericChar(unsigned char ch);      // 0-9 A-Z space $ % * + - . / :
int IsQRAlphanumericNonDigit(unsigned char ch);  // A-Z space $ % * + - . / :
// QR raw data of length bytes: not empty and all alphanumeric.
int IsQRAlphanumericData(const unsigned char* data, int32_t length);
// Even, non-zero length and every pair a QR Kanji pair.
int IsQRKanjiData(const unsigned char* data, int32_t length);

// Turns every '\' of a text of at most 61 bytes into the UTF-8 yen sign
// (C2 A5), stopping once the text has grown past 62 bytes; 1 when it changed
// anything. text needs room for 64 bytes; capacity guards smaller buffers.
int ReplaceBackslashWithYen(char* text, size_t capacity);

// 0 when the first two characters are the prefix of a GS1 element string of
// predefined length (00-04, 11-20, 31-36, 41), else 1.
int IsVariableLengthAi(const char* identifier);
// For an ASCII byte that is not a letter or digit: appends it and its partner
// (( ), < >, [ ], { } either way; others their own) to the NUL-terminated
// list of capacity bytes and returns 1; 0 for letters, digits and bytes of
// 128 and above (or a full list).
int AppendAiDelimiterPair(char ch, char* list, size_t capacity);
// 1 when ch equals open or is open's partner; 0 for letters, digits and
// bytes of 128 and above.
int IsAiDelimiterMatch(char ch, char open);
