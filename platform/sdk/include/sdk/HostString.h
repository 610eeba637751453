// A host Unicode string owned for the lifetime of the object.
#pragma once
#include <string>
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"

class HostString {
 public:
  // Throws the host's error (for example for invalid UTF-8).
  explicit HostString(const char* utf8);
  explicit HostString(const std::string& utf8) : HostString(utf8.c_str()) {}
  HostString(const char16_t* utf16, size_t units);
  ~HostString();
  HostString(const HostString&) = delete;
  HostString& operator=(const HostString&) = delete;
  HostString(HostString&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }

  HostStringRef Get() const { return ref_; }
  std::string Utf8() const;
  std::u16string Utf16() const;

 private:
  HostStringRef ref_ = nullptr;
};
