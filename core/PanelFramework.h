// Host panels holding the system's dialogs: the base of the panel controllers,
// the shared panels with their flyout menus, the conversion between window
// pixels and host panel units, the saved locations, and the keyboard hook that
// gives the dialogs inside panels their dialog keys.
#pragma once
#include <cstdint>

#include <windows.h>

#include "core/PluginState.h"
#include "core/ResultCodes.h"
#include "sdk/suites/Panel.h"

class CDialogEx;
class CWnd;
struct BarcodeParams;

// Preference sections of the panels' "Location" (also the panels' ids).
inline constexpr const char* kBarcodePanelPrefs = "__QvLT_BCVEXA4_v46_PrefsPrefix__";
inline constexpr const char* kKumihanPanelPrefs = "__QvLT_KHVEXA4_v46_PrefsPrefix__";
inline constexpr const char* kTextAdjustPanelPrefs = "__QvLT_KHVEXA4_v46_PrefsPrefix2__";

// Items of the shared panels' flyout menu; the presets take 7 and up.
enum FlyoutItemId : uint32_t {
  kFlyoutDefaultSetting = 1,
  kFlyoutShowPresetPanel = 3,
  kFlyoutPresetsStart = 4,  // separator before the presets
  kFlyoutPresetsEnd = 5,    // separator after them
  kFlyoutAbout = 6,
  kFlyoutFirstPreset = 7,
};

// A panel location: window pixels relative to the measured panel origin.
struct PanelLocation {
  int32_t x;
  int32_t y;
};

// Base of every panel controller.
class VEXA4PanelCtrlr {
 public:
  // Takes the auto-fit and preset panel controllers from the plug-in object.
  VEXA4PanelCtrlr();
  VEXA4PanelCtrlr(const VEXA4PanelCtrlr&) = delete;
  VEXA4PanelCtrlr& operator=(const VEXA4PanelCtrlr&) = delete;

  virtual void ReservedHook();
  // Nothing in the base; the barcode and typesetting controllers load the preset.
  virtual void ApplyPreset(unsigned short index);

  // Puts the preset names (rows of 1531 bytes, UTF-8) into the flyout as items
  // 7, 8, ... between the separators 4 and 5, replacing the previous ones. A
  // name the host cannot take is thrown as the host error.
  void FillFlyoutPresets(const char* names, unsigned count);

  CDialogEx* view = nullptr;
  PanelHandle panel = nullptr;
  FlyoutHandle flyoutMenu = nullptr;
  TextAdjustPanelCtrlr* textAdjustPanelCtrlr = nullptr;
  PresetPanelCtrlr* presetPanelCtrlr = nullptr;
  BarcodeParams* params = nullptr;

 protected:
  // Not virtual: a controller is deleted through its own kind.
  ~VEXA4PanelCtrlr() = default;

  // The side's shared panel: made with its flyout into the plug-in object's
  // fields when it does not exist yet, then taken into panel and flyoutMenu.
  ResultCode UseSharedPanel(PanelHandle* sharedPanel, FlyoutHandle* sharedFlyout, int option,
                            const char* prefsPrefix);
};

// Window pixels per host panel unit (1 at load) and the screen position of a
// panel's window as measured; locations are kept relative to it.
inline double gPanelPixelScale = 1.0;
inline int32_t gPanelOriginX = 0;
inline int32_t gPanelOriginY = 0;
// The shared keyboard hook and the number of panel dialogs using it.
inline HHOOK gKeyboardHook = nullptr;
inline int32_t gKeyboardHookCount = 0;
// 1 while one of the system's modal dialogs runs: the hook leaves keys alone.
inline int32_t gModalDialogActive = 0;

// Makes a flyout menu with the six fixed items and a hidden host panel titled
// "VEXA4" with the id prefsPrefix, measures the pixel scale and moves the
// panel to its saved "Location" (centred when there is none). Returns the
// first host failure (the flyout is then destroyed again) or the result of
// hiding the panel.
ResultCode CreatePanelWithFlyout(PanelHandle* panel, FlyoutHandle* flyout, int option, const char* prefsPrefix);
// Saves the panel's location, hides it, destroys the flyout and the panel.
ResultCode DestroyPanelWithFlyout(PanelHandle* panel, FlyoutHandle* flyout, const char* prefsPrefix);

// Shows and hides the panel, then measures its window: the origin of
// locations and the pixel scale (kept when the host gives no width).
ResultCode MeasurePanelScale(PanelHandle panel);
// Shows the dialog; the host panel size that fits its window.
PanelSize GetDialogPanelSize(CWnd* dialog, PanelHandle panel);
// The anchor panel's location; with panelToPlace, the spot right of the
// anchor (left when that would leave the screen); without, the centred
// location when the panel is more than half off the screen.
PanelLocation GetPanelLocation(PanelHandle anchorPanel, PanelHandle panelToPlace);
ResultCode SetPanelLocation(PanelHandle panel, PanelLocation location);
PanelLocation GetCenteredPanelLocation(PanelHandle panel);

// Whether the host shows the panel; false for none. A failing query is
// reported through err when given.
bool IsPanelShown(PanelHandle panel, ResultCode* err = nullptr);
// Hides a shown panel the way the host wants it: show, then hide.
void HidePanelIfShown(PanelHandle panel);

// Every panel dialog's owner takes one reference when its dialog is made and
// releases it when the dialog goes; the hook exists while references do.
int32_t AcquireKeyboardHook();
void ReleaseKeyboardHook();
// Removes the hook whatever its count, so that it never outlives the module.
void RemoveKeyboardHook();
LRESULT PanelKeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);

// The owner of a modal dialog given no parent: the host's application window,
// which the dialog disables while it runs (the host's panels with it); null
// when the host gives none.
CWnd* ModalDialogOwner();

// Runs dialog modally to its end with the panels' keyboard hook standing
// aside meanwhile: 0 when it ended with OK, 1 with Cancel, -1 otherwise (it
// could not be made, or it ended some other way).
int RunModalDialog(CDialogEx& dialog);

// Clears the two "don't show again" switches at shutdown.
void ResetSessionWarnings();
