// The framework's objects for the standard controls: thin wrappers that send
// the controls' messages.
#pragma once
#include "dialogs/Wnd.h"

// SetIcon returns the icon shown before the call.
class CStatic : public CWnd {
 public:
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  // Class returns one static record per class whose base is CWnd::Class(), which is the link
  // IsKindOf follows.
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL pushed);
  // Goes through the button's image messages with IMAGE_ICON, so it swaps only the icon image.
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  // Also asks the button to redraw in its new style.
  void SetButtonStyle(UINT style);
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};

class CEdit : public CWnd {
 public:
  // Gives character positions, end being one past the last selected character.
  void GetSel(int& start, int& end) const;
  // After setting the selection the caret is scrolled into view unless noScroll is set.
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  // Replaces the selection (an undoable edit when canUndo is set).
  void ReplaceSel(const WCHAR* text, BOOL canUndo = FALSE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  BOOL Undo();
  BOOL CanUndo() const;
  void EmptyUndoBuffer();
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};

class CComboBox : public CWnd {
 public:
  int AddString(const WCHAR* text);
  int InsertString(int index, const WCHAR* text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, WCHAR* text) const;
  // Empties text when the index has no item.
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  // From the item after start (-1: from the top), case-insensitive prefix.
  int FindString(int start, const WCHAR* prefix) const;
  int FindStringExact(int start, const WCHAR* text) const;
  int SelectString(int start, const WCHAR* prefix);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};

class CListBox : public CWnd {
 public:
  int AddString(const WCHAR* text);
  int InsertString(int index, const WCHAR* text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  // A negative maxItems is sent as 0; indices needs room for maxItems entries.
  int GetSelItems(int maxItems, int* indices) const;
  int GetText(int index, WCHAR* text) const;
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  int GetCaretIndex() const;
  int SetCaretIndex(int index, BOOL scroll = TRUE);
  int FindString(int start, const WCHAR* prefix) const;
  int FindStringExact(int start, const WCHAR* text) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetItemHeight(int index) const;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};

// A list box whose items the user reorders by dragging. The base moves the
// dragged item onto the row it is dropped on and selects it there.
class CDragListBox : public CListBox {
 public:
  // Refuses a press on no row; otherwise selects that row and remembers it as the drag source.
  virtual BOOL BeginDrag(CPoint point);
  virtual UINT Dragging(CPoint point);
  virtual void CancelDrag(CPoint point);
  // Does nothing when the source is out of range, the point is over no row or the row is the
  // source itself; the item data moves with the text.
  virtual void Dropped(int sourceIndex, CPoint point);
  // The row under a screen point, -1 for none.
  int ItemFromPt(CPoint point, BOOL autoScroll = TRUE) const;

  // Answers only the drag-list message; any other message goes to CListBox.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Makes the list box a drag list, which is what starts the drag notifications.
  void PreSubclassWindow() override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  // The row being dragged, from BeginDrag until Dropped or CancelDrag; -1 when no drag is under
  // way.
  int m_dragSource = -1;
};

// Range and position use the 32-bit messages; a negative accelerator count is sent as 0.
class CSpinButtonCtrl : public CWnd {
 public:
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  BOOL SetAccel(int count, const UDACCEL* accel);
  UINT GetAccel(int count, UDACCEL* accel) const;
  int SetPos32(int pos);
  int GetPos32() const;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }
};
