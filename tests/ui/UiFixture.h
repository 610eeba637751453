// A stand-in for the barcode side's panel controller: the shared barcode
// panel with its flyout menu, a small dialog inside it, and the keyboard hook
// reference its dialog holds. The flyout's item 6 opens the About box, as the
// real controllers' flyout handlers do.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "Panels.h"
#include "core/AboutDialog.h"
#include "core/PanelFramework.h"
#include "dialogs/Dialogs.h"
#include "sdk/SuitePointers.h"

namespace uitest {

inline constexpr UINT kTestPanelTemplate = 9001;
inline constexpr UINT kTestPopupTemplate = 9002;

inline const char kTemplates[] = R"(
#pragma code_page(65001)
9001 DIALOGEX 0, 0, 160, 80
STYLE DS_SETFONT | DS_CONTROL | WS_CHILD | WS_VISIBLE
FONT 9, "Meiryo UI"
BEGIN
    EDITTEXT        1001,8,8,60,12,ES_AUTOHSCROLL
    EDITTEXT        1002,8,24,60,12,ES_AUTOHSCROLL
    PUSHBUTTON      "作成",1003,80,8,50,14
    CONTROL         "",1004,"Static",SS_ETCHEDHORZ,4,44,152,1
    AUTOCHECKBOX    "ライブ",1005,8,50,50,10,WS_DISABLED
END

9002 DIALOGEX 0, 0, 200, 120
STYLE DS_SETFONT | WS_POPUP
FONT 9, "Meiryo UI"
BEGIN
    EDITTEXT        2001,8,8,100,12,ES_AUTOHSCROLL
    CONTROL         "",2002,"msctls_updown32",0,110,8,10,12
    COMBOBOX        2003,8,24,100,80,CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP
    LISTBOX         2004,8,40,100,70,LBS_NOTIFY | WS_TABSTOP
    LTEXT           "text",2005,120,40,60,10
END
)";

inline void RegisterTestTemplates() {
  std::string error;
  ASSERT_TRUE(RegisterDialogTemplates(kTemplates, &error)) << error;
}

// Writes down the dialog keys that reach it; Enter gives the focus back to
// the host window and Escape is swallowed, as the panels do.
class TestPanelDialog : public CDialogEx {
 public:
  TestPanelDialog() : CDialogEx(kTestPanelTemplate) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) {
      if (msg->wParam == VK_RETURN) {
        keys.push_back("enter");
        ::SetFocus(host::AppWindow());
        return TRUE;
      }
      if (msg->wParam == VK_ESCAPE) {
        keys.push_back("escape");
        return TRUE;
      }
      if (msg->wParam == VK_TAB) keys.push_back("tab");
    }
    return CDialogEx::PreTranslateMessage(msg);
  }
  std::vector<std::string> keys;
};

class TestPanelCtrlr final : public VEXA4PanelCtrlr {
 public:
  ~TestPanelCtrlr() {
    if (dialog == nullptr) return;
    ReleaseKeyboardHook();
    dialog->DestroyWindow();
    delete dialog;
    view = nullptr;
  }

  ResultCode Open() {
    if (ResultCode r = UseSharedPanel(&gVexaPlugin->barcodePanel, &gVexaPlugin->barcodePanelFlyout, 0,
                                      kBarcodePanelPrefs))
      return r;
    PanelPlatformWindow window = nullptr;
    sAIPanel->GetPlatformWindow(panel, &window);
    dialog = new TestPanelDialog();
    if (!dialog->Create(kTestPanelTemplate, CWnd::FromHandle(window))) return -1;
    view = dialog;
    sAIPanel->SetFlyoutMenuProc(panel, OnFlyout);
    sAIPanel->SetSize(panel, GetDialogPanelSize(view, panel));
    sAIPanel->Show(panel, 1);
    AcquireKeyboardHook();
    return 0;
  }

  static void OnFlyout(PanelHandle, uint32_t item) {
    if (item == kFlyoutAbout) ShowAboutDialog();
  }

  TestPanelDialog* dialog = nullptr;
};

// The rectangle of a panel's window.
inline RECT PanelWindowRect(const std::string& name) {
  RECT r{};
  if (host::Panel* p = host::FindPanel(name)) GetWindowRect(p->window, &r);
  return r;
}

inline std::vector<std::string> LinesFrom(const vexatest::ModuleHost& h, size_t first) {
  auto all = h.Transcript();
  return std::vector<std::string>(all.begin() + static_cast<long>(std::min(first, all.size())), all.end());
}

}  // namespace uitest
