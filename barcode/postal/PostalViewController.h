// The panel dialogs of the two postal kinds (templates 136 and 137): the
// data with its check text, the bar sizes and the frame. The panels share
// their layout and every handler: the base holds each handler once, under
// one name, and each kind's dialog binds its own control ids to them.
#pragma once
#include "barcode/common/BarcodeViewController.h"

class PostalCtrlr;
class POSTCtrlr;
class PostNetCtrlr;

inline constexpr UINT kPOSTDialogTemplate = 136;
inline constexpr int kPOSTSeparatorId = 1823;
inline constexpr UINT kPostNetDialogTemplate = 137;
inline constexpr int kPostNetSeparatorId = 1861;

class PostalViewController : public BarcodeViewController {
 public:
  void UpdateSizeDisplay() override;
  void RefreshFromParams() override;
  // The data as the record holds it, checked; the check text and the create
  // button follow.
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnKillFocusData();
  void OnKillFocusBarWidth();
  void OnKillFocusBarPitch();
  void OnKillFocusLongBarHeight();
  void OnKillFocusTimingBarHeight();
  void OnDeltaPosBarWidth(NMHDR* header, LRESULT* result);
  void OnDeltaPosBarPitch(NMHDR* header, LRESULT* result);
  void OnDeltaPosLongBarHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosTimingBarHeight(NMHDR* header, LRESULT* result);

  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  // firstId: the dialog's first control ("データ:"); the others follow in
  // the same order in both dialogs.
  PostalViewController(UINT templateId, int firstId, CWnd* parent, PostalCtrlr* controller);
  void DoDataExchange(CDataExchange* dx) override;
  // The id of the control at offset from the first.
  int Id(int offset) const { return firstId_ + offset; }

 private:
  PostalCtrlr* Postal() const;
  // The typed data into the record, checked and shown; regenerates when
  // valid and live.
  void ApplyData();
  void ShowCheck(bool valid, const char* checkText);
  // A size edit (a row names it): clamped, stored, shown; the size read-out
  // follows; regenerates when live.
  void ApplySizeEdit(CEdit* edit);
  void Step(CEdit* edit, NMHDR* header, LRESULT* result, void (PostalViewController::*handler)());

  int firstId_;
  CEdit dataEdit;
  CEdit checkTextEdit;
  CEdit barWidthEdit;
  CSpinButtonCtrl barWidthSpin;
  CEdit barPitchEdit;
  CSpinButtonCtrl barPitchSpin;
  CEdit longBarHeightEdit;
  CSpinButtonCtrl longBarHeightSpin;
  CEdit timingBarHeightEdit;
  CSpinButtonCtrl timingBarHeightSpin;
};

class POSTViewController final : public PostalViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  POSTViewController(CWnd* parent, POSTCtrlr* controller);
  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};

class PostNetViewController final : public PostalViewController {
 public:
  PostNetViewController(CWnd* parent, PostNetCtrlr* controller);
  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};
