// CWnd: the dialog framework's object for one window, with its message map and
// its run-time class.
//
// Message maps. A class that handles messages overrides GetMessageMap and
// returns a static map whose base is its base class's map:
//
//   const MessageMap* MyDialog::GetMessageMap() const {
//     static const MessageMap map(CDialogEx::GetMessageMap(), {
//         On::Clicked(IDOK, &MyDialog::OnClickedOk),
//         On::KillFocus(1176, &MyDialog::OnKillFocusScale),
//         On::DeltaPos(1177, &MyDialog::OnDeltaPosScale),
//         On::Message(0x464, &MyDialog::OnListItemDropped),
//     });
//     return &map;
//   }
//
// The most derived map is searched first, each map's entries in order.
// Control notifications reach the control's own object first
// (OnChildNotify), then the parent's map.
#pragma once
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <windows.h>

#include "dialogs/String.h"

struct CPoint : POINT {
  CPoint() : POINT{0, 0} {}
  CPoint(LONG x_, LONG y_) : POINT{x_, y_} {}
  CPoint(POINT p) : POINT(p) {}
};

struct CSize : SIZE {
  CSize() : SIZE{0, 0} {}
  CSize(LONG cx_, LONG cy_) : SIZE{cx_, cy_} {}
};

struct CRect : RECT {
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CPoint TopLeft() const { return CPoint(left, top); }
  operator LPRECT() { return this; }
  operator const RECT*() const { return this; }
};

// The run-time class query: a name and the base class.
struct RuntimeClass {
  const char* name;
  const RuntimeClass* base;
  bool IsDerivedFrom(const RuntimeClass* other) const;
};

class CWnd;

struct MessageEntry {
  enum class Type { Message, Command, Notify };
  Type type = Type::Message;
  UINT message = 0;  // Message: the message
  UINT code = 0;     // Command and Notify: the notification code
  UINT firstId = 0;  // Command and Notify: the control ids
  UINT lastId = 0;
  std::function<LRESULT(CWnd& self, WPARAM, LPARAM)> call;
};

class MessageMap {
 public:
  MessageMap(const MessageMap* base, std::initializer_list<MessageEntry> entries)
      : base_(base), entries_(entries) {}
  MessageMap(const MessageMap* base, std::vector<MessageEntry> entries) : base_(base), entries_(std::move(entries)) {}
  const MessageMap* Base() const { return base_; }
  const std::vector<MessageEntry>& Entries() const { return entries_; }

 private:
  const MessageMap* base_;
  std::vector<MessageEntry> entries_;
};

// Entries of a message map.
struct On {
  // WM_COMMAND with a notification code from one control (or a menu/accelerator id).
  template <class T>
  static MessageEntry Command(UINT code, UINT id, void (T::*fn)()) {
    return MessageEntry{MessageEntry::Type::Command, WM_COMMAND, code, id, id,
                        [fn](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                          (static_cast<T&>(self).*fn)();
                          return 0;
                        }};
  }
  template <class T>
  static MessageEntry CommandRange(UINT code, UINT firstId, UINT lastId, void (T::*fn)(UINT id)) {
    return MessageEntry{MessageEntry::Type::Command, WM_COMMAND, code, firstId, lastId,
                        [fn](CWnd& self, WPARAM wParam, LPARAM) -> LRESULT {
                          (static_cast<T&>(self).*fn)(LOWORD(wParam));
                          return 0;
                        }};
  }
  // WM_NOTIFY; the handler sets *result.
  template <class T>
  static MessageEntry Notify(UINT code, UINT id, void (T::*fn)(NMHDR*, LRESULT*)) {
    return MessageEntry{MessageEntry::Type::Notify, WM_NOTIFY, code, id, id,
                        [fn](CWnd& self, WPARAM, LPARAM lParam) -> LRESULT {
                          LRESULT result = 0;
                          (static_cast<T&>(self).*fn)(reinterpret_cast<NMHDR*>(lParam), &result);
                          return result;
                        }};
  }
  // Any other message, the handler's result being the message's.
  template <class T>
  static MessageEntry Message(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    return MessageEntry{MessageEntry::Type::Message, message, 0, 0, 0,
                        [fn](CWnd& self, WPARAM wParam, LPARAM lParam) -> LRESULT {
                          return (static_cast<T&>(self).*fn)(wParam, lParam);
                        }};
  }

  template <class T> static MessageEntry Clicked(UINT id, void (T::*fn)()) { return Command(BN_CLICKED, id, fn); }
  template <class T> static MessageEntry SetFocus(UINT id, void (T::*fn)()) { return Command(EN_SETFOCUS, id, fn); }
  template <class T> static MessageEntry KillFocus(UINT id, void (T::*fn)()) { return Command(EN_KILLFOCUS, id, fn); }
  template <class T> static MessageEntry Change(UINT id, void (T::*fn)()) { return Command(EN_CHANGE, id, fn); }
  // Selection change of a combo box or a list box (the codes are equal).
  template <class T> static MessageEntry SelChange(UINT id, void (T::*fn)()) { return Command(CBN_SELCHANGE, id, fn); }
  template <class T> static MessageEntry DoubleClick(UINT id, void (T::*fn)()) { return Command(LBN_DBLCLK, id, fn); }
  template <class T> static MessageEntry CloseUp(UINT id, void (T::*fn)()) { return Command(CBN_CLOSEUP, id, fn); }
  template <class T>
  static MessageEntry DeltaPos(UINT id, void (T::*fn)(NMHDR*, LRESULT*)) {
    return Notify(UDN_DELTAPOS, id, fn);
  }
};

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The object of a window: its own when one is attached, else a temporary
  // one that the framework keeps until the window is gone.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);
  BOOL Attach(HWND window);
  HWND Detach();
  // Routes the window's messages through this object (its own procedure
  // still answers what the object does not handle).
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  virtual BOOL DestroyWindow();
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A notification from this control to its parent, offered to the control
  // first; TRUE when it took it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual const MessageMap* GetMessageMap() const;
  static const RuntimeClass* Class();
  virtual const RuntimeClass* GetRuntimeClass() const { return Class(); }
  BOOL IsKindOf(const RuntimeClass* cls) const;
  virtual void PostNcDestroy() {}
  virtual void PreSubclassWindow() {}

  // The window's own procedure for the message being handled.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  void SetWindowText(const WCHAR* text);
  int GetWindowText(WCHAR* text, int capacity) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, const WCHAR* text);
  int GetDlgItemText(int id, CString& text) const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;

 protected:
  // Searches the message maps; false when no entry handled the message.
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  WNDPROC m_superProc = nullptr;  // what answers the messages the object leaves
  bool m_ownsWindow = false;      // made by the framework: destroyed with the object

  friend LRESULT FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend class CDialogEx;
};

// The window procedure of windows whose messages go through their object.
LRESULT FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The module's application object.
class CModuleApp {
 public:
  virtual ~CModuleApp() = default;
  // Offers a message to the PreTranslateMessage of the objects of its window
  // and that window's parents, up to its top-level window (so a key for a
  // control reaches the dialog that holds it); TRUE when one took it.
  virtual BOOL PreTranslateMessage(MSG* msg);
};
CModuleApp* GetModuleApp();
