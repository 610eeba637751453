// The stored menu order (a host preference from an earlier run): accepted
// only as a whole permutation, and written back the same.
#include <algorithm>

#include "plugin/Menus.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int16_t order[25];
  for (int16_t& o : order) o = -7;
  if (!ParseMenuOrder(text.c_str(), order)) return 0;
  int16_t sorted[25];
  std::copy(order, order + 25, sorted);
  std::sort(sorted, sorted + 25);
  for (int16_t i = 0; i < 25; ++i) FUZZ_CHECK(sorted[i] == i);
  char again[128];
  FormatMenuOrder(order, again, sizeof again);
  int16_t reread[25];
  FUZZ_CHECK(ParseMenuOrder(again, reread));
  FUZZ_CHECK(std::equal(order, order + 25, reread));
  return 0;
}
