// Helpers shared by the library's source files.
#pragma once
#include <string>

namespace vexawin {

// UTF-16 text up to its terminator as UTF-8; false on a lone surrogate.
bool Utf16ToUtf8(const char16_t* text, std::string& utf8);

}  // namespace vexawin
