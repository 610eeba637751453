/*
 * Creates and destroys host panels with their flyout menus, converts between window pixels and
 * host panel units, and runs the keyboard hook that gives panel dialogs their keys.
 * CreatePanelWithFlyout builds the menu, creates the panel and calls MeasurePanelScale, which sets
 * the shared gPanelOriginX/Y and gPanelPixelScale; only after that does it move the panel to its
 * saved "Location". GetPanelLocation and SetPanelLocation depend on those globals, so measuring
 * has to come before any placement. DestroyPanelWithFlyout writes the location back before it
 * destroys anything. One hook serves every panel dialog, counted in gKeyboardHookCount, and
 * RunModalDialog raises gModalDialogActive so the hook lets keys pass.
 */
#include "core/PanelFramework.h"

#include <cmath>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "dialogs/Dialogs.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

// Byte width of each row in the preset names buffer passed to FillFlyoutPresets.
constexpr size_t kPresetNameBytes = 1531;

// Host coordinates are int32; a location read back from the preferences can
// be anything.
int32_t ToInt32(double v) {
  // NaN and infinities become 0 and values beyond int32 saturate, so 3e9 gives INT32_MAX. Values
  // in range are truncated toward zero.
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundToInt32(double v) { return ToInt32(std::round(v)); }

bool WindowRect(PanelHandle panel, RECT* rect) {
  PanelPlatformWindow window = nullptr;
  // False when there is no panel, when the host fails, or when the host gives no window.
  if (panel == nullptr || sAIPanel->GetPlatformWindow(panel, &window) != kNoErr || window == nullptr) return false;
  return GetWindowRect(window, rect) != FALSE;
}

}  // namespace

VEXA4PanelCtrlr::VEXA4PanelCtrlr() {
  // Without the plug-in object, both controller pointers stay null.
  if (gVexaPlugin != nullptr) {
    textAdjustPanelCtrlr = gVexaPlugin->textAdjustPanelCtrlr;
    presetPanelCtrlr = gVexaPlugin->presetPanelCtrlr;
  }
}

void VEXA4PanelCtrlr::ReservedHook() {}

void VEXA4PanelCtrlr::ApplyPreset(unsigned short) {}

ResultCode VEXA4PanelCtrlr::UseSharedPanel(PanelHandle* sharedPanel, FlyoutHandle* sharedFlyout, int option,
                                           const char* prefsPrefix) {
  // The shared panel is made only once; later controllers just take it over. On failure the code
  // is returned and panel and flyoutMenu stay as they were.
  if (*sharedPanel == nullptr)
    if (ResultCode r = CreatePanelWithFlyout(sharedPanel, sharedFlyout, option, prefsPrefix)) return r;
  panel = *sharedPanel;
  flyoutMenu = *sharedFlyout;
  return 0;
}

void VEXA4PanelCtrlr::FillFlyoutPresets(const char* names, unsigned count) {
  if (flyoutMenu == nullptr) return;
  uint32_t n = 0;
  sAIPanelFlyoutMenu->GetItemCount(flyoutMenu, &n);
  // Preset ids are contiguous from 7, and the menu holds six fixed entries. With three presets the
  // count is 9, so ids 7, 8 and 9 are removed.
  for (uint32_t id = kFlyoutFirstPreset; id <= n; ++id) sAIPanelFlyoutMenu->RemoveItem(flyoutMenu, id);
  if (names == nullptr) return;
  for (unsigned i = 0; i < count; ++i) {
    // The offset is computed in size_t, so a large count cannot wrap in unsigned arithmetic.
    const char* row = names + static_cast<size_t>(i) * kPresetNameBytes;
    // A row without its terminator is cut at a whole character.
    const size_t length = WholeUtf8Prefix(row, strnlen(row, kPresetNameBytes - 1));
    HostString text(std::string(row, length));
    // Each name is inserted with id 7 + i at the closing separator. When ThrowIfError throws, the
    // names inserted before it stay in the menu.
    ThrowIfError(sAIPanelFlyoutMenu->InsertItem(flyoutMenu, kFlyoutPresetsEnd, kFlyoutFirstPreset + i, text.Get()));
  }
}

ResultCode CreatePanelWithFlyout(PanelHandle* panel, FlyoutHandle* flyout, int option, const char* prefsPrefix) {
  // Nothing needs cleaning up yet when the flyout itself cannot be made.
  if (ResultCode r = sAIPanelFlyoutMenu->Create(flyout)) return r;
  // A panel that cannot be made leaves no flyout behind to be made again.
  struct DropFlyout {
    FlyoutHandle* flyout;
    bool keep = false;
    // Runs on every return after the flyout exists. keep becomes true only once the panel has been
    // created, because the panel then holds the flyout.
    ~DropFlyout() {
      if (keep || *flyout == nullptr) return;
      sAIPanelFlyoutMenu->Destroy(*flyout);
      *flyout = nullptr;
    }
  } drop{flyout};
  // Ids 1 to 6 in order, so the menu holds six entries before any preset; id 2 is an unnamed
  // separator.
  const struct {
    uint32_t id;
    const char* text;  // null for a separator
  } items[] = {
      {kFlyoutDefaultSetting, "初期設定"},
      {2, nullptr},
      {kFlyoutShowPresetPanel, "プリセット定義パネルを表示"},
      {kFlyoutPresetsStart, nullptr},
      {kFlyoutPresetsEnd, nullptr},
      {kFlyoutAbout, "このプラグインについて..."},
  };
  for (const auto& item : items) {
    ResultCode r = 0;
    if (item.text == nullptr) {
      r = sAIPanelFlyoutMenu->AppendSeparator(*flyout, item.id);
    } else {
      HostString text(item.text);
      r = sAIPanelFlyoutMenu->AppendItem(*flyout, item.id, text.Get());
    }
    // The first failing append ends the function, and drop destroys the partly built flyout.
    if (r != 0) return r;
  }
  HostString title("VEXA4");
  if (ResultCode r = sAIPanel->Create(gVexaPlugin->GetPluginRef(), prefsPrefix, title.Get(), 1, PanelSize{100, 2},
                                      option, *flyout, nullptr, panel))
    return r;
  // From here on, later steps do not destroy the flyout, even if they fail.
  drop.keep = true;
  // Must come before SetPanelLocation, which divides or multiplies by the scale measured here.
  MeasurePanelScale(*panel);
  const PanelLocation centred = GetCenteredPanelLocation(*panel);
  // The centred location is put in first as the fallback; the result of GetPoint is not checked.
  PrefPoint saved{centred.x, centred.y};
  sAIPreference->GetPoint(prefsPrefix, "Location", &saved);
  SetPanelLocation(*panel, PanelLocation{saved.x, saved.y});
  sAIPanel->SetIconResourceId(*panel, 0);
  // Returns the result of the final Show call with 0.
  return sAIPanel->Show(*panel, 0);
}

ResultCode DestroyPanelWithFlyout(PanelHandle* panel, FlyoutHandle* flyout, const char* prefsPrefix) {
  // The location is saved only while the panel exists, and it is saved before the panel is hidden
  // and destroyed. The function always returns 0.
  if (*panel != nullptr) {
    const PanelLocation location = GetPanelLocation(*panel, nullptr);
    sAIPreference->PutPoint(prefsPrefix, "Location", PrefPoint{location.x, location.y});
    HidePanelIfShown(*panel);
  }
  if (*flyout != nullptr) {
    sAIPanelFlyoutMenu->Destroy(*flyout);
    *flyout = nullptr;
  }
  if (*panel != nullptr) {
    sAIPanel->Destroy(*panel);
    *panel = nullptr;
  }
  return 0;
}

ResultCode MeasurePanelScale(PanelHandle panel) {
  PanelPlatformWindow window = nullptr;
  // The GetPlatformWindow result is not checked: with no window, the globals keep their previous
  // values and only the Show result is returned.
  sAIPanel->GetPlatformWindow(panel, &window);
  sAIPanel->Show(panel, 1);
  const ResultCode r = sAIPanel->Show(panel, 0);
  RECT rect{};
  if (window == nullptr || !GetWindowRect(window, &rect)) return r;
  gPanelOriginX = rect.left;
  gPanelOriginY = rect.top;
  PanelSize size{0, 0};
  // A panel the host gives no width (or no window width) keeps the previous
  // scale: dividing by it would make every later position meaningless.
  if (sAIPanel->GetSize(panel, &size) == kNoErr && size.width > 0) {
    // A window 150 pixels wide for a panel 100 units wide gives 1.5. Only positive finite values
    // are ever stored, so the later divisions by gPanelPixelScale never divide by zero.
    const double scale = (static_cast<double>(rect.right) - rect.left) / size.width;
    if (std::isfinite(scale) && scale > 0) gPanelPixelScale = scale;
  }
  return r;
}

PanelSize GetDialogPanelSize(CWnd* dialog, PanelHandle) {
  // Without a dialog window the size is {0, 0}.
  if (dialog == nullptr || dialog->m_hWnd == nullptr) return PanelSize{0, 0};
  RECT rect{};
  // The rectangle is read before the dialog is shown. At scale 1.5, a 300 by 150 pixel window
  // gives {200, 100}.
  GetWindowRect(dialog->m_hWnd, &rect);
  dialog->ShowWindow(SW_SHOW);
  return PanelSize{std::round((static_cast<double>(rect.right) - rect.left) / gPanelPixelScale),
                   std::round((static_cast<double>(rect.bottom) - rect.top) / gPanelPixelScale)};
}

PanelLocation GetPanelLocation(PanelHandle anchorPanel, PanelHandle panelToPlace) {
  RECT r{};
  // Without an anchor window, the centred location of the anchor is used, which is {0, 0} when
  // there is no anchor.
  if (!WindowRect(anchorPanel, &r)) return GetCenteredPanelLocation(anchorPanel);
  // In 64 bits: a window far off the screen must reach the off-screen rule
  // without overflowing on the way.
  int64_t x = int64_t{r.left} - gPanelOriginX;
  const int64_t y = int64_t{r.top} - gPanelOriginY;
  const int64_t width = int64_t{r.right} - r.left, height = int64_t{r.bottom} - r.top;
  const int64_t screenWidth = GetSystemMetrics(SM_CXFULLSCREEN), screenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  if (panelToPlace != nullptr) {
    RECT other{};
    // When the second window cannot be read, other stays zero and width2 is 0.
    WindowRect(panelToPlace, &other);
    const int64_t width2 = int64_t{other.right} - other.left;
    // With a 1920-pixel screen, x 1500 and both widths 300, 1500 + 300 + 300 - 2 = 2098 > 1920, so
    // the panel goes to x 1200, left of the anchor.
    if (x + width + width2 - 2 > screenWidth) x -= width2;
    else x += width;
    return PanelLocation{ToInt32(static_cast<double>(x)), ToInt32(static_cast<double>(y))};
  }
  // With a 1920-pixel screen and a 400-pixel window, any x above 1720, or any negative x or y,
  // falls back to the centred location.
  if (x < 0 || y < 0 || x > screenWidth - width / 2 || y > screenHeight - height / 2)
    return GetCenteredPanelLocation(anchorPanel);
  return PanelLocation{ToInt32(static_cast<double>(x)), ToInt32(static_cast<double>(y))};
}

ResultCode SetPanelLocation(PanelHandle panel, PanelLocation location) {
  // Hosts above major version 17 measure panel positions in scaled units.
  const bool multiply = gVexaGlobals != nullptr && gVexaGlobals->hostMajorVersion > 17;
  // At scale 1.5, x 100 becomes 150 on newer hosts and 100 / 1.5 = 66.67, rounded to 67, on older
  // ones.
  const double x = multiply ? location.x * gPanelPixelScale : location.x / gPanelPixelScale;
  const double y = multiply ? location.y * gPanelPixelScale : location.y / gPanelPixelScale;
  // The result of Move is ignored, so the function returns 0.
  sAIPanel->Move(panel, RoundToInt32(x), RoundToInt32(y));
  return 0;
}

PanelLocation GetCenteredPanelLocation(PanelHandle panel) {
  PanelSize size{0, 0};
  if (panel == nullptr || sAIPanel->GetSize(panel, &size) != kNoErr) return PanelLocation{0, 0};
  const double screenWidth = GetSystemMetrics(SM_CXFULLSCREEN), screenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  // A 1920-pixel screen and a 400-unit panel give x 760.
  return PanelLocation{ToInt32((screenWidth - size.width) * 0.5), ToInt32((screenHeight - size.height) * 0.5)};
}

bool IsPanelShown(PanelHandle panel, ResultCode* err) {
  // err is cleared first, so a null panel also reports 0.
  if (err) *err = 0;
  if (panel == nullptr) return false;
  int32_t shown = 0;
  if (ResultCode r = sAIPanel->IsShown(panel, &shown)) {
    if (err) *err = r;
    return false;
  }
  return shown != 0;
}

void HidePanelIfShown(PanelHandle panel) {
  if (!IsPanelShown(panel)) return;
  sAIPanel->Show(panel, 1);
  sAIPanel->Show(panel, 0);
}

int RunModalDialog(CDialogEx& dialog) {
  // The destructor clears the flag even when DoModal throws.
  struct ModalFlag {
    ModalFlag() { gModalDialogActive = 1; }
    ~ModalFlag() { gModalDialogActive = 0; }
  } flag;
  const INT_PTR result = dialog.DoModal();
  return result == IDOK ? 0 : result == IDCANCEL ? 1 : -1;
}

int32_t AcquireKeyboardHook() {
  // Clearing the flag here lets the hook handle keys as soon as it is taken.
  gModalDialogActive = 0;
  // The hook is installed only for the first reference. The count grows only while a hook exists,
  // so a failed install returns 0 and the count stays 0.
  if (gKeyboardHookCount == 0)
    gKeyboardHook = SetWindowsHookExW(WH_GETMESSAGE, PanelKeyboardHookProc, nullptr, GetCurrentThreadId());
  if (gKeyboardHook != nullptr) ++gKeyboardHookCount;
  return gKeyboardHookCount;
}

void ReleaseKeyboardHook() {
  // The hook is removed when the count reaches zero. A release with the count already at zero also
  // removes it.
  if (gKeyboardHookCount > 0 && --gKeyboardHookCount > 0) return;
  RemoveKeyboardHook();
}

void RemoveKeyboardHook() {
  if (gKeyboardHook != nullptr) UnhookWindowsHookEx(gKeyboardHook);
  gKeyboardHook = nullptr;
  gKeyboardHookCount = 0;
}

LRESULT PanelKeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  // Only WM_KEYDOWN messages being taken off the queue (PM_REMOVE) are handled, so a message that
  // is only peeked is not handled again.
  if (gModalDialogActive == 0 && code >= 0 && wParam == PM_REMOVE && msg != nullptr && msg->message == WM_KEYDOWN) {
    try {
      // A key consumed by the module becomes WM_NULL, which the host's loop then does nothing
      // with.
      if (GetModuleApp()->PreTranslateMessage(msg)) {
        msg->message = WM_NULL;
        msg->wParam = 0;
        msg->lParam = 0;
      }
    } catch (...) {
      // The host's message loop must not see the module's errors.
    }
  }
  // Every message is still passed to the next hook, changed or not.
  return CallNextHookEx(gKeyboardHook, code, wParam, lParam);
}

CWnd* ModalDialogOwner() {
  HWND window = nullptr;
  // Null when there is no context suite or the host gives no window.
  if (sAIContext == nullptr || sAIContext->GetPlatformAppWindow(&window) != kNoErr) return nullptr;
  return CWnd::FromHandle(window);
}

void ResetSessionWarnings() {
  static const char* const kKeys[] = {"_QvLT_BCVEXA4_PixelPerfectStatusWarning_",
                                      "_QvLT_BCVEXA4_BeforeBatchProcessWarning_"};
  for (const char* key : kKeys) {
    int32_t dontShow = 0;
    // Only switches that are set are written back, as 0.
    if (sAIPreference->GetBoolean("DontShowWarningAgain", key, &dontShow) == kNoErr && dontShow)
      sAIPreference->PutBoolean("DontShowWarningAgain", key, 0);
  }
}
