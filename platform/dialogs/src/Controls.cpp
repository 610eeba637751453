/*
 * Wraps the standard controls by sending each control its own window message through SendMessage
 * and casting the result back to the declared type. A signed index or position becomes a WPARAM
 * through intptr_t, so -1 arrives as all ones. The CString readers ask for the text length first,
 * fill a buffer one unit longer for the terminating zero, then cut the text to that length.
 * CDragListBox is the one class with state: its OnChildNotify turns drag-list notifications into
 * calls, BeginDrag stores the source row in m_dragSource, and Dropped or CancelDrag reset it, so a
 * drop acts only after a drag began. Each Class() returns a function-local static whose base
 * pointer names its parent class.
 */
#include "dialogs/Controls.h"

#include "internal.h"

// --- CStatic
HICON CStatic::SetIcon(HICON icon) {
  // STM_SETICON answers with the icon that was shown before, which is what the caller gets back.
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
const RuntimeClass* CStatic::Class() {
  static const RuntimeClass c{"CStatic", CWnd::Class()};
  return &c;
}

// --- CButton
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
// The check values are the button states BST_UNCHECKED (0), BST_CHECKED (1) and BST_INDETERMINATE
// (2).
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL pushed) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
HICON CButton::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
// lParam TRUE has the button redraw at once in its new style.
void CButton::SetButtonStyle(UINT style) { SendMessage(BM_SETSTYLE, style, TRUE); }
const RuntimeClass* CButton::Class() {
  static const RuntimeClass c{"CButton", CWnd::Class()};
  return &c;
}

// --- CEdit
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  // EM_GETSEL writes start and end into the two DWORDs through the pointers given in wParam and
  // lParam.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
void CEdit::SetSel(int start, int end, BOOL noScroll) {
  // Start -1 clears the selection; start 0 with end -1 selects the whole text.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<intptr_t>(start)), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}
void CEdit::ReplaceSel(const WCHAR* text, BOOL canUndo) {
  // A null text is sent as the empty text, so the selection is deleted rather than replaced.
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text ? text : u""));
}
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
const RuntimeClass* CEdit::Class() {
  static const RuntimeClass c{"CEdit", CWnd::Class()};
  return &c;
}

// --- CComboBox
int CComboBox::AddString(const WCHAR* text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CComboBox::InsertString(int index, const WCHAR* text) {
  return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(static_cast<intptr_t>(index)),
                                      reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CComboBox::GetLBText(int index, WCHAR* text) const {
  return static_cast<int>(
      SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(static_cast<intptr_t>(index)), reinterpret_cast<LPARAM>(text)));
}
void CComboBox::GetLBText(int index, CString& text) const {
  // For an item "Red", n is 3, the buffer gets 4 units and ReleaseBuffer(3) ends the text after
  // "Red". A missing item gives a negative length (CB_ERR), so text is emptied and no buffer is
  // asked for.
  const int n = GetLBTextLen(index);
  if (n < 0) {
    text.Empty();
    return;
  }
  GetLBText(index, text.GetBuffer(n + 1));
  text.ReleaseBuffer(n);
}
int CComboBox::GetLBTextLen(int index) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CComboBox::FindString(int start, const WCHAR* prefix) const {
  return static_cast<int>(
      SendMessage(CB_FINDSTRING, static_cast<WPARAM>(static_cast<intptr_t>(start)), reinterpret_cast<LPARAM>(prefix)));
}
int CComboBox::FindStringExact(int start, const WCHAR* text) const {
  return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<intptr_t>(start)),
                                      reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int start, const WCHAR* prefix) {
  return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(static_cast<intptr_t>(start)),
                                      reinterpret_cast<LPARAM>(prefix)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(
      SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index)), static_cast<LPARAM>(data)));
}
const RuntimeClass* CComboBox::Class() {
  static const RuntimeClass c{"CComboBox", CWnd::Class()};
  return &c;
}

// --- CListBox
int CListBox::AddString(const WCHAR* text) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CListBox::InsertString(int index, const WCHAR* text) {
  return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(static_cast<intptr_t>(index)),
                                      reinterpret_cast<LPARAM>(text)));
}
int CListBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CListBox::GetSel(int index) const {
  return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CListBox::SetSel(int index, BOOL select) {
  // LB_SETSEL takes the select flag in wParam and the index in lParam, the reverse of the other
  // list messages. Index -1 applies the flag to every item of a multiple-selection list box.
  return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), index));
}
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int maxItems, int* indices) const {
  // Returns how many indices were written; a single-selection list box answers LB_ERR.
  return static_cast<int>(
      SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems < 0 ? 0 : maxItems), reinterpret_cast<LPARAM>(indices)));
}
int CListBox::GetText(int index, WCHAR* text) const {
  return static_cast<int>(
      SendMessage(LB_GETTEXT, static_cast<WPARAM>(static_cast<intptr_t>(index)), reinterpret_cast<LPARAM>(text)));
}
void CListBox::GetText(int index, CString& text) const {
  // Same length-then-buffer steps as CComboBox::GetLBText: a negative length (LB_ERR) empties
  // text, otherwise a buffer of n + 1 units is filled and cut to n.
  const int n = GetTextLen(index);
  if (n < 0) {
    text.Empty();
    return;
  }
  GetText(index, text.GetBuffer(n + 1));
  text.ReleaseBuffer(n);
}
int CListBox::GetTextLen(int index) const {
  return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int index, BOOL) {
  return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CListBox::FindString(int start, const WCHAR* prefix) const {
  return static_cast<int>(
      SendMessage(LB_FINDSTRING, static_cast<WPARAM>(static_cast<intptr_t>(start)), reinterpret_cast<LPARAM>(prefix)));
}
int CListBox::FindStringExact(int start, const WCHAR* text) const {
  return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<intptr_t>(start)),
                                      reinterpret_cast<LPARAM>(text)));
}
DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(
      SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index)), static_cast<LPARAM>(data)));
}
int CListBox::GetItemHeight(int index) const {
  return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}
const RuntimeClass* CListBox::Class() {
  static const RuntimeClass c{"CListBox", CWnd::Class()};
  return &c;
}

// --- CDragListBox
BOOL CDragListBox::BeginDrag(CPoint point) {
  const int item = ItemFromPt(point);
  // A FALSE result tells the drag list not to start a drag.
  if (item < 0) return FALSE;
  SetCurSel(item);
  m_dragSource = item;
  return TRUE;
}

// The cursor shows a move over a row and a stop sign anywhere else.
UINT CDragListBox::Dragging(CPoint point) { return ItemFromPt(point) >= 0 ? DL_MOVECURSOR : DL_STOPCURSOR; }

void CDragListBox::CancelDrag(CPoint) { m_dragSource = -1; }

void CDragListBox::Dropped(int sourceIndex, CPoint point) {
  m_dragSource = -1;
  const int target = ItemFromPt(point);
  // m_dragSource is reset first, so a later drop without a new BeginDrag arrives with -1 and is
  // ignored here.
  if (sourceIndex < 0 || sourceIndex >= GetCount() || target < 0 || target == sourceIndex) return;
  CString text;
  GetText(sourceIndex, text);
  // The item data is read before DeleteString, which discards it with the row.
  const DWORD_PTR data = GetItemData(sourceIndex);
  DeleteString(static_cast<UINT>(sourceIndex));
  // Rows A, B, C, D with source 0 and target 2: deleting A leaves B, C, D, and inserting at 2
  // gives B, C, A, D, so the dragged row ends up on the row it was dropped on.
  InsertString(target, text);
  SetItemData(target, data);
  SetCurSel(target);
}

// The point is in screen coordinates; with autoScroll set, a point just above or below the box
// scrolls the list by one row.
int CDragListBox::ItemFromPt(CPoint point, BOOL autoScroll) const { return ::LBItemFromPt(m_hWnd, point, autoScroll); }

BOOL CDragListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != dialogs::DragListMessage()) return CListBox::OnChildNotify(message, wParam, lParam, result);
  // The drag-list message carries a DRAGLISTINFO in lParam; without one the message is left
  // unhandled.
  const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
  if (info == nullptr) return FALSE;
  const CPoint point(info->ptCursor);
  switch (info->uNotification) {
    case DL_BEGINDRAG:
      *result = BeginDrag(point);
      break;
    case DL_DRAGGING:
      *result = static_cast<LRESULT>(Dragging(point));
      break;
    case DL_CANCELDRAG:
      CancelDrag(point);
      *result = 0;
      break;
    case DL_DROPPED:
      // The source is the row stored by BeginDrag, not anything carried by the drop notification.
      Dropped(m_dragSource, point);
      *result = 0;
      break;
    default:
      // Unknown drag codes return FALSE, so the parent's message map still gets the message.
      return FALSE;
  }
  return TRUE;
}

// Without MakeDragList the list box would send no drag notifications, and none of the drag methods
// would be called.
void CDragListBox::PreSubclassWindow() { ::MakeDragList(m_hWnd); }

const RuntimeClass* CDragListBox::Class() {
  // The base is CListBox::Class(), so IsKindOf finds both CListBox and CWnd.
  static const RuntimeClass c{"CDragListBox", CListBox::Class()};
  return &c;
}

// --- CSpinButtonCtrl
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  // The lower bound travels in wParam and the upper bound in lParam.
  SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<intptr_t>(lower)), upper);
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  // UDM_GETRANGE32 writes both bounds straight into the caller's ints.
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
BOOL CSpinButtonCtrl::SetAccel(int count, const UDACCEL* accel) {
  // accel must point to count entries.
  return static_cast<BOOL>(
      SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count < 0 ? 0 : count), reinterpret_cast<LPARAM>(accel)));
}
UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const {
  return static_cast<UINT>(
      SendMessage(UDM_GETACCEL, static_cast<WPARAM>(count < 0 ? 0 : count), reinterpret_cast<LPARAM>(accel)));
}
// Returns the position the control had before the call.
int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
int CSpinButtonCtrl::GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
const RuntimeClass* CSpinButtonCtrl::Class() {
  static const RuntimeClass c{"CSpinButtonCtrl", CWnd::Class()};
  return &c;
}
