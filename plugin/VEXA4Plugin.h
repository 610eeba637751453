// The plug-in object: start-up, shutdown, notifications and menu commands.
// What the folders below the shell share of it is core/PluginState.h.
#pragma once
#include "core/PluginState.h"
#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "sdk/Plugin.h"

class VEXA4Plugin : public PluginState {
 public:
  explicit VEXA4Plugin(SPPluginRef pluginRef);
  ~VEXA4Plugin() override;

  void RefreshShownPanels();

  // Controller switching.
  ResultCode SelectBarcodeType(int16_t type, bool fromMenu);
  ResultCode CreateBarcodeCtrlr(int16_t type);
  ResultCode OpenBarcodeCtrlr(int16_t type);
  ResultCode CloseBarcodeCtrlr(int16_t type);
  void DeleteBarcodeCtrlr(int16_t type);
  ResultCode SelectKumihanType(int16_t mode);
  ResultCode CreateKumihanCtrlr(int16_t mode);
  ResultCode OpenKumihanCtrlr(int16_t mode);
  ResultCode CloseKumihanCtrlr(int16_t mode);
  void DeleteKumihanCtrlr(int16_t mode);

  NotifierHandle selectionChangedNotifier = nullptr;
  VexaGlobals* globalsBlock = nullptr;
  NotifierHandle rulerUnitsNotifier = nullptr;
  NotifierHandle fontListNotifier = nullptr;
  NotifierHandle documentOpenedNotifier = nullptr;
  NotifierHandle documentChangedNotifier = nullptr;
  NotifierHandle appShutdownNotifier = nullptr;

 protected:
  SPErr OnStartup(PluginMessage* message) override;
  SPErr OnAppStarted(PluginMessage* message) override;
  SPErr OnShutdown(PluginMessage* message) override;
  SPErr StoreSelfPointer(Plugin* self) override;
  SPErr OnNotify(PluginMessage* message) override;
  SPErr OnMenuGo(PluginMessage* message) override;
  SPErr OnMenuUpdate(PluginMessage* message) override;

 private:
  ResultCode StartupSteps(PluginMessage* message);
  ResultCode NotifySteps(PluginMessage* message);
  bool PanelShown(PanelHandle panel);
};

// gVexaPlugin as the shell's own object.
inline VEXA4Plugin* ThePlugin() { return static_cast<VEXA4Plugin*>(gVexaPlugin); }

Plugin* NewVEXA4Plugin(SPPluginRef pluginRef);
