#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

#include <vector>

#include "win/crt.h"

struct VexaCrtLocale {
  locale_t handle;
};

namespace {

// Formats under the locale for this thread only, leaving the process's alone.
class LocaleScope {
 public:
  explicit LocaleScope(_locale_t l) : previous_(l != nullptr ? uselocale(l->handle) : nullptr) {}
  ~LocaleScope() {
    if (previous_ != nullptr) uselocale(previous_);
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  locale_t previous_;
};

int MaskOf(int category) {
  switch (category) {
    case LC_ALL: return LC_ALL_MASK;
    case LC_NUMERIC: return LC_NUMERIC_MASK;
    case LC_CTYPE: return LC_CTYPE_MASK;
    case LC_TIME: return LC_TIME_MASK;
    case LC_COLLATE: return LC_COLLATE_MASK;
    case LC_MONETARY: return LC_MONETARY_MASK;
    default: return 0;
  }
}

}  // namespace

_locale_t _create_locale(int category, const char* name) {
  const int mask = MaskOf(category);
  if (mask == 0 || name == nullptr) return nullptr;
  // Start from "C" so that categories not named stay "C".
  locale_t l = newlocale(mask, name, newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)));
  if (l == static_cast<locale_t>(nullptr)) return nullptr;
  return new VexaCrtLocale{l};
}

void _free_locale(_locale_t l) {
  if (l == nullptr) return;
  freelocale(l->handle);
  delete l;
}

int _vscprintf_l(const char* format, _locale_t l, va_list args) {
  if (format == nullptr) return -1;
  LocaleScope scope(l);
  return std::vsnprintf(nullptr, 0, format, args);
}

int _vsnprintf_l(char* buffer, size_t count, const char* format, _locale_t l, va_list args) {
  if (format == nullptr || (buffer == nullptr && count > 0)) return -1;
  LocaleScope scope(l);
  va_list copy;
  va_copy(copy, args);
  // Short texts are made once, in a buffer of their own: a too-long text
  // must leave the caller's buffer as it was.
  char shortText[512];
  const int n = std::vsnprintf(shortText, sizeof shortText, format, copy);
  va_end(copy);
  if (n < 0 || static_cast<size_t>(n) > count) return -1;
  if (static_cast<size_t>(n) < sizeof shortText) {
    std::memcpy(buffer, shortText, static_cast<size_t>(n) + (static_cast<size_t>(n) < count ? 1 : 0));
    return n;
  }
  if (static_cast<size_t>(n) == count) {
    // Exactly full: the characters without a terminator, as the platform does.
    std::vector<char> temp(static_cast<size_t>(n) + 1);
    std::vsnprintf(temp.data(), temp.size(), format, args);
    for (int i = 0; i < n; ++i) buffer[i] = temp[static_cast<size_t>(i)];
    return n;
  }
  return std::vsnprintf(buffer, count, format, args);
}

int _getc_nolock(FILE* stream) { return getc_unlocked(stream); }

int _ungetc_nolock(int c, FILE* stream) { return std::ungetc(c, stream); }
