#include "destroyed_icons.h"

#include <dlfcn.h>

#include <map>

namespace presetpanel {
namespace {

std::map<HICON, int>& Destroyed() {
  static auto* destroyed = new std::map<HICON, int>();
  return *destroyed;
}

}  // namespace

int TimesDestroyed(HICON icon) {
  const auto it = Destroyed().find(icon);
  return it == Destroyed().end() ? 0 : it->second;
}

}  // namespace presetpanel

// Every call in this program (the module's objects are linked into it)
// reaches this definition before the shared library's.
extern "C" BOOL DestroyIcon(HICON icon) {
  using Real = BOOL (*)(HICON);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "DestroyIcon"));
  ++presetpanel::Destroyed()[icon];
  return real != nullptr ? real(icon) : FALSE;
}
