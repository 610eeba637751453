#pragma once
#include <string>
#include "sdk/Types.h"

namespace host {
// The UTF-8 text of a host string; false for an invalid handle.
bool HostStringText(HostStringRef ref, std::string* utf8);
}
