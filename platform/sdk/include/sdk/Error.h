// The SDK error object: host calls and text-engine calls throw it, and every
// host-callback boundary turns it back into a result code.
#pragma once
#include <exception>
#include "sdk/Types.h"

namespace ai {

class Error : public std::exception {
 public:
  explicit Error(SPErr code) : code_(code) {}
  SPErr Code() const noexcept { return code_; }
  operator SPErr() const noexcept { return code_; }
  const char* what() const noexcept override { return "host error"; }

 private:
  SPErr code_;
};

}  // namespace ai

// Throws a non-zero host result as the error object.
inline void ThrowIfError(SPErr err) {
  if (err != kNoErr) throw ai::Error(err);
}
