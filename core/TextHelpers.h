// Text helpers: locale-independent formatting, length-prefixed strings and
// Shift-JIS <-> UTF-8 conversion in place.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/Types.h"

// Formats like the standard library's formatted print, UTF-8 in and out,
// whatever the process locale. The result never exceeds capacity bytes with
// its terminator; output that does not fit is cut at a whole UTF-8 character.
// Returns the length written, or -1 when the output was cut or could not be
// formatted (out then holds the cut text, or is empty).
int FormatUtf8(char* out, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int FormatUtf8V(char* out, size_t capacity, const char* format, va_list args);
// For fixed arrays: the capacity comes from the array.
template <size_t N>
__attribute__((format(printf, 2, 3))) int FormatUtf8(char (&out)[N], const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatUtf8V(out, N, format, args);
  va_end(args);
  return n;
}

// True when the first byte with its high bit set starts a well-formed UTF-8
// sequence that fits in the text.
bool ContainsUtf8Sequence(const char* text);

// Turns the NUL-terminated string in buffer into a length-prefixed string in
// the same storage; null (buffer unchanged) when it is 256 bytes or longer.
unsigned char* CToLengthPrefixed(char* buffer);

// Length-prefixed strings: one length byte, then at most 255 bytes.
// text into field; false (field unchanged) when it is longer than 255 bytes.
bool StoreLengthPrefixed(unsigned char* field, std::string_view text);
// The bytes of field (none for a null field).
std::string_view LengthPrefixedView(const unsigned char* field);
// field as a NUL-terminated string into out (256 bytes at least).
void LengthPrefixedToC(const unsigned char* field, char* out);

// UTF-8 text as the platform's UTF-16 (ill-formed bytes become U+FFFD).
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 text as UTF-8 into out, at most capacity - 1 bytes and a
// terminator, cut at a whole character; a lone surrogate becomes U+FFFD.
// Returns the bytes written before the terminator.
size_t Utf16ToUtf8(const char16_t* text, size_t length, char* out, size_t capacity);
// The bytes Utf16ToUtf8 writes for the whole text.
size_t Utf8LengthOfUtf16(const char16_t* text, size_t length);

// Length of the longest prefix of text[0..length) that ends at a whole UTF-8
// character (an incomplete trailing sequence is dropped).
size_t WholeUtf8Prefix(const char* text, size_t length);
// The same for Shift-JIS text (a lone lead byte at the end is dropped).
size_t WholeShiftJisPrefix(const char* text, size_t length);
// Bytes of the character that starts text[0..remaining) in encoding (1 UTF-8,
// else Shift-JIS): 1 for a single byte or a stray byte, the sequence length
// for a whole multi-byte character, 0 when its sequence runs past remaining.
size_t CharacterByteCount(const char* text, size_t remaining, int encoding);

// Converts text from Shift-JIS to UTF-8 in place; at most capacity bytes
// before the terminator, cut at a whole character when it does not fit.
char* ShiftJisToUtf8InPlace(char* text, size_t capacity);
// The same, with the host's failure returned (the text is then empty) for a
// caller to whom an emptied value would mean something else.
int32_t ConvertShiftJisToUtf8InPlace(char* text, size_t capacity);

// Converts text from UTF-8 to Shift-JIS in place. With failOnUnmappable set, a
// character without a Shift-JIS form gives null and leaves text unchanged;
// otherwise it becomes "?".
char* Utf8ToShiftJisInPlace(char* text, int failOnUnmappable);

// Whole texts between Shift-JIS and UTF-8 (a character without a form in the
// target becomes "?"); empty when the host cannot convert them.
std::string ShiftJisTextToUtf8(std::string_view sjis);
// The same with the host's answer: 0; kUnmappableErr with "?" for bytes that
// are no Shift-JIS; any other failure with *out empty.
SPErr ShiftJisToUtf8Text(std::string_view sjis, std::string* out);
std::string Utf8TextToShiftJis(std::string_view utf8);
