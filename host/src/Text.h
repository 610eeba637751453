#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {
// Exact conversions through the window-system library; false for invalid input.
bool Utf8ToUtf16(const std::string& in, std::u16string* out);
bool Utf16ToUtf8(const std::u16string& in, std::string* out);
// For the transcript: text in double quotes with \n, \t, \" and \\ escaped.
std::string Quote(const std::string& utf8);
// Bytes whose encoding nobody wrote down (tag values) as Quote shows text:
// UTF-8 when all of them are UTF-8, else Shift-JIS character by character; a
// byte that is no text (or a control byte) shows as \xNN. Only the
// characters within the first maxBytes bytes are shown.
std::string QuoteBytes(const std::string& bytes, size_t maxBytes = SIZE_MAX);
// The text with each byte that is not part of a UTF-8 character as \xNN: the
// transcript stays UTF-8 whatever a line was made of.
std::string Utf8Escaped(const std::string& text);
// Length of the well-formed UTF-8 sequence of two to four bytes at s[i] and
// its code point; 0 when there is none.
size_t Utf8Sequence(const std::string& s, size_t i, uint32_t* cp);
void AppendUtf8(uint32_t cp, std::string* out);
// What to tell a person who named something that does not exist: the names
// closest to it (in characters, case ignored) when some are close, else every
// name there is; "" when there is none. "; did you mean "UPC A, アドオン"?" or
// "; there are: "a", "b"".
std::string Suggest(const std::string& wanted, const std::vector<std::string>& existing);
// Why a file operation failed, for a message: errno's text in lower case
// ("no such file or directory").
std::string ErrnoText(int error);
// How many characters (case ignored) to add, drop, change or swap with their
// neighbour to make a into b.
size_t EditDistance(const std::string& a, const std::string& b);
}  // namespace host
