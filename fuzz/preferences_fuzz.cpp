// The host's preferences file (kept between runs in its profile; any text a
// user or another program left there): read, written back and read again,
// the same values come back and the text written is written again alike.
#include <string>

#include "Preferences.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const host::PreferenceMap values = host::ReadPreferencesText(text);
  const std::string written = host::WritePreferencesText(values);
  const host::PreferenceMap again = host::ReadPreferencesText(written);
  FUZZ_CHECK(again == values);
  FUZZ_CHECK(host::WritePreferencesText(again) == written);
  return 0;
}
