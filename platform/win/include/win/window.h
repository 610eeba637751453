#pragma once
#include "win/base.h"

// The window system: windows in a parent/child tree with control ids, text,
// styles, visibility, enabled state and rectangles in pixels; the focus; a
// per-thread message queue with per-thread message hooks; the key state; the
// standard controls (button, static, edit, combo box, list box, up-down) as
// built-in window classes; the dialog manager's key handling.
//
// The stand-in serves one user-interface thread at a time. Windows have no
// non-client area: a window's client area is its whole rectangle. Handles are
// never reused, so a stale handle is simply invalid.

struct HWND__;
typedef HWND__* HWND;
struct HHOOK__;
typedef HHOOK__* HHOOK;
struct HICON__;
typedef HICON__* HICON;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HMENU__;
typedef HMENU__* HMENU;
typedef void* HANDLE;
typedef void* LPVOID;
typedef int16_t SHORT;
typedef WORD ATOM;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t DWORD_PTR;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

struct POINT {
  LONG x;
  LONG y;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
typedef RECT* LPRECT;
typedef POINT* LPPOINT;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HANDLE hCursor;
  HANDLE hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// WM_CREATE's lParam.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

// WM_NOTIFY's lParam starts with this header.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
struct UDACCEL {
  UINT nSec;
  UINT nInc;
};
// What a drag list box sends its parent with the drag-list message.
struct DRAGLISTINFO {
  UINT uNotification;
  HWND hWnd;
  POINT ptCursor;
};

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xFFFF))
#define MAKELONG(a, b) \
  (static_cast<LONG>(static_cast<DWORD>(static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)

// Messages.
#define WM_NULL 0x0000u
#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_MOVE 0x0003u
#define WM_SIZE 0x0005u
#define WM_SETFOCUS 0x0007u
#define WM_KILLFOCUS 0x0008u
#define WM_ENABLE 0x000Au
#define WM_SETTEXT 0x000Cu
#define WM_GETTEXT 0x000Du
#define WM_GETTEXTLENGTH 0x000Eu
#define WM_CLOSE 0x0010u
#define WM_QUIT 0x0012u
#define WM_SHOWWINDOW 0x0018u
#define WM_NOTIFY 0x004Eu
#define WM_NCDESTROY 0x0082u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_SYSKEYDOWN 0x0104u
#define WM_SYSKEYUP 0x0105u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u
#define WM_USER 0x0400u

// Styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_EX_DLGMODALFRAME 0x00000001u
#define WS_EX_TRANSPARENT 0x00000020u
#define WS_EX_CLIENTEDGE 0x00000200u
#define WS_EX_STATICEDGE 0x00020000u

#define DS_3DLOOK 0x0004u
#define DS_FIXEDSYS 0x0008u
#define DS_SETFONT 0x0040u
#define DS_MODALFRAME 0x0080u
#define DS_CONTROL 0x0400u
#define DS_CENTER 0x0800u
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define ES_LEFT 0x0000u
#define ES_CENTER 0x0001u
#define ES_RIGHT 0x0002u
#define ES_MULTILINE 0x0004u
#define ES_UPPERCASE 0x0008u
#define ES_LOWERCASE 0x0010u
#define ES_PASSWORD 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_NOHIDESEL 0x0100u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u
#define ES_NUMBER 0x2000u

#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u
#define BS_CHECKBOX 0x0002u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_RADIOBUTTON 0x0004u
#define BS_3STATE 0x0005u
#define BS_AUTO3STATE 0x0006u
#define BS_GROUPBOX 0x0007u
#define BS_AUTORADIOBUTTON 0x0009u
#define BS_TYPEMASK 0x000Fu
#define BS_LEFTTEXT 0x0020u
#define BS_ICON 0x0040u
#define BS_BITMAP 0x0080u
#define BS_LEFT 0x0100u
#define BS_RIGHT 0x0200u
#define BS_CENTER 0x0300u
#define BS_VCENTER 0x0C00u
#define BS_MULTILINE 0x2000u
#define BS_NOTIFY 0x4000u
#define BS_FLAT 0x8000u

#define SS_LEFT 0x0000u
#define SS_CENTER 0x0001u
#define SS_RIGHT 0x0002u
#define SS_ICON 0x0003u
#define SS_BLACKRECT 0x0004u
#define SS_GRAYRECT 0x0005u
#define SS_WHITERECT 0x0006u
#define SS_BLACKFRAME 0x0007u
#define SS_GRAYFRAME 0x0008u
#define SS_WHITEFRAME 0x0009u
#define SS_SIMPLE 0x000Bu
#define SS_LEFTNOWORDWRAP 0x000Cu
#define SS_BITMAP 0x000Eu
#define SS_ETCHEDHORZ 0x0010u
#define SS_ETCHEDVERT 0x0011u
#define SS_ETCHEDFRAME 0x0012u
#define SS_TYPEMASK 0x001Fu
#define SS_NOPREFIX 0x0080u
#define SS_NOTIFY 0x0100u
#define SS_CENTERIMAGE 0x0200u
#define SS_REALSIZEIMAGE 0x0800u
#define SS_SUNKEN 0x1000u

#define CBS_SIMPLE 0x0001u
#define CBS_DROPDOWN 0x0002u
#define CBS_DROPDOWNLIST 0x0003u
#define CBS_AUTOHSCROLL 0x0040u
#define CBS_SORT 0x0100u
#define CBS_HASSTRINGS 0x0200u
#define CBS_NOINTEGRALHEIGHT 0x0400u
#define CBS_DISABLENOSCROLL 0x0800u

#define LBS_NOTIFY 0x0001u
#define LBS_SORT 0x0002u
#define LBS_NOREDRAW 0x0004u
#define LBS_MULTIPLESEL 0x0008u
#define LBS_HASSTRINGS 0x0040u
#define LBS_USETABSTOPS 0x0080u
#define LBS_NOINTEGRALHEIGHT 0x0100u
#define LBS_WANTKEYBOARDINPUT 0x0400u
#define LBS_EXTENDEDSEL 0x0800u
#define LBS_DISABLENOSCROLL 0x1000u
#define LBS_NOSEL 0x4000u

#define UDS_WRAP 0x0001u
#define UDS_SETBUDDYINT 0x0002u
#define UDS_ALIGNRIGHT 0x0004u
#define UDS_ALIGNLEFT 0x0008u
#define UDS_AUTOBUDDY 0x0010u
#define UDS_ARROWKEYS 0x0020u
#define UDS_HORZ 0x0040u
#define UDS_NOTHOUSANDS 0x0080u
#define UDS_HOTTRACK 0x0100u

// Built-in window classes.
#define WC_BUTTONW u"Button"
#define WC_STATICW u"Static"
#define WC_EDITW u"Edit"
#define WC_COMBOBOXW u"ComboBox"
#define WC_LISTBOXW u"ListBox"
#define UPDOWN_CLASSW u"msctls_updown32"

// Edit control messages and notifications.
#define EM_GETSEL 0x00B0u
#define EM_SETSEL 0x00B1u
#define EM_SCROLLCARET 0x00B7u
#define EM_LIMITTEXT 0x00C5u
#define EM_REPLACESEL 0x00C2u
#define EM_CANUNDO 0x00C6u
#define EM_UNDO 0x00C7u
#define EM_EMPTYUNDOBUFFER 0x00CDu
#define EM_SETREADONLY 0x00CFu
#define EN_SETFOCUS 0x0100u
#define EN_KILLFOCUS 0x0200u
#define EN_CHANGE 0x0300u

// Buttons.
#define BM_GETCHECK 0x00F0u
#define BM_SETCHECK 0x00F1u
#define BM_GETSTATE 0x00F2u
#define BM_SETSTATE 0x00F3u
#define BM_SETSTYLE 0x00F4u
#define BM_CLICK 0x00F5u
#define BM_GETIMAGE 0x00F6u
#define BM_SETIMAGE 0x00F7u
#define BST_UNCHECKED 0x0000u
#define BST_CHECKED 0x0001u
#define BST_INDETERMINATE 0x0002u
#define BST_PUSHED 0x0004u
#define BST_FOCUS 0x0008u
#define BN_CLICKED 0u

// Statics.
#define STM_SETICON 0x0170u
#define STM_GETICON 0x0171u
#define STM_SETIMAGE 0x0172u
#define STM_GETIMAGE 0x0173u
#define STN_CLICKED 0u

// Combo boxes.
#define CB_ADDSTRING 0x0143u
#define CB_DELETESTRING 0x0144u
#define CB_GETCOUNT 0x0146u
#define CB_GETCURSEL 0x0147u
#define CB_GETLBTEXT 0x0148u
#define CB_GETLBTEXTLEN 0x0149u
#define CB_INSERTSTRING 0x014Au
#define CB_RESETCONTENT 0x014Bu
#define CB_FINDSTRING 0x014Cu
#define CB_SELECTSTRING 0x014Du
#define CB_SETCURSEL 0x014Eu
#define CB_GETITEMDATA 0x0150u
#define CB_SETITEMDATA 0x0151u
#define CB_FINDSTRINGEXACT 0x0158u
#define CB_OKAY 0
#define CB_ERR (-1)
#define CBN_SELCHANGE 1u
#define CBN_DBLCLK 2u
#define CBN_SETFOCUS 3u
#define CBN_KILLFOCUS 4u
#define CBN_DROPDOWN 7u
#define CBN_CLOSEUP 8u

// List boxes.
#define LB_ADDSTRING 0x0180u
#define LB_INSERTSTRING 0x0181u
#define LB_DELETESTRING 0x0182u
#define LB_RESETCONTENT 0x0184u
#define LB_SETSEL 0x0185u
#define LB_SETCURSEL 0x0186u
#define LB_GETSEL 0x0187u
#define LB_GETCURSEL 0x0188u
#define LB_GETTEXT 0x0189u
#define LB_GETTEXTLEN 0x018Au
#define LB_GETCOUNT 0x018Bu
#define LB_SELECTSTRING 0x018Cu
#define LB_GETTOPINDEX 0x018Eu
#define LB_FINDSTRING 0x018Fu
#define LB_GETSELCOUNT 0x0190u
#define LB_GETSELITEMS 0x0191u
#define LB_GETITEMRECT 0x0198u
#define LB_GETITEMDATA 0x0199u
#define LB_SETITEMDATA 0x019Au
#define LB_SETCARETINDEX 0x019Eu
#define LB_GETCARETINDEX 0x019Fu
#define LB_GETITEMHEIGHT 0x01A1u
#define LB_FINDSTRINGEXACT 0x01A2u
#define LB_ITEMFROMPOINT 0x01A9u
#define LB_OKAY 0
#define LB_ERR (-1)
#define LBN_SELCHANGE 1u
#define LBN_DBLCLK 2u
#define LBN_SETFOCUS 4u
#define LBN_KILLFOCUS 5u

// Up-down (spin) controls.
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDN_FIRST (0u - 721u)
#define UDN_DELTAPOS (UDN_FIRST - 1u)

// Drag list boxes: the parent receives the registered message named
// DRAGLISTMSGSTRING with a DRAGLISTINFO.
#define DRAGLISTMSGSTRING u"commctrl_DragListMsg"
#define DL_BEGINDRAG (WM_USER + 133)
#define DL_DRAGGING (WM_USER + 134)
#define DL_DROPPED (WM_USER + 135)
#define DL_CANCELDRAG (WM_USER + 136)
#define DL_STOPCURSOR 1
#define DL_COPYCURSOR 2
#define DL_MOVECURSOR 3

// Dialog command ids.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDC_STATIC (-1)

// ShowWindow.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8

// SetWindowPos.
#define HWND_TOP (static_cast<HWND>(nullptr))
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_FRAMECHANGED 0x0020u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u
#define SWP_NOOWNERZORDER 0x0200u

// Window longs.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)

// Messages of the queue.
#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u
#define WH_GETMESSAGE 3
#define HC_ACTION 0

// Virtual keys.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28

// GetSystemMetrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXSMICON 49
#define SM_CYSMICON 50

// LoadImageW.
#define IMAGE_BITMAP 0u
#define IMAGE_ICON 1u
#define IMAGE_CURSOR 2u
#define LR_DEFAULTCOLOR 0x0000u
#define LR_DEFAULTSIZE 0x0040u
#define LR_SHARED 0x8000u

#define ERROR_INVALID_WINDOW_HANDLE 1400u
#define ERROR_CLASS_ALREADY_EXISTS 1410u
#define ERROR_CLASS_DOES_NOT_EXIST 1411u
#define ERROR_INVALID_HOOK_HANDLE 1404u
#define ERROR_NO_INPUT 1460u  // the stand-in's: a wait for input that nothing can satisfy

// --- Classes and windows
VEXAWIN_API ATOM RegisterClassW(const WNDCLASSW* windowClass);
VEXAWIN_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
// For a child window, menuOrId is its control id. Sends WM_CREATE; a result of
// -1 destroys the window again and gives null.
VEXAWIN_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                 int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                                 LPVOID param);
// WM_DESTROY goes to the window, then to its children; WM_NCDESTROY to the
// children, then to the window. A focus inside the tree is dropped silently.
VEXAWIN_API BOOL DestroyWindow(HWND window);
VEXAWIN_API BOOL IsWindow(HWND window);
VEXAWIN_API BOOL IsChild(HWND parent, HWND window);  // any descendant
VEXAWIN_API HWND GetParent(HWND window);
VEXAWIN_API HWND GetDlgItem(HWND dialog, int id);  // direct children only
VEXAWIN_API int GetDlgCtrlID(HWND window);
VEXAWIN_API int GetClassNameW(HWND window, LPWSTR name, int capacity);
VEXAWIN_API LONG GetWindowLongW(HWND window, int index);
VEXAWIN_API LONG SetWindowLongW(HWND window, int index, LONG value);
VEXAWIN_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
VEXAWIN_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
VEXAWIN_API LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VEXAWIN_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VEXAWIN_API BOOL SetPropW(HWND window, LPCWSTR name, HANDLE value);
VEXAWIN_API HANDLE GetPropW(HWND window, LPCWSTR name);
VEXAWIN_API HANDLE RemovePropW(HWND window, LPCWSTR name);
// Top-level windows, in creation order; all descendants of parent, depth first.
VEXAWIN_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM param);
VEXAWIN_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);

// --- Text
VEXAWIN_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
VEXAWIN_API int GetWindowTextW(HWND window, LPWSTR text, int capacity);
VEXAWIN_API int GetWindowTextLengthW(HWND window);
VEXAWIN_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
VEXAWIN_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int capacity);

// --- State and geometry
VEXAWIN_API BOOL ShowWindow(HWND window, int command);  // the previous visibility
VEXAWIN_API BOOL IsWindowVisible(HWND window);          // it and every parent visible
VEXAWIN_API BOOL EnableWindow(HWND window, BOOL enable);  // whether it was disabled
VEXAWIN_API BOOL IsWindowEnabled(HWND window);
VEXAWIN_API HWND SetFocus(HWND window);
VEXAWIN_API HWND GetFocus(void);
VEXAWIN_API BOOL GetWindowRect(HWND window, LPRECT rect);  // screen pixels
VEXAWIN_API BOOL GetClientRect(HWND window, LPRECT rect);
// x, y are client coordinates of the parent (screen for a top-level window).
VEXAWIN_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
VEXAWIN_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
VEXAWIN_API BOOL ScreenToClient(HWND window, LPPOINT point);
VEXAWIN_API BOOL ClientToScreen(HWND window, LPPOINT point);
// SM_CXFULLSCREEN/SM_CYFULLSCREEN: the full-screen work area (1920 x 1040
// unless the host sets another); SM_CXSCREEN/SM_CYSCREEN: the screen.
VEXAWIN_API int GetSystemMetrics(int index);

// --- Messages
VEXAWIN_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VEXAWIN_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
VEXAWIN_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Every message taken from the queue, removed or not, first passes the
// thread's WH_GETMESSAGE hooks (wParam PM_REMOVE or PM_NOREMOVE, lParam the
// MSG, which a hook may change in place).
VEXAWIN_API BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// With the queue empty, asks the host for user input once; when it brought no
// message, a WM_NULL message is returned so that the caller can look at its
// state. -1 (ERROR_NO_INPUT) when no input can come; 0 for WM_QUIT.
VEXAWIN_API BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Posts the character message of a key-down (Tab, Enter, Escape, Backspace,
// space, digits and letters) at the front of the queue.
VEXAWIN_API BOOL TranslateMessage(const MSG* msg);
VEXAWIN_API LRESULT DispatchMessageW(const MSG* msg);
VEXAWIN_API void PostQuitMessage(int exitCode);
VEXAWIN_API UINT RegisterWindowMessageW(LPCWSTR name);

// --- Hooks and keys
VEXAWIN_API DWORD GetCurrentThreadId(void);
// Only WH_GETMESSAGE hooks of the calling thread (threadId 0 or its own id).
VEXAWIN_API HHOOK SetWindowsHookExW(int hookType, HOOKPROC proc, HINSTANCE module, DWORD threadId);
VEXAWIN_API BOOL UnhookWindowsHookEx(HHOOK hook);
VEXAWIN_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// The high bit is set while the key is down, as of the key message the thread
// took from its queue last (or as the host set it for a click).
VEXAWIN_API SHORT GetKeyState(int virtualKey);

// --- Dialog manager
// Handles the dialog keys of a message for the dialog or one of its
// descendants: Tab and Shift+Tab move the focus among visible, enabled
// tab-stop controls in creation order; arrow keys move within a group and
// check automatic radio buttons; Enter clicks the focused push button, else
// the default push button, else sends IDOK; Escape sends IDCANCEL; Enter
// reaches a multi-line edit that wants it (ES_WANTRETURN, or Ctrl held).
// Any other message for the dialog is translated and dispatched. TRUE when
// the message was for the dialog.
VEXAWIN_API BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
VEXAWIN_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
VEXAWIN_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
VEXAWIN_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
VEXAWIN_API UINT IsDlgButtonChecked(HWND dialog, int id);
VEXAWIN_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// --- Drag list boxes
VEXAWIN_API BOOL MakeDragList(HWND listBox);
// The item under a screen point, -1 for none.
VEXAWIN_API int LBItemFromPt(HWND listBox, POINT point, BOOL autoScroll);

// --- Images
// Icons of a module's resources by id and size (an icon id above 0). The
// stand-in keeps no pixels: each (id, size) gives its own handle.
VEXAWIN_API HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
VEXAWIN_API BOOL DestroyIcon(HICON icon);
