// The Page mode's panel dialog (150): the data file and its record preview,
// the record and field assigned to the selected objects, and "一括取込".
#pragma once
#include <cstdint>

#include "typesetting/KumihanViewController.h"

class PageCtrlr;

// The dialog's own controls.
inline constexpr UINT kPageChangeRecord = 2186;
inline constexpr UINT kPageRun = 2185;

KumihanControlIds PageControlIds();

class PageViewController : public KumihanViewController {
 public:
  PageViewController(CWnd* parent, PageCtrlr* controller);

  BOOL OnInitDialog() override;
  void ResizeToPanel(int dw, int dh) override;
  // The selection's assignment: the field row (or none), the text, and
  // whether objects were counted ("セット" and "リセット" usable).
  virtual void ShowAssignment(int32_t fieldIndex, const char* text, int enable);

  void OnClickedSet();
  void OnClickedChangeRecord();
  void OnClickedRun();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

  CButton changeRecordButton, runButton;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
