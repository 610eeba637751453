// The serial-number mode's panel dialog (145): the grid of the Layout panel,
// the selection's start and step data, the assignment controls, the number
// of rows and the two run buttons.
#pragma once
#include <cstdint>

#include "typesetting/KumihanViewController.h"

class SerialBCCtrlr;

// The dialog's own controls.
inline constexpr UINT kSerialStartEdit = 2084;
inline constexpr UINT kSerialStepEdit = 2085;
inline constexpr UINT kSerialZeroStep = 1825;
inline constexpr UINT kSerialCountEdit = 2093;
inline constexpr UINT kSerialCountSpin = 2094;
inline constexpr UINT kSerialRunOnePage = 2095;
inline constexpr UINT kSerialRunAllPages = 2096;

KumihanControlIds SerialControlIds();

class SerialBCViewController : public KumihanViewController {
 public:
  SerialBCViewController(CWnd* parent, SerialBCCtrlr* controller);

  BOOL OnInitDialog() override;
  void RefreshGridFields() override;
  // The selection's start data, step data and assignment text (null shows
  // nothing), whether they can be edited, whether the serial kind is chosen
  // (the data edits show), and the kind's combo item.
  virtual void ShowAssignment(const char* start, const char* step, const char* assignInfo, int editable,
                              int serialKind, int16_t comboIndex);

  void OnClickedZeroStep();
  void OnSelChangeAssignKind();
  void OnClickedSet();
  void OnClickedReset();
  void OnKillFocusSerialCount();
  void OnSerialCountSpin(NMHDR* header, LRESULT* result);
  void OnClickedRunOnePage();
  void OnClickedRunAllPages();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

  CEdit startEdit, stepEdit, serialCountEdit;
  CSpinButtonCtrl serialCountSpin;
  CButton zeroStepButton, runOnePageButton, runAllPagesButton;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void ShowDataEdits(bool serialKind, bool editable);
  // The edits are editable as ShowAssignment last said.
  bool editable_ = false;
};
