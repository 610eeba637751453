// The one-by-one mode's panel dialog (151): the data file with its record
// (or page) preview, the lines per page of line mode, and the field list
// whose double-click puts a field into the document.
#pragma once
#include <cstdint>

#include "typesetting/KumihanViewController.h"

class OneByOneCtrlr;

// The dialog's own controls.
inline constexpr UINT kOneByOneLinesEdit = 2200;
inline constexpr UINT kOneByOneLinesSpin = 2201;
inline constexpr UINT kOneByOneLinesLabel = 2202;
inline constexpr UINT kOneByOneRecordLabel = 2265;
inline constexpr UINT kOneByOneDelimiterCombo = 2189;
inline constexpr UINT kOneByOneFieldList = 2198;

KumihanControlIds OneByOneControlIds();

class OneByOneViewController : public KumihanViewController {
 public:
  OneByOneViewController(CWnd* parent, OneByOneCtrlr* controller);

  BOOL OnInitDialog() override;
  void ResizeToPanel(int dw, int dh) override;
  // The lines-per-page controls show exactly in line mode.
  virtual void ShowLineModeControls();

  void OnSelChangeOneByOneDelimiter();
  void OnKillFocusLinesPerPage();
  void OnLinesPerPageSpin(NMHDR* header, LRESULT* result);
  void OnDblClkFieldList();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

  CStatic linesLabel, recordLabel;
  CEdit linesEdit;
  CSpinButtonCtrl linesSpin;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void ShowRecordLabel();
};
