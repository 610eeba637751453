#include "typesetting/TextAdjustPanelCtrlr.h"

#include <new>
#include <string>

#include "core/PanelFramework.h"
#include "core/PluginState.h"
#include "core/StatusReporter.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/TextAdjustViewController.h"
#include "typesetting/TextFit.h"

namespace {

const char kPanelTitle[] = "VEXA4: テキスト自動調整";

}  // namespace

TextAdjustPanelCtrlr::TextAdjustPanelCtrlr() {
  VexaGlobals* g = gVexaGlobals;
  TextFitSettings& s = g->textFit;
  s.trackingMin = -1000;
  s.trackingMax = 10000;
  s.areaTextMode = 0;
  s.pathTextMode = 0;
  double ratio = 1.2;
  if (sAIRealMath->RealDiv(120, 100, &ratio) != kNoErr) ratio = 1.2;
  s.leadingRatio = ratio;
  s.areaOnlyWhenOverflowing = 0;
  s.pathOnlyWhenOverflowing = 0;
  void* block = nullptr;
  g->storeArray = sSPBlocks->AllocateBlock(kStoreArraySize, "StoreArray", &block) == kNoErr ? block : nullptr;
  settings = s;
}

TextAdjustPanelCtrlr::~TextAdjustPanelCtrlr() {
  // A dialog left by a failed start-up goes with its holder.
  if (view != nullptr) {
    view->DestroyWindow();
    delete view;
  }
}

ResultCode TextAdjustPanelCtrlr::CreatePanel() {
  if (view != nullptr) return 0;
  if (gVexaPlugin == nullptr) return kBadParameterErr;
  if (panel == nullptr) {
    HostString title(kPanelTitle);
    if (ResultCode r = sAIPanel->Create(gVexaPlugin->GetPluginRef(), kTextAdjustPanelPrefs, title.Get(), 1,
                                        PanelSize{100, 2}, 0, nullptr, nullptr, &panel))
      return r;
    MeasurePanelScale(panel);
    gVexaPlugin->textAdjustPanel = panel;
  }
  PanelPlatformWindow window = nullptr;
  if (ResultCode r = sAIPanel->GetPlatformWindow(panel, &window)) return r;
  auto* dialog = new (std::nothrow) TextAdjustViewController(this);
  if (dialog == nullptr) return kOutOfMemoryErr;
  if (!dialog->Create(kTextAdjustDialogTemplate, CWnd::FromHandle(window))) {
    delete dialog;
    return kResultIoError;
  }
  view = dialog;
  const PanelSize size = GetDialogPanelSize(view, panel);
  sAIPanel->SetMinimumSize(panel, size);
  sAIPanel->SetMaximumSize(panel, size);
  sAIPanel->SetPreferredSize(panel, size);
  sAIPanel->SetSize(panel, size);
  const PanelLocation centred = GetCenteredPanelLocation(panel);
  PrefPoint saved{centred.x, centred.y};
  sAIPreference->GetPoint(kTextAdjustPanelPrefs, "Location", &saved);
  SetPanelLocation(panel, PanelLocation{saved.x, saved.y});
  view->ShowSettings();
  AcquireKeyboardHook();
  return 0;
}

ResultCode TextAdjustPanelCtrlr::Show(int show, VEXA4PanelCtrlr* beside) {
  if (!show) {
    if (panel == nullptr) return 0;
    if (IsPanelShown(panel)) {
      HidePanelIfShown(panel);
      return 0;
    }
    return sAIPanel->Show(panel, 1);
  }
  CreatePanel();
  if (panel == nullptr || view == nullptr) return 0;
  if (beside != nullptr && beside->panel != nullptr) SetPanelLocation(panel, GetPanelLocation(beside->panel, panel));
  return sAIPanel->Show(panel, 1);
}

void TextAdjustPanelCtrlr::DestroyPanel() {
  if (view != nullptr) {
    ReleaseKeyboardHook();
    view->DestroyWindow();
    delete view;
    view = nullptr;
  }
  if (flyoutMenu != nullptr) {
    sAIPanelFlyoutMenu->Destroy(flyoutMenu);
    flyoutMenu = nullptr;
  }
  if (panel != nullptr) {
    const PanelLocation location = GetPanelLocation(panel, nullptr);
    sAIPreference->PutPoint(kTextAdjustPanelPrefs, "Location", PrefPoint{location.x, location.y});
    sAIPanel->Destroy(panel);
    panel = nullptr;
    if (gVexaPlugin != nullptr) gVexaPlugin->textAdjustPanel = nullptr;
  }
}

bool TextAdjustPanelCtrlr::PanelShown() const { return panel != nullptr && IsPanelShown(panel); }

ResultCode ApplyTextFitToSelection() {
  ScopedAppContext context;
  ResultCode r = FitSelectedTextFrames();
  if (r != 0) {
    ShowErrorAlert(r);
    return r;
  }
  sAIUndo->UndoChanges();
  r = FitSelectedTextFrames();
  sAIDocument->RedrawDocument();
  return r;
}
