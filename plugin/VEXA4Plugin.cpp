#include "plugin/VEXA4Plugin.h"

#include <cstring>
#include <new>

#include "core/PanelFramework.h"
#include "plugin/ControllerSwitching.h"
#include "plugin/GlobalsSetup.h"
#include "plugin/Menus.h"
#include "presets/PresetPanelCtrlr.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "typesetting/TextAdjustPanelCtrlr.h"

namespace {

constexpr int32_t kMaxHostMajorVersion = 22;
const char kNotifierOwner[] = "QvLT_VEXA4_Plugin";

// Runs one step of a sequence that must carry on whatever a step throws.
template <typename F>
void Step(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

Plugin* NewVEXA4Plugin(SPPluginRef pluginRef) { return new (std::nothrow) VEXA4Plugin(pluginRef); }

VEXA4Plugin::VEXA4Plugin(SPPluginRef pluginRef) : PluginState(pluginRef) { SetPluginName("VEXA4"); }

// After a clean shutdown both are gone; after a failed start-up the host
// unloads the module, and these two would otherwise be lost with it.
VEXA4Plugin::~VEXA4Plugin() {
  delete presetPanelCtrlr;
  delete textAdjustPanelCtrlr;
}

SPErr VEXA4Plugin::StoreSelfPointer(Plugin* self) {
  gVexaPlugin = static_cast<VEXA4Plugin*>(self);
  return kNoErr;
}

SPErr VEXA4Plugin::OnStartup(PluginMessage* message) {
  ResultCode r = 0;
  try {
    r = StartupSteps(message);
  } catch (const ai::Error& e) {
    r = e.Code();
  } catch (...) {
    r = kResultStartupFailed;
  }
  return r == 0 ? 0 : kResultStartupFailed;
}

ResultCode VEXA4Plugin::StartupSteps(PluginMessage* message) {
  if (ResultCode r = BaseStartup(message)) return r;
  if (ResultCode r = CreateGlobals(&globalsBlock)) return r;
  if (gVexaGlobals->hostMajorVersion > kMaxHostMajorVersion) return kResultStartupFailed;
  // A menu error leaves the menus incomplete but does not stop the start-up.
  if (InitSession(message, 1) == kResultInvalidInstall) return kResultInvalidInstall;
  presetPanelCtrlr = new (std::nothrow) PresetPanelCtrlr();
  textAdjustPanelCtrlr = new (std::nothrow) TextAdjustPanelCtrlr();
  const struct {
    const char* type;
    NotifierHandle* handle;
  } notifiers[] = {
      {kAppShutdownNotifier, &appShutdownNotifier},
      {kArtSelectionChangedNotifier, &selectionChangedNotifier},
      {kDocumentOpenedNotifier, &documentOpenedNotifier},
      {kDocumentChangedNotifier, &documentChangedNotifier},
      {kRulerUnitsChangedNotifier, &rulerUnitsNotifier},
      {kFontListChangedNotifier, &fontListNotifier},
  };
  for (const auto& n : notifiers) {
    if (ResultCode r = sAINotifier->AddNotifier(GetPluginRef(), kNotifierOwner, n.type, n.handle)) return r;
  }
  return 0;
}

SPErr VEXA4Plugin::OnAppStarted(PluginMessage*) {
  return sAIUser->CreateCursorResourceMgr(GetPluginRef(), &gVexaGlobals->cursorManager);
}

SPErr VEXA4Plugin::OnShutdown(PluginMessage* message) {
  VexaGlobals* g = gVexaGlobals;
  if (barcodeCtrlr != nullptr) Step([&] { CloseBarcodeCtrlr(g->currentBarcodeType); });
  if (kumihanCtrlr != nullptr) Step([&] { CloseKumihanCtrlr(g->currentKumihanType); });
  if (presetPanelCtrlr != nullptr) {
    Step([&] { presetPanelCtrlr->DestroyPanel(); });
    delete presetPanelCtrlr;
    presetPanelCtrlr = nullptr;
    presetPanel = nullptr;
  }
  if (textAdjustPanelCtrlr != nullptr) {
    Step([&] { HidePanelIfShown(textAdjustPanel); });
    if (g->storeArray != nullptr) {
      sSPBlocks->FreeBlock(g->storeArray);
      g->storeArray = nullptr;
    }
    Step([&] { textAdjustPanelCtrlr->DestroyPanel(); });
    delete textAdjustPanelCtrlr;
    textAdjustPanelCtrlr = nullptr;
    textAdjustPanel = nullptr;
  }
  Step([&] { DestroyPanelWithFlyout(&barcodePanel, &barcodePanelFlyout, "__QvLT_BCVEXA4_v46_PrefsPrefix__"); });
  Step([&] { DestroyPanelWithFlyout(&kumihanPanel, &kumihanPanelFlyout, "__QvLT_KHVEXA4_v46_PrefsPrefix__"); });
  Step([&] { ResetSessionWarnings(); });
  // A hook that outlived its dialogs would call into the unloaded module.
  RemoveKeyboardHook();
  Step([&] { DisposeGlobals(); });
  BaseShutdownTail(message);
  return 0;
}

bool VEXA4Plugin::PanelShown(PanelHandle panel) {
  ResultCode err = 0;
  const bool shown = IsPanelShown(panel, &err);
  if (err != 0) throw ai::Error(err);
  return shown;
}

void VEXA4Plugin::RefreshShownPanels() {
  if (gVexaGlobals->runActive) return;
  RefreshShownControllerPanels();
}

SPErr VEXA4Plugin::OnNotify(PluginMessage* message) {
  try {
    return NotifySteps(message);
  } catch (...) {
    return kResultStartupFailed;
  }
}

ResultCode VEXA4Plugin::NotifySteps(PluginMessage* message) {
  VexaGlobals* g = gVexaGlobals;
  const NotifierHandle n = message->notifier;
  if (n == rulerUnitsNotifier || n == documentChangedNotifier || n == documentOpenedNotifier) {
    int16_t units = 3;
    g->rulerUnits = sAIDocument->GetRulerUnits(&units) == kNoErr ? units : 3;
    RefreshShownPanels();
    return 0;
  }
  if (n == selectionChangedNotifier) return SyncControllersWithSelection();
  if (n == fontListNotifier) return RebuildBarcodeCtrlrForFonts();
  if (n == appShutdownNotifier) {
    if (g->cursorManager == nullptr) return 0;
    const SPErr r = sAIUser->DisposeCursorResourceMgr(g->cursorManager);
    g->cursorManager = nullptr;
    return r;
  }
  return 0;
}

SPErr VEXA4Plugin::OnMenuGo(PluginMessage* message) {
  const ResultCode r = InitSession(message, 0);
  if (r == kResultInvalidInstall) return kResultStop;
  gWorkStateReady = 1;
  return RunMenuCommand(message->menuItem, r);
}

SPErr VEXA4Plugin::OnMenuUpdate(PluginMessage*) {
  UpdateMenuChecks();
  return 0;
}
