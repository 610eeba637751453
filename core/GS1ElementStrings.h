// GS1 element strings as users type them: each application identifier (AI)
// between delimiters such as "(01)", its data after it. Two preparations
// before encoding: the check digit of a leading GTIN (AI 01) is completed or
// corrected, and a separator goes after every element string whose AI has no
// predefined length. Shared by every kind with a GS1 mode; pure functions.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// What became of an element string given separators.
enum class GS1SeparatorResult {
  kOk,                      // at least one AI closed by a delimiter
  kNoDelimitedIdentifier,   // no run of the text was closed by a delimiter
  kIdentifierTooLong,       // an AI of seven or more characters (a missing delimiter)
  kTooLong,                 // the result would pass the limit (255 bytes unless given)
};

// Copies elementString to *out, putting separator right after the delimiters
// that open an AI when the AI before it is of variable length (its first two
// characters are no predefined-length prefix, or it is shorter than two).
// Delimiters are the bytes IsAiDelimiterMatch accepts for delimiter; runs of
// them count as one. Only kOk leaves a usable *out.
GS1SeparatorResult InsertGS1Separators(std::string_view elementString, char separator, char delimiter,
                                       std::string* out, size_t limit = 255);
// Length-prefixed form: source and target hold at most 255 bytes; 1 for kOk,
// 0 otherwise (target then holds no usable string: its length byte is 0).
int InsertGS1Separators(const unsigned char* source, unsigned char* target, char separator, int delimiter);

// The text with the check digit of a leading AI 01 completed or corrected:
// the first two digits must be 0 and 1, then 13 body digits (only excluded
// bytes, never a delimiter, between them). A 14th digit is replaced; where a
// delimiter, the end, or right after the body another byte follows, the
// check digit is inserted. Anything else comes back unchanged.
std::string CorrectGTINCheckDigit(std::string_view text, char delimiter, std::string_view excluded);
// In place on a NUL-terminated text in a buffer of capacity bytes (with the
// terminator): left unchanged when the check digit would have to be
// inserted and there is no room for it. excluded may be null. Returns 1.
int CorrectGTINCheckDigit(char* text, size_t capacity, int delimiter, const char* excluded);

// The GS1 modulo-10 check digit of digits ('0'..'9'; weights 3, 1, 3, ...
// from the rightmost).
char GS1CheckDigit(std::string_view digits);
