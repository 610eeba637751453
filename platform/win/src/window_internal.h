// The window table and the state of the built-in controls, shared by the
// window system's source files.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/window.h"

namespace vexawin {

enum class Kind { Custom, Button, Static, Edit, ComboBox, ListBox, UpDown };

struct ListItem {
  std::u16string text;
  LPARAM data = 0;
  bool selected = false;  // multiple-selection list boxes
};

// State of the built-in controls; each kind uses its own part.
struct ControlState {
  // Button
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  // Button and Static
  HANDLE image = nullptr;
  // Edit
  int selStart = 0;
  int selEnd = 0;
  bool canUndo = false;
  std::u16string undoText;
  int undoSelStart = 0;
  int undoSelEnd = 0;
  // ComboBox and ListBox
  std::vector<ListItem> items;
  int current = -1;  // selection (combo, single list) or caret (multiple list)
  bool dragList = false;
  // UpDown
  int rangeMin = 0;
  int rangeMax = 100;
  int pos = 0;
  std::vector<UDACCEL> accel{{0, 1}};
};

struct Window {
  HWND handle = nullptr;
  std::u16string className;
  Kind kind = Kind::Custom;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  HWND parent = nullptr;        // child windows only
  HWND owner = nullptr;         // top-level windows made with a parent
  std::vector<HWND> children;  // creation order = tab order
  std::u16string text;
  RECT rect{};                 // in the parent's client coordinates (screen for top level)
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::map<std::u16string, HANDLE> props;
  bool destroying = false;
  ControlState control;
};

// The window of a handle, null when it is not (or no longer) a window.
Window* Find(HWND handle);
// Top-level windows in creation order.
const std::vector<HWND>& TopLevel();

LRESULT DefaultProc(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
// The answer to WM_GETTEXT or WM_GETTEXTLENGTH for a text.
LRESULT TextReply(const std::u16string& text, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_COMMAND with a notification code to the control's parent, unless
// the parent is being destroyed.
void NotifyParent(Window& control, UINT code);

// Procedures of the built-in classes.
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT UpDownProc(HWND, UINT, WPARAM, LPARAM);

// The radio group of a control: its siblings from the nearest WS_GROUP
// control at or before it up to the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND control);
// The window and all its ancestors are visible and enabled.
bool Usable(HWND window);

// Window positions stay within +-kCoordinateLimit pixels and sizes within
// 0..kCoordinateLimit, whatever a caller asks for (a panel's place comes from
// a preference file), so that a window's edges fit int32; screen positions
// of nested windows are summed in 64 bits and saturated.
constexpr long long kCoordinateLimit = 1LL << 28;
inline int ClampPosition(long long v) {
  return static_cast<int>(v < -kCoordinateLimit ? -kCoordinateLimit : v > kCoordinateLimit ? kCoordinateLimit : v);
}
inline int ClampExtent(long long v) {
  return static_cast<int>(v < 0 ? 0 : v > kCoordinateLimit ? kCoordinateLimit : v);
}
// A coordinate moved by an offset, saturated to int32.
inline LONG SaturatedSum(long long a, long long b) {
  const long long v = a + b;
  return static_cast<LONG>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// Fixed height of a list box row, in pixels.
constexpr int kListItemHeight = 16;

// Case-insensitive comparison for ASCII letters (the controls' searches and
// sorted inserts).
int CompareNoCase(const std::u16string& a, const std::u16string& b);
bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix);

// Key state of this thread.
void SetKeyDown(int virtualKey, bool down);
bool KeyDown(int virtualKey);

// The drag-list message's id.
UINT DragListMessage();

}  // namespace vexawin
