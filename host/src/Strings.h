#pragma once
#include <string>
#include "sdk/Types.h"

namespace host {
// The UTF-8 text of a host string; false for an invalid handle.
bool HostStringText(HostStringRef ref, std::string* utf8);
// A new host string made by the host itself (the module disposes of it).
SPErr NewHostString(const std::u16string& text, HostStringRef* out);
}
