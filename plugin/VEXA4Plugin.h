// The plug-in object: start-up, shutdown, notifications and menu commands.
#pragma once
#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "sdk/Plugin.h"

struct PanelOpaque;
using PanelHandle = PanelOpaque*;
struct FlyoutOpaque;
using FlyoutHandle = FlyoutOpaque*;

class BarcodeCtrlr;
class KumihanCtrlr;
class PresetPanelCtrlr;
class TextAdjustPanelCtrlr;

class VEXA4Plugin : public Plugin {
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
  PanelHandle barcodePanel = nullptr;
  FlyoutHandle barcodePanelFlyout = nullptr;
  PanelHandle kumihanPanel = nullptr;
  FlyoutHandle kumihanPanelFlyout = nullptr;
  PanelHandle presetPanel = nullptr;
  PanelHandle textAdjustPanel = nullptr;
  BarcodeCtrlr* barcodeCtrlr = nullptr;
  KumihanCtrlr* kumihanCtrlr = nullptr;
  PresetPanelCtrlr* presetPanelCtrlr = nullptr;
  TextAdjustPanelCtrlr* textAdjustPanelCtrlr = nullptr;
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

inline VEXA4Plugin* gVexaPlugin = nullptr;

Plugin* NewVEXA4Plugin(SPPluginRef pluginRef);
