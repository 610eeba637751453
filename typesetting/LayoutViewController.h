// The Layout mode's panel dialog (149): the grid, the data file and its
// record preview, the assignment controls and the three run buttons.
#pragma once
#include <cstdint>

#include "typesetting/KumihanViewController.h"

class LayoutCtrlr;

// The dialog's own controls.
inline constexpr UINT kLayoutRunOneRecord = 2162;
inline constexpr UINT kLayoutRunOnePage = 2160;
inline constexpr UINT kLayoutRunAllPages = 2161;

KumihanControlIds LayoutControlIds();

class LayoutViewController : public KumihanViewController {
 public:
  LayoutViewController(CWnd* parent, LayoutCtrlr* controller);

  BOOL OnInitDialog() override;
  void ResizeToPanel(int dw, int dh) override;
  // The selection's assignment: the field row (or none), the text, whether
  // the assignment controls and the field list can be used, the combo item.
  virtual void ShowAssignment(int16_t fieldIndex, const char* text, int enableEditing, int enableFieldList,
                              int16_t comboIndex);

  void OnClickedRunOneRecord();
  void OnClickedRunOnePage();
  void OnClickedRunAllPages();
  void OnSelChangeAssignKind();
  void OnClickedSet();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

  CButton runOneRecordButton, runOnePageButton, runAllPagesButton;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void Run(int16_t mode);
};
