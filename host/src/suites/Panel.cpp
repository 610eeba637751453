// Host panels: each a window of the window system that holds the module's
// dialog, with a size in host units, a position, a title, a flyout menu and
// the module's callbacks.
#include <cmath>

#include "Host.h"
#include "Numbers.h"
#include "Panels.h"
#include "Strings.h"
#include "Text.h"
#include "sdk/suites/Panel.h"
#include "vexawin_control.h"

namespace host {
namespace {

constexpr const char16_t* kFrameClass = u"VexaHostFrame";
constexpr const char16_t* kPanelClass = u"VexaHostPanel";
// Set by the dialog framework on the windows of its dialogs.
constexpr const char16_t* kDialogClass = u"#32770";

LRESULT HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// The panels are disabled with the main window (a modal dialog runs): a
// person cannot use them until it is enabled again.
LRESULT FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENABLE && Host::Current() != nullptr)
    for (auto& p : Panels().panels.Items()) EnableWindow(p.second.window, wParam ? TRUE : FALSE);
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClasses() {
  for (const char16_t* name : {kFrameClass, kPanelClass}) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = name == kFrameClass ? FrameWindowProc : HostWindowProc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);  // fails harmlessly when an earlier host made it
  }
}

std::string Number(double v) { return FormatDecimal(v, 4); }

std::u16string Wide(const std::string& utf8) {
  std::u16string w;
  Utf8ToUtf16(utf8, &w);
  return w;
}

Panel* Find(PanelHandle panel) { return Panels().panels.Find(FromHandle(panel)); }

// Every suite call names its panel, so that a fault can target one panel.
std::string KeyOf(PanelHandle panel) {
  Panel* p = Find(panel);
  return p ? p->id : std::string();
}

#define PANEL_CALL(call, panel)     \
  HOST_ENTER(call, KeyOf(panel));   \
  Panel* p = Find(panel);           \
  if (p == nullptr) return kInvalidHandleErr

SPErr Create(SPPluginRef, const char* id, HostStringRef title, int32_t, PanelSize minimumSize, int32_t resizable,
             FlyoutHandle flyout, void* userData, PanelHandle* panel) {
  HOST_ENTER("Panel.Create", id ? id : "");
  if (panel == nullptr || id == nullptr) return kBadParameterErr;
  *panel = nullptr;
  std::string text;
  if (!HostStringText(title, &text)) return kInvalidHandleErr;
  PanelState& st = Panels();
  if (flyout != nullptr && st.flyouts.Find(FromHandle(flyout)) == nullptr) return kInvalidHandleErr;
  for (auto& existing : st.panels.Items())
    if (existing.second.id == id) {
      Host::Get().Say(std::string("panel refused: a panel with the id ") + Quote(id) + " exists");
      return kBadParameterErr;
    }
  Panel p;
  p.id = id;
  p.title = text;
  p.resizable = resizable != 0;
  p.flyout = FromHandle(flyout);
  p.userData = userData;
  p.minimum = minimumSize;
  p.size = minimumSize;
  RegisterWindowClasses();
  const POINT at = PanelToScreen(0, 0);
  p.window = CreateWindowExW(0, kPanelClass, Wide(text).c_str(), WS_POPUP, at.x, at.y, UnitsToPixels(p.size.width),
                             UnitsToPixels(p.size.height), AppWindow(), nullptr, nullptr, nullptr);
  if (p.window == nullptr) return kOutOfMemoryErr;
  if (!IsWindowEnabled(AppWindow())) EnableWindow(p.window, FALSE);
  const uintptr_t handle = st.panels.Add(p);
  *panel = ToHandle<PanelHandle>(handle);
  Host::Get().Say("panel created: " + PanelName(p) + " " + Quote(text));
  return kNoErr;
}

SPErr Destroy(PanelHandle panel) {
  PANEL_CALL("Panel.Destroy", panel);
  const std::string name = PanelName(*p);
  HWND window = p->window;
  Panels().panels.Remove(FromHandle(panel));
  DestroyWindow(window);  // with whatever the module left inside
  Host::Get().Say("panel destroyed: " + name);
  return kNoErr;
}

SPErr Show(PanelHandle panel, int32_t show) {
  PANEL_CALL("Panel.Show", panel);
  SetPanelShown(FromHandle(panel), show != 0);
  return kNoErr;
}

SPErr IsShown(PanelHandle panel, int32_t* shown) {
  PANEL_CALL("Panel.IsShown", panel);
  if (shown == nullptr) return kBadParameterErr;
  *shown = p->shown ? 1 : 0;
  return kNoErr;
}

SPErr GetPlatformWindow(PanelHandle panel, PanelPlatformWindow* window) {
  PANEL_CALL("Panel.GetPlatformWindow", panel);
  if (window == nullptr) return kBadParameterErr;
  *window = p->window;
  return kNoErr;
}

SPErr GetSize(PanelHandle panel, PanelSize* size) {
  PANEL_CALL("Panel.GetSize", panel);
  if (size == nullptr) return kBadParameterErr;
  *size = p->size;
  return kNoErr;
}

SPErr SetSize(PanelHandle panel, PanelSize size) {
  PANEL_CALL("Panel.SetSize", panel);
  if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 || size.height < 0)
    return kBadParameterErr;
  SetPanelSize(FromHandle(panel), size);
  return kNoErr;
}

SPErr SetSizeLimit(const char* call, PanelHandle panel, PanelSize size, PanelSize Panel::*field) {
  PANEL_CALL(call, panel);
  p->*field = size;
  return kNoErr;
}
SPErr SetMinimumSize(PanelHandle panel, PanelSize size) {
  return SetSizeLimit("Panel.SetMinimumSize", panel, size, &Panel::minimum);
}
SPErr SetMaximumSize(PanelHandle panel, PanelSize size) {
  return SetSizeLimit("Panel.SetMaximumSize", panel, size, &Panel::maximum);
}
SPErr SetPreferredSize(PanelHandle panel, PanelSize size) {
  return SetSizeLimit("Panel.SetPreferredSize", panel, size, &Panel::preferred);
}
SPErr SetConstrainedSize(PanelHandle panel, PanelSize size) {
  return SetSizeLimit("Panel.SetConstrainedSize", panel, size, &Panel::constrained);
}

SPErr Move(PanelHandle panel, int32_t x, int32_t y) {
  PANEL_CALL("Panel.Move", panel);
  const POINT at = PanelToScreen(x, y);
  SetWindowPos(p->window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Host::Get().Say("panel moved: " + PanelName(*p) + " to (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  return kNoErr;
}

SPErr SetTitle(PanelHandle panel, HostStringRef title) {
  PANEL_CALL("Panel.SetTitle", panel);
  std::string text;
  if (!HostStringText(title, &text)) return kInvalidHandleErr;
  p->title = text;
  SetWindowTextW(p->window, Wide(text).c_str());
  Host::Get().Say("panel title: " + PanelName(*p) + " " + Quote(text));
  return kNoErr;
}

SPErr SetIconResourceId(PanelHandle panel, int32_t id) {
  PANEL_CALL("Panel.SetIconResourceId", panel);
  p->iconId = id;
  return kNoErr;
}

SPErr SetFlyoutMenuProc(PanelHandle panel, PanelFlyoutMenuProc proc) {
  PANEL_CALL("Panel.SetFlyoutMenuProc", panel);
  p->flyoutProc = proc;
  return kNoErr;
}
SPErr SetVisibilityChangedNotifyProc(PanelHandle panel, PanelVisibilityChangedProc proc) {
  PANEL_CALL("Panel.SetVisibilityChangedNotifyProc", panel);
  p->visibilityProc = proc;
  return kNoErr;
}
SPErr SetSizeChangedNotifyProc(PanelHandle panel, PanelSizeChangedProc proc) {
  PANEL_CALL("Panel.SetSizeChangedNotifyProc", panel);
  p->sizeProc = proc;
  return kNoErr;
}
SPErr SetStateChangedNotifyProc(PanelHandle panel, PanelStateChangedProc proc) {
  PANEL_CALL("Panel.SetStateChangedNotifyProc", panel);
  p->stateProc = proc;
  return kNoErr;
}
SPErr GetUserData(PanelHandle panel, void** userData) {
  PANEL_CALL("Panel.GetUserData", panel);
  if (userData == nullptr) return kBadParameterErr;
  *userData = p->userData;
  return kNoErr;
}

AIPanelSuite gSuite = {Create,           Destroy,
                       Show,             IsShown,
                       GetPlatformWindow, GetSize,
                       SetSize,          SetMinimumSize,
                       SetMaximumSize,   SetPreferredSize,
                       SetConstrainedSize, Move,
                       SetTitle,         SetIconResourceId,
                       SetFlyoutMenuProc, SetVisibilityChangedNotifyProc,
                       SetSizeChangedNotifyProc, SetStateChangedNotifyProc,
                       GetUserData};

BOOL CollectModuleDialog(HWND window, LPARAM list) {
  char16_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (std::u16string(cls) == kDialogClass) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Windows of the module that outlived it would call into unloaded code.
void DestroyLeftWindows() {
  PanelState& st = Panels();
  std::vector<HWND> windows;
  for (auto& p : st.panels.Items()) windows.push_back(p.second.window);
  EnumWindows(CollectModuleDialog, reinterpret_cast<LPARAM>(&windows));
  for (HWND w : windows) DestroyWindow(w);
  st.panels.Clear();
  if (st.appWindow != nullptr) DestroyWindow(st.appWindow);
  st.appWindow = nullptr;
  VexaWin_ClearQueue();
}

void Register(Host& h) {
  h.RegisterSuite(kAIPanelSuite, kAIPanelSuiteVersion, &gSuite,
                  {"Create", "Destroy", "Show", "IsShown", "GetPlatformWindow", "GetSize", "SetSize",
                   "SetMinimumSize", "SetMaximumSize", "SetPreferredSize", "SetConstrainedSize", "Move", "SetTitle",
                   "SetIconResourceId", "SetFlyoutMenuProc", "SetVisibilityChangedNotifyProc",
                   "SetSizeChangedNotifyProc", "SetStateChangedNotifyProc", "GetUserData"});
  h.AddLiveReporter([](std::vector<std::string>& out) {
    for (auto& p : Panels().panels.Items()) out.push_back("panel " + PanelName(p.second));
    if (VexaWin_HookCount() > 0) out.push_back(std::to_string(VexaWin_HookCount()) + " message hook(s)");
    std::vector<HWND> dialogs;
    EnumWindows(CollectModuleDialog, reinterpret_cast<LPARAM>(&dialogs));
    for (HWND d : dialogs) {
      std::u16string caption(static_cast<size_t>(GetWindowTextLengthW(d)), u'\0');
      GetWindowTextW(d, caption.data(), static_cast<int>(caption.size()) + 1);
      std::string text;
      Utf16ToUtf8(caption, &text);
      out.push_back("dialog window " + Quote(text));
    }
    for (auto& line : Panels().modalActions) {
      std::string words;
      for (auto& w : line.words) words += (words.empty() ? "" : " ") + w;
      out.push_back("in-dialog action never played: " + words);
    }
  });
  h.AtExit(DestroyLeftWindows);
}
SuiteRegistration gRegistration("Panel", Register);

}  // namespace

PanelState& Panels() { return Host::Get().State<PanelState>(); }

HWND AppWindow() {
  PanelState& st = Panels();
  if (st.appWindow == nullptr || !IsWindow(st.appWindow)) {
    RegisterWindowClasses();
    st.appWindow = CreateWindowExW(0, kFrameClass, u"VexaHost", WS_POPUP | WS_VISIBLE, 0, 0,
                                   GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                   nullptr, nullptr);
  }
  return st.appWindow;
}

std::string PanelName(const Panel& p) {
  const std::string& id = p.id;
  auto ends = [&](const std::string& tail) {
    return id.size() >= tail.size() && id.compare(id.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (id == "__QvLT_BCVEXA4_v46_PrefsPrefix__") return "barcode";
  if (id == "__QvLT_KHVEXA4_v46_PrefsPrefix__") return "typesetting";
  if (id == "__QvLT_KHVEXA4_v46_PrefsPrefix2__") return "auto-fit";
  if (ends(" プリセット")) return "preset";
  return id;
}

Panel* FindPanel(const std::string& name, uintptr_t* handle) {
  for (auto& p : Panels().panels.Items()) {
    if (PanelName(p.second) == name || p.second.id == name || p.second.title == name) {
      if (handle) *handle = p.first;
      return &p.second;
    }
  }
  return nullptr;
}

namespace {
// Pixels are worked out in doubles and saturated: a panel's location comes
// from the preference file and its size from the module.
LONG SaturatedPixels(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<LONG>(v);
}
}  // namespace

int UnitsToPixels(double units) { return SaturatedPixels(std::round(units * Panels().pixelScale)); }

POINT PanelToScreen(int32_t x, int32_t y) {
  const double s = Panels().pixelScale;
  const bool divide = Host::Get().options().hostMajorVersion > 17;
  const double dx = divide ? x / s : x * s, dy = divide ? y / s : y * s;
  return POINT{SaturatedPixels(kPanelOriginX + std::round(dx)), SaturatedPixels(kPanelOriginY + std::round(dy))};
}

POINT ScreenToPanel(int x, int y) {
  const double s = Panels().pixelScale;
  const bool divide = Host::Get().options().hostMajorVersion > 17;
  const double dx = static_cast<double>(x) - kPanelOriginX, dy = static_cast<double>(y) - kPanelOriginY;
  return POINT{SaturatedPixels(std::round(divide ? dx * s : dx / s)),
               SaturatedPixels(std::round(divide ? dy * s : dy / s))};
}

void SetPanelShown(uintptr_t handle, bool shown) {
  Panel* p = Panels().panels.Find(handle);
  if (p == nullptr || p->shown == shown) return;
  p->shown = shown;
  ShowWindow(p->window, shown ? SW_SHOWNA : SW_HIDE);
  Host::Get().Say(std::string(shown ? "panel shown: " : "panel hidden: ") + PanelName(*p));
  if (PanelVisibilityChangedProc proc = p->visibilityProc) proc(ToHandle<PanelHandle>(handle), shown ? 1 : 0);
}

void SetPanelSize(uintptr_t handle, PanelSize size) {
  Panel* p = Panels().panels.Find(handle);
  if (p == nullptr || (p->size.width == size.width && p->size.height == size.height)) return;
  p->size = size;
  SetWindowPos(p->window, nullptr, 0, 0, UnitsToPixels(size.width), UnitsToPixels(size.height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Host::Get().Say("panel size: " + PanelName(*p) + " " + Number(size.width) + " x " + Number(size.height));
  if (PanelSizeChangedProc proc = p->sizeProc) proc(ToHandle<PanelHandle>(handle));
}

void PumpMessages() {
  if (Panels().playingModalAction > 0) return;
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace host
