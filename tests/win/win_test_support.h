// Small helpers shared by the vexawin tests.
#pragma once
#include <string>

#include "windows.h"

namespace wintest {

struct Decoded {
  int result = 0;
  DWORD error = ERROR_SUCCESS;
  std::u16string text;
};

// Converts all of bytes (no terminator) into a roomy buffer.
inline Decoded Decode(UINT codePage, const std::string& bytes, DWORD flags = 0) {
  Decoded d;
  char16_t buffer[256];
  SetLastError(ERROR_SUCCESS);
  d.result = MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), buffer, 256);
  d.error = GetLastError();
  if (d.result > 0) d.text.assign(buffer, size_t(d.result));
  return d;
}

struct Encoded {
  int result = 0;
  DWORD error = ERROR_SUCCESS;
  BOOL usedDefault = FALSE;
  std::string bytes;
};

inline Encoded Encode(UINT codePage, const std::u16string& text, DWORD flags = 0,
                      const char* defaultChar = nullptr) {
  Encoded e;
  char buffer[1024];
  e.usedDefault = 2;  // shows whether the function wrote it
  SetLastError(ERROR_SUCCESS);
  e.result = WideCharToMultiByte(codePage, flags, text.data(), int(text.size()), buffer,
                                 int(sizeof buffer), defaultChar,
                                 codePage == CP_UTF8 ? nullptr : &e.usedDefault);
  e.error = GetLastError();
  if (e.result > 0) e.bytes.assign(buffer, size_t(e.result));
  return e;
}

inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

inline std::string Hex(const std::u16string& units) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t u : units) {
    if (!out.empty()) out += ' ';
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(u >> shift) & 15];
  }
  return out;
}

}  // namespace wintest
