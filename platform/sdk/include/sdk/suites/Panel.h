#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIPanelSuite = "AI Panel Suite";
inline constexpr int32_t kAIPanelSuiteVersion = 1;

struct PanelOpaque;
using PanelHandle = PanelOpaque*;
struct FlyoutOpaque;
using FlyoutHandle = FlyoutOpaque*;
struct HWND__;
using PanelPlatformWindow = HWND__*;  // a window of the platform's window system

// A panel size in host panel units. The panel's platform window measures the
// units times the host's pixel scale.
struct PanelSize {
  double width;
  double height;
};

// Callbacks run synchronously, from inside the panel call (show, hide, set
// size) or the user action that causes them.
using PanelFlyoutMenuProc = void (*)(PanelHandle panel, uint32_t itemId);
using PanelVisibilityChangedProc = void (*)(PanelHandle panel, int32_t isVisible);
using PanelSizeChangedProc = void (*)(PanelHandle panel);
using PanelStateChangedProc = void (*)(PanelHandle panel, int32_t newState);

struct AIPanelSuite {
  // id: any UTF-8 text, also the panel's identity for the host; stateCount 1;
  // resizable 0 or 1; flyout may be null. A new panel is hidden, at host
  // position (0, 0), with the minimum size.
  SPErr (*Create)(SPPluginRef plugin, const char* id, HostStringRef title, int32_t stateCount, PanelSize minimumSize,
                  int32_t resizable, FlyoutHandle flyout, void* userData, PanelHandle* panel);
  // Destroys the panel and its platform window (with whatever the module left in it).
  SPErr (*Destroy)(PanelHandle panel);
  SPErr (*Show)(PanelHandle panel, int32_t show);
  SPErr (*IsShown)(PanelHandle panel, int32_t* shown);
  // The platform window the module's dialog goes into; its screen rectangle
  // can be read while the panel is hidden.
  SPErr (*GetPlatformWindow)(PanelHandle panel, PanelPlatformWindow* window);
  SPErr (*GetSize)(PanelHandle panel, PanelSize* size);
  SPErr (*SetSize)(PanelHandle panel, PanelSize size);
  SPErr (*SetMinimumSize)(PanelHandle panel, PanelSize size);
  SPErr (*SetMaximumSize)(PanelHandle panel, PanelSize size);
  SPErr (*SetPreferredSize)(PanelHandle panel, PanelSize size);
  SPErr (*SetConstrainedSize)(PanelHandle panel, PanelSize size);
  // Moves the panel to host coordinates.
  SPErr (*Move)(PanelHandle panel, int32_t x, int32_t y);
  SPErr (*SetTitle)(PanelHandle panel, HostStringRef title);
  // The icon the host shows for the panel when it is collapsed (0: none).
  SPErr (*SetIconResourceId)(PanelHandle panel, int32_t id);
  SPErr (*SetFlyoutMenuProc)(PanelHandle panel, PanelFlyoutMenuProc proc);
  SPErr (*SetVisibilityChangedNotifyProc)(PanelHandle panel, PanelVisibilityChangedProc proc);
  SPErr (*SetSizeChangedNotifyProc)(PanelHandle panel, PanelSizeChangedProc proc);
  SPErr (*SetStateChangedNotifyProc)(PanelHandle panel, PanelStateChangedProc proc);
  SPErr (*GetUserData)(PanelHandle panel, void** userData);
};
