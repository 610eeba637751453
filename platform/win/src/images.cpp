// Icons from a module's resources. The stand-in keeps no pixels: an icon is a
// handle that remembers its resource id and size.
#include <map>
#include <tuple>

#include "vexawin_control.h"
#include "window_internal.h"

namespace vexawin {
namespace {

struct Icon {
  int id;
  int width;
  int height;
};

struct Icons {
  std::map<std::tuple<int, int, int>, HICON> byKey;
  std::map<HICON, Icon> byHandle;
  uintptr_t next = 0x7100;
};

Icons& I() {
  static auto* icons = new Icons();
  return *icons;
}

}  // namespace
}  // namespace vexawin

VEXAWIN_API HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int width, int height, UINT flags) {
  if (type != IMAGE_ICON || name == nullptr || !IS_INTRESOURCE(name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
  if (id <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (width <= 0) width = (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : 32;
  if (height <= 0) height = (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : 32;
  auto& icons = vexawin::I();
  const auto key = std::make_tuple(id, width, height);
  auto it = icons.byKey.find(key);
  if (it != icons.byKey.end()) return it->second;
  HICON icon = reinterpret_cast<HICON>(icons.next);
  icons.next += 4;
  icons.byKey.emplace(key, icon);
  icons.byHandle.emplace(icon, vexawin::Icon{id, width, height});
  return icon;
}

// Icons are shared per id and size, so destroying one changes nothing.
VEXAWIN_API BOOL DestroyIcon(HICON icon) { return vexawin::I().byHandle.count(icon) ? TRUE : FALSE; }

VEXAWIN_API BOOL VexaWin_IconInfo(HANDLE icon, int* id, int* width, int* height) {
  auto& icons = vexawin::I();
  auto it = icons.byHandle.find(static_cast<HICON>(icon));
  if (it == icons.byHandle.end()) return FALSE;
  if (id) *id = it->second.id;
  if (width) *width = it->second.width;
  if (height) *height = it->second.height;
  return TRUE;
}
