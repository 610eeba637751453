/*
 * Wraps a host Unicode string: the constructors make it through the Unicode string suite and throw
 * on failure, the destructor disposes of it, and the readers turn it back into UTF-8 or UTF-16.
 */
#include "sdk/HostString.h"

#include <cstdint>
#include <vector>

HostString::HostString(const char* utf8) {
  ThrowIfError(sAIUnicodeString->NewFromUtf8(utf8 ? utf8 : "", SIZE_MAX, &ref_));
}

HostString::HostString(const char16_t* utf16, size_t units) {
  ThrowIfError(sAIUnicodeString->NewFromUtf16(utf16, units, &ref_));
}

HostString::~HostString() {
  if (ref_ != nullptr && sAIUnicodeString != nullptr) sAIUnicodeString->Dispose(ref_);
}

std::string HostString::Utf8() const {
  size_t needed = 0;
  // A first call with zero capacity only learns the length, so kBufferTooShortErr is expected; the
  // second call fills a buffer one larger for the terminator, e.g. needed 5 gives 6 slots.
  SPErr err = sAIUnicodeString->GetUtf8(ref_, nullptr, 0, &needed);
  if (err != kNoErr && err != kBufferTooShortErr) throw ai::Error(err);
  std::vector<char> buffer(needed + 1);
  ThrowIfError(sAIUnicodeString->GetUtf8(ref_, buffer.data(), buffer.size(), nullptr));
  return std::string(buffer.data(), needed);
}

std::u16string HostString::Utf16() const {
  size_t needed = 0;
  SPErr err = sAIUnicodeString->GetUtf16(ref_, nullptr, 0, &needed);
  if (err != kNoErr && err != kBufferTooShortErr) throw ai::Error(err);
  std::vector<char16_t> buffer(needed + 1);
  ThrowIfError(sAIUnicodeString->GetUtf16(ref_, buffer.data(), buffer.size(), nullptr));
  return std::u16string(buffer.data(), needed);
}
