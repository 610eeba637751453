#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIMenuSuite = "AI Menu Suite";
inline constexpr int32_t kAIMenuSuiteVersion = 1;

// Item options.
constexpr int32_t kMenuItemPlain = 0;
constexpr int32_t kMenuItemWantsUpdate = 1;
constexpr int32_t kMenuItemSeparator = 4;

struct AIMenuSuite {
  // Adding a group that exists already is accepted.
  SPErr (*AddMenuGroup)(const char* name, const char* nearGroup, int32_t option);
  // An item whose name equals a group's name opens that group as a submenu.
  SPErr (*AddMenuItem)(SPPluginRef plugin, const char* itemName, const char* groupName,
                       HostStringRef text, int32_t option, MenuItemHandle* item);
  SPErr (*SetItemText)(MenuItemHandle item, HostStringRef text);
  SPErr (*CheckItem)(MenuItemHandle item, int32_t checked);
  SPErr (*EnableItem)(MenuItemHandle item, int32_t enabled);
};
