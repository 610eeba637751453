#pragma once
#include <string>

namespace host {
// Exact conversions through the window-system library; false for invalid input.
bool Utf8ToUtf16(const std::string& in, std::u16string* out);
bool Utf16ToUtf8(const std::u16string& in, std::string* out);
// For the transcript: text in double quotes with \n, \t, \" and \\ escaped.
std::string Quote(const std::string& utf8);
}  // namespace host
