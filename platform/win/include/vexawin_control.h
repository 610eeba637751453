// Controls of the window-system stand-in that only the host and the tests use.
// Nothing in the module includes this header.
#pragma once
#include <functional>
#include <string>
#include "win/base.h"
#include "win/window.h"

// Path mounts: a Windows path prefix ("C:\\", "C:\\Program Files\\VEXA4\\") is
// served from a folder of this machine. The longest matching prefix wins;
// matching ignores the case of ASCII letters, as Windows does.
VEXAWIN_API void VexaWin_AddMount(const char* windowsPrefix, const char* localFolder);
VEXAWIN_API void VexaWin_ClearMounts(void);
// Maps a Windows path (UTF-8) to a local path; false when no mount serves it.
VEXAWIN_CPP_API bool VexaWin_ToLocalPath(const std::string& windowsPath, std::string& localPath);
// Maps a local path back to the Windows path of its mount; false when no mount holds it.
VEXAWIN_CPP_API bool VexaWin_ToWindowsPath(const std::string& localPath, std::string& windowsPath);

// The debugger log written by OutputDebugStringA.
VEXAWIN_CPP_API std::string VexaWin_DebugLog();
VEXAWIN_API void VexaWin_ClearDebugLog(void);

// File-layer fault injection, counted from the next call: the n-th (1-based)
// write of a file opened for writing comes out short, the n-th rename fails,
// the n-th delete fails, the n-th CopyFileW fails (disk full) without
// touching its target. 0 switches an injection off.
VEXAWIN_API void VexaWin_FailWriteAt(int n);
VEXAWIN_API void VexaWin_FailRenameAt(int n);
VEXAWIN_API void VexaWin_FailDeleteAt(int n);
VEXAWIN_API void VexaWin_FailCopyAt(int n);

// --- Window system (win/window.h)

// The full-screen work area that GetSystemMetrics reports (1920 x 1040 at first).
VEXAWIN_API void VexaWin_SetWorkArea(int width, int height);
// WH_GETMESSAGE hooks installed on the calling thread.
VEXAWIN_API int VexaWin_HookCount(void);
VEXAWIN_API int VexaWin_QueueLength(void);
VEXAWIN_API void VexaWin_ClearQueue(void);
// What GetMessageW calls when the queue is empty (a modal dialog waiting for
// the user): it plays the next user action and returns true, or returns
// false when none will come.
VEXAWIN_CPP_API void VexaWin_SetInputProvider(std::function<bool()> provider);
// The resource id and size an icon handle stands for; FALSE for no icon.
VEXAWIN_API BOOL VexaWin_IconInfo(HANDLE icon, int* id, int* width, int* height);

// What a person does with the mouse and the keyboard. An action needs the
// control and its parents shown and enabled; otherwise it returns false with
// the reason. Notifications are sent as the real action sends them.
// A click: push buttons, check boxes and radio buttons take the focus, change
// their check as their style says and send BN_CLICKED; a static with
// SS_NOTIFY sends STN_CLICKED.
VEXAWIN_CPP_API bool VexaWin_UserClick(HWND control, std::string* why);
// Clicks into an edit, a button, a combo box or a list box without changing it.
VEXAWIN_CPP_API bool VexaWin_UserFocus(HWND control, std::string* why);
// Focus in, the whole text replaced by typing (EN_CHANGE), focus out to leaveTo.
VEXAWIN_CPP_API bool VexaWin_UserType(HWND edit, const std::u16string& text, HWND leaveTo, std::string* why);
// Picks an item of a combo box (CBN_SELCHANGE, CBN_CLOSEUP) or a list box
// (LBN_SELCHANGE and, for a double click, LBN_DBLCLK; Ctrl held toggles an
// item of an extended-selection list).
VEXAWIN_CPP_API bool VexaWin_UserChoose(HWND control, int index, bool doubleClick, std::string* why);
// One click on an arrow of a spin button: UDN_DELTAPOS to its parent.
VEXAWIN_CPP_API bool VexaWin_UserSpin(HWND spin, bool up, std::string* why);
// Drags row from of a drag list box onto row to: begin, dragging, dropped.
VEXAWIN_CPP_API bool VexaWin_UserDrag(HWND list, int from, int to, std::string* why);
// Whether a person could act on the control now, else the reason: it and its
// parents shown, its top-level window enabled (an owner is disabled while its
// modal dialog runs), it and its parents enabled.
VEXAWIN_CPP_API bool VexaWin_UserCanReach(HWND control, std::string* why);
// Posts a key press (with Shift and Ctrl when asked) to the focus window
// through the thread's queue; the host's message loop delivers it.
VEXAWIN_API void VexaWin_PostKey(int virtualKey, BOOL shift, BOOL ctrl);
// Holds a modifier key down (or lets it go) for the next clicks.
VEXAWIN_API void VexaWin_SetKeyDown(int virtualKey, BOOL down);
