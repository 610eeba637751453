// The plug-in object as everything below the plug-in's shell sees it: the
// plug-in's reference, the host panels the controllers share (each side's
// with its flyout), the controllers shown in them, and the host's
// application context for the plug-in. The shell's VEXA4Plugin is the one
// object of this kind: it makes the controllers and fills these fields.
#pragma once
#include "core/ResultCodes.h"
#include "sdk/Plugin.h"
#include "sdk/Types.h"

struct PanelOpaque;
using PanelHandle = PanelOpaque*;
struct FlyoutOpaque;
using FlyoutHandle = FlyoutOpaque*;

class BarcodeCtrlr;
class KumihanCtrlr;
class PresetPanelCtrlr;
class TextAdjustPanelCtrlr;

class PluginState : public Plugin {
 public:
  using Plugin::Plugin;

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
};

inline PluginState* gVexaPlugin = nullptr;

// Pushes the host's application context for the plug-in and pops it on every
// way out. A failed push is thrown as the host error.
class ScopedAppContext {
 public:
  ScopedAppContext();
  ~ScopedAppContext();
  ScopedAppContext(const ScopedAppContext&) = delete;
  ScopedAppContext& operator=(const ScopedAppContext&) = delete;

 private:
  AppContextHandle context_ = nullptr;
};

// The host's current document; its status ("DOC?" without one).
ResultCode CurrentDocumentStatus();
