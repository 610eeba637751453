// What the panels of the 2D kinds (QR Code, Micro QR, Data Matrix) share
// beyond every barcode panel: the multi-line data edit with its Ctrl+Enter
// pass-through and remembered selection, the control-code list that inserts
// a token there, the data edit's change running the kind's apply path (the
// selection sync skipped only after a regeneration it caused), the size
// read-out, and the Tab wrap of the collapsed panel.
#pragma once
#include <cstdint>
#include <string>

#include "barcode/common/BarcodeViewController.h"

class TwoDViewController : public BarcodeViewController {
 public:
  TwoDViewController(UINT templateId, CWnd* parent, BarcodeCtrlr* controller);

  // The data edit shows text (UTF-8) without its change running the apply path.
  void ShowDataText(const std::string& text);
  // The data edit's text as UTF-8, whole.
  std::string ReadDataText();
  // The kind's size text into the size read-out.
  void UpdateSizeDisplay() override;

  // --- shared handlers (bound by the kinds)
  // The data edit got the focus: Ctrl+Enter reaches it.
  void OnSetFocusData();
  // The data edit lost it: its selection is remembered, the pass-through
  // ends, and in the collapsed panel Shift with Tab or Enter goes on to the
  // last edit.
  void OnKillFocusData();
  // Every change of the data text: the kind's apply path.
  void OnChangeData();
  // A control code chosen: its token replaces the remembered selection.
  void OnSelChangeControlCode();

 protected:
  // The kind's apply path: reads the panel into the record, shows the status
  // and calls LiveGenerate when the data fit.
  virtual void ApplyPanel() = 0;
  // The size read-out's text.
  virtual std::string SizeText() = 0;

  // "入力用制御コード", then the tokens of the control codes and "<DEL>".
  void FillControlCodeList();
  // Regenerates at once while "ライブ" is on, noting whether a barcode was
  // built again.
  void LiveGenerate();
  // The collapsed panel's Tab wrap from the last edit back to the data edit:
  // when Tab or Enter is down without Shift.
  void WrapToDataEdit();
  bool CycleKeyHeld(bool withShift) const;
  void Enable(CWnd* control, bool enable);

  CEdit dataEdit;
  CComboBox controlCodeCombo;
  // The last edit of the collapsed panel (the Tab wrap's other end).
  CEdit* lastEdit = nullptr;
  int dataSelStart = 0;
  int dataSelEnd = 0;

 private:
  bool showingData_ = false;
  bool regenerated_ = false;
};
