#pragma once
#include "sdk/suites/Panel.h"

inline constexpr const char* kAIPanelFlyoutMenuSuite = "AI Panel Flyout Menu Suite";
inline constexpr int32_t kAIPanelFlyoutMenuSuiteVersion = 1;

// A panel's flyout menu: items and separators, each with an id the module
// chooses. A choice reaches the module through the panel's flyout callback.
struct AIPanelFlyoutMenuSuite {
  SPErr (*Create)(FlyoutHandle* flyout);
  SPErr (*Destroy)(FlyoutHandle flyout);
  SPErr (*AppendItem)(FlyoutHandle flyout, uint32_t itemId, HostStringRef text);
  SPErr (*AppendSeparator)(FlyoutHandle flyout, uint32_t itemId);
  // Inserts before the item with id beforeId; kNotFoundErr when there is none.
  SPErr (*InsertItem)(FlyoutHandle flyout, uint32_t beforeId, uint32_t itemId, HostStringRef text);
  SPErr (*InsertSeparator)(FlyoutHandle flyout, uint32_t beforeId, uint32_t itemId);
  SPErr (*RemoveItem)(FlyoutHandle flyout, uint32_t itemId);
  // Items and separators together.
  SPErr (*GetItemCount)(FlyoutHandle flyout, uint32_t* count);
  SPErr (*SetItemEnabled)(FlyoutHandle flyout, uint32_t itemId, int32_t enabled);
  SPErr (*SetItemText)(FlyoutHandle flyout, uint32_t itemId, HostStringRef text);
};
