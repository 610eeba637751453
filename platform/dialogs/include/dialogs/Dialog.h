// CDialogEx: a dialog made from a dialog template, modeless (a child of a
// host panel's window) or modal (its own message loop).
#pragma once
#include "dialogs/Wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

// Binds a member control object to the dialog's control with this id (once).
// A template without the id leaves the object unbound.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialogEx : public CWnd {
 public:
  CDialogEx() = default;
  explicit CDialogEx(UINT templateId, CWnd* parent = nullptr);
  ~CDialogEx() override;

  // Modeless: the dialog's window as a child (or, for a popup template, an
  // owned window) of parent. FALSE when the template is missing.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  // Modal: runs the dialog's own message loop until EndDialog; returns the
  // EndDialog value, or -1 when the dialog cannot be made or no user input
  // can come. The owner is disabled while the dialog runs and the focus goes
  // back where it was.
  virtual INT_PTR DoModal();
  // Ends a modal dialog; a modeless one is hidden.
  void EndDialog(int result);

  // The base binds the controls (UpdateData(FALSE)); TRUE lets the framework
  // give the first tab-stop control the focus (modal dialogs; a modeless
  // dialog inside a panel leaves the focus where it is).
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Key messages for the dialog go to the dialog manager (IsDialogMessageW).
  BOOL PreTranslateMessage(MSG* msg) override;
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;

  UINT GetTemplateId() const { return m_templateId; }
  bool IsModal() const { return m_modal; }

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  UINT m_templateId = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  bool CreateFromTemplate(HWND parent, bool modal);
  INT_PTR RunModalLoop();
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  LRESULT HandleClose(WPARAM wParam, LPARAM lParam);

  bool m_modal = false;
  bool m_ended = false;
  int m_result = IDCANCEL;
};

// The name of the window property that holds a dialog window's template id.
inline constexpr const WCHAR* kDialogTemplateProperty = u"VexaDialogTemplate";
// Set on the window of a running modal dialog.
inline constexpr const WCHAR* kModalDialogProperty = u"VexaModalDialog";
