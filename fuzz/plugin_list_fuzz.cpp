// The plug-in property list the host reads before it loads the module (any
// text in the plug-in folder): keys without blanks, values without blanks
// around them; written back one "KEY VALUE" line each, the same list.
#include <map>
#include <string>

#include "Host.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::map<std::string, std::string> props = host::ReadPropertyList(text);
  std::string written;
  for (const auto& [key, value] : props) {
    FUZZ_CHECK(!key.empty() && key[0] != '#' && key.find_first_of(" \t\n") == std::string::npos);
    FUZZ_CHECK(value.find_first_of("\n") == std::string::npos);
    FUZZ_CHECK(value.empty() || (value.find_first_of(" \t\r") != 0 && value.find_last_of(" \t\r") != value.size() - 1));
    written += key + " " + value + "\n";
  }
  FUZZ_CHECK(host::ReadPropertyList(written) == props);
  return 0;
}
