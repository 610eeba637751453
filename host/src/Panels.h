// The host's panels with their flyout menus, its application window, and the
// coordinate model between host panel units and window pixels.
//
// Model: a panel's window measures its host size times the pixel scale s. A
// move to host (x, y) puts the window at origin + (x / s, y / s) when the host's
// major version is above 17, at origin + (x * s, y * s) otherwise (the two
// host generations measured panel positions differently). A new panel sits at
// host (0, 0), hidden, with its minimum size.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include <windows.h>

#include "Host.h"
#include "Script.h"
#include "sdk/suites/Panel.h"

namespace host {

struct FlyoutItem {
  uint32_t id = 0;
  std::string text;  // empty for a separator
  bool separator = false;
  bool enabled = true;
};

struct Flyout {
  std::vector<FlyoutItem> items;
};

struct Panel {
  std::string id;
  std::string title;
  HWND window = nullptr;
  bool shown = false;
  bool resizable = false;
  uintptr_t flyout = 0;  // id in the flyout table, 0 for none
  void* userData = nullptr;
  PanelSize size{0, 0};
  PanelSize minimum{0, 0};
  PanelSize maximum{0, 0};
  PanelSize preferred{0, 0};
  PanelSize constrained{0, 0};
  int32_t iconId = 0;
  PanelFlyoutMenuProc flyoutProc = nullptr;
  PanelVisibilityChangedProc visibilityProc = nullptr;
  PanelSizeChangedProc sizeProc = nullptr;
  PanelStateChangedProc stateProc = nullptr;
};

struct PanelState {
  HandleTable<Panel> panels;
  HandleTable<Flyout> flyouts;
  double pixelScale = 1.0;
  bool browserAvailable = true;
  HWND appWindow = nullptr;
  // Script lines waiting to be played inside the next modal dialog's loop.
  std::deque<ScriptLine> modalActions;
  int playingModalAction = 0;
};

PanelState& Panels();

// Screen position of host panel coordinate (0, 0).
inline constexpr int kPanelOriginX = 40;
inline constexpr int kPanelOriginY = 120;

// The host's main window: keyboard focus goes back there.
HWND AppWindow();
// Finds a panel by its id, its title, or one of the names barcode,
// typesetting, auto-fit and preset. Null when there is none.
Panel* FindPanel(const std::string& name, uintptr_t* handle = nullptr);
// The short name scripts use for a panel (its id when it has none).
std::string PanelName(const Panel& p);

// Window pixels of host coordinates and back (rounded half away from zero,
// saturated to int32; the window system then bounds what it keeps).
POINT PanelToScreen(int32_t x, int32_t y);
POINT ScreenToPanel(int x, int y);
int UnitsToPixels(double units);

// Changes a panel's visibility as the user or the module asks; runs the
// visibility callback when it changes.
void SetPanelShown(uintptr_t handle, bool shown);
// Resizes a panel (host units); runs the size callback when it changes.
void SetPanelSize(uintptr_t handle, PanelSize size);

// Delivers the thread's posted messages, as the host's message loop does
// (not while a modal dialog's own loop is taking them).
void PumpMessages();

}  // namespace host
