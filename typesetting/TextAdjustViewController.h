// The text auto-fit panel's dialog (148): it edits the auto-fit settings in
// VexaGlobals directly and fits the selected text frames with its button.
#pragma once
#include <cstdint>

#include "dialogs/Dialogs.h"

class TextAdjustPanelCtrlr;

class TextAdjustViewController : public CDialogEx {
 public:
  explicit TextAdjustViewController(TextAdjustPanelCtrlr* owner);

  BOOL OnInitDialog() override;
  // Enter gives the keyboard back to the host window; Escape is swallowed.
  BOOL PreTranslateMessage(MSG* msg) override;

  virtual void SetController(TextAdjustPanelCtrlr* owner);
  // Leading controls for methods 2 and 3, the note for the others.
  virtual void ShowAreaModeControls(int16_t mode);
  // The holder's settings into the controls.
  virtual void ShowSettings();

  void OnKillFocusTrackingMin();
  void OnKillFocusTrackingMax();
  void OnTrackingMinSpin(NMHDR* header, LRESULT* result);
  void OnTrackingMaxSpin(NMHDR* header, LRESULT* result);
  void OnSelChangeAreaMode();
  void OnKillFocusLeading();
  void OnLeadingSpin(NMHDR* header, LRESULT* result);
  void OnClickedAreaOnlyWhenOverflowing();
  void OnSelChangePathMode();
  void OnClickedPathOnlyWhenOverflowing();
  void OnClickedApply();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void Refocus() const;
  // The edit's text as a whole number (0 when it is none), clamped, shown
  // back and returned.
  long ClampedInteger(CEdit* edit, long min, long max);
  void StepInteger(CEdit* edit, NMHDR* header, long step);

  TextAdjustPanelCtrlr* owner = nullptr;
  HWND appWindow = nullptr;
  CEdit trackingMinEdit;        // 2108
  CSpinButtonCtrl trackingMinSpin;  // 2109
  CEdit trackingMaxEdit;        // 2110
  CSpinButtonCtrl trackingMaxSpin;  // 2111
  CComboBox areaModeCombo;      // 2112
  CStatic noLeadingNote;        // 2113
  CStatic leadingLabel;         // 2114
  CEdit leadingEdit;            // 2115
  CSpinButtonCtrl leadingSpin;  // 2116
  CButton areaOnlyBox;          // 2117
  CComboBox pathModeCombo;      // 2118
  CButton pathOnlyBox;          // 2119
  CButton applyButton;          // 2120
};
