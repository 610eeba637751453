// Windows: classes, the window tree, properties, text, visibility, enabled
// state, focus and rectangles.
#include <algorithm>
#include <cstring>

#include "vexawin_control.h"
#include "window_internal.h"

namespace vexawin {
namespace {

// Keeps the name as registered for GetClassNameW. Custom marks classes registered through
// RegisterClassW, which alone may be unregistered.
struct ClassInfo {
  std::u16string name;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  Kind kind = Kind::Custom;
};

// Only ASCII letters are lowered; every other character stays as it is.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string LowerAscii(const std::u16string& s) {
  std::u16string out = s;
  for (auto& c : out) c = Lower(c);
  return out;
}

// Never destroyed: windows may outlive every static object of a module.
struct Table {
  // Keyed by handle value. The unique_ptr keeps each Window at a fixed address, so a Window* stays
  // valid across messages until Forget erases that entry.
  std::map<uintptr_t, std::unique_ptr<Window>> windows;
  // Top-level windows in creation order; EnumWindows and owner lookups walk this list.
  std::vector<HWND> topLevel;
  std::map<std::u16string, ClassInfo> classes;  // by lower-case name
  // Steps by 4 and is never reused, so a destroyed window's handle never finds a later window.
  uintptr_t nextHandle = 0x10010;
  int workWidth = 1920;
  int workHeight = 1040;
};

// Built on first use with the six built-in control classes, each with a null instance.
Table& T() {
  static Table* table = [] {
    auto* t = new Table();
    const struct {
      const char16_t* name;
      WNDPROC proc;
      Kind kind;
    } builtIn[] = {
        {WC_BUTTONW, ButtonProc, Kind::Button},       {WC_STATICW, StaticProc, Kind::Static},
        {WC_EDITW, EditProc, Kind::Edit},             {WC_COMBOBOXW, ComboBoxProc, Kind::ComboBox},
        {WC_LISTBOXW, ListBoxProc, Kind::ListBox},   {UPDOWN_CLASSW, UpDownProc, Kind::UpDown},
    };
    for (const auto& b : builtIn) t->classes[LowerAscii(b.name)] = ClassInfo{b.name, b.proc, nullptr, b.kind};
    return t;
  }();
  return *table;
}

// May name a window that is already gone; GetFocus and SetFocus check it with Find first.
thread_local HWND tFocus = nullptr;
// Bumped by every focus change, so SetFocus can tell that a WM_KILLFOCUS handler moved the focus
// itself.
thread_local unsigned tFocusSerial = 0;

std::u16string Text(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

// In 64 bits: each window's place is bounded, their sum along a chain of
// parents only by the chain's length.
struct Origin {
  long long x, y;
};

// Adds each ancestor's top-left corner; owners do not count. A child at (10, 5) in a top-level
// parent at (100, 200) has its origin at (110, 205).
Origin ScreenOrigin(const Window& w) {
  Origin o{w.rect.left, w.rect.top};
  for (Window* parent = Find(w.parent); parent != nullptr; parent = Find(parent->parent)) {
    o.x += parent->rect.left;
    o.y += parent->rect.top;
  }
  return o;
}

// The whole subtree is flagged before any message is sent, so NotifyParent stays silent during
// teardown.
void MarkDestroying(Window& w) {
  w.destroying = true;
  for (HWND c : w.children)
    if (Window* cw = Find(c)) MarkDestroying(*cw);
}

// Parent first, then children. The list of children is copied, and the window looked up again,
// because WM_DESTROY handlers may change the tree.
void SendDestroy(HWND h) {
  if (Find(h) == nullptr) return;
  SendMessageW(h, WM_DESTROY, 0, 0);
  Window* w = Find(h);
  if (w == nullptr) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) SendDestroy(c);
}

// The reverse of SendDestroy: children get WM_NCDESTROY before their parent.
void SendNcDestroy(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) SendNcDestroy(c);
  if (Find(h) != nullptr) SendMessageW(h, WM_NCDESTROY, 0, 0);
}

// Children are erased first. Then the window leaves its parent's list and the top-level list, and
// erasing the map entry frees the Window, so w must not be used after that.
void Forget(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) Forget(c);
  Table& t = T();
  if (Window* parent = Find(w->parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
  }
  t.topLevel.erase(std::remove(t.topLevel.begin(), t.topLevel.end(), h), t.topLevel.end());
  t.windows.erase(reinterpret_cast<uintptr_t>(h));
}

bool FocusInside(HWND root) {
  HWND f = tFocus;
  return f != nullptr && (f == root || IsChild(root, f));
}

// Depth-first, each window before its children. A callback returning false stops the whole walk,
// and the false is passed up.
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM param) {
  Window* w = Find(parent);
  if (w == nullptr) return true;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Find(c) == nullptr) continue;
    if (!proc(c, param)) return false;
    if (!EnumDescendants(c, proc, param)) return false;
  }
  return true;
}

}  // namespace

// The one test for whether a handle names a live window; null and unknown handles give nullptr.
Window* Find(HWND handle) {
  if (handle == nullptr) return nullptr;
  auto& windows = T().windows;
  auto it = windows.find(reinterpret_cast<uintptr_t>(handle));
  return it == windows.end() ? nullptr : it->second.get();
}

// A reference into the table; callers that send messages while iterating copy it first.
const std::vector<HWND>& TopLevel() { return T().topLevel; }

int CompareNoCase(const std::u16string& a, const std::u16string& b) {
  const std::u16string la = LowerAscii(a), lb = LowerAscii(b);
  return la < lb ? -1 : la > lb ? 1 : 0;
}

bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

// WM_GETTEXTLENGTH counts UTF-16 units without the terminator. WM_GETTEXT copies at most capacity
// - 1 units and terminates: "hello" with capacity 3 gives "he" and returns 2.
LRESULT TextReply(const std::u16string& text, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
  auto* out = reinterpret_cast<LPWSTR>(lParam);
  const size_t capacity = static_cast<size_t>(wParam);
  if (out == nullptr || capacity == 0) return 0;
  const size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(out, text.data(), n * sizeof(WCHAR));
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

// Handles text and WM_CLOSE; every other message returns 0.
LRESULT DefaultProc(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      w.text = Text(reinterpret_cast<LPCWSTR>(lParam));
      return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return TextReply(w.text, message, wParam, lParam);
    case WM_CLOSE:
      DestroyWindow(w.handle);
      return 0;
    default:
      return 0;
  }
}

// The control's id is cut to its low 16 bits in WPARAM, with the code in the high word. Nothing is
// sent while either window is being destroyed.
void NotifyParent(Window& control, UINT code) {
  Window* parent = Find(control.parent);
  if (parent == nullptr || parent->destroying || control.destroying) return;
  SendMessageW(parent->handle, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control.id), code),
               reinterpret_cast<LPARAM>(control.handle));
}

// A group runs from the nearest sibling with WS_GROUP at or before the control up to the next
// sibling with WS_GROUP. With siblings A(group), B, C(group), D, the group of B is A, B and that
// of D is C, D. A window without a parent is its own group.
std::vector<HWND> GroupOf(HWND control) {
  Window* w = Find(control);
  if (w == nullptr) return {};
  Window* parent = Find(w->parent);
  if (parent == nullptr) return {control};
  const auto& siblings = parent->children;
  auto it = std::find(siblings.begin(), siblings.end(), control);
  size_t first = static_cast<size_t>(it - siblings.begin());
  // Stops at index 0 even when the first sibling lacks WS_GROUP.
  while (first > 0) {
    Window* s = Find(siblings[first]);
    if (s != nullptr && (s->style & WS_GROUP)) break;
    --first;
  }
  std::vector<HWND> group;
  for (size_t i = first; i < siblings.size(); ++i) {
    Window* s = Find(siblings[i]);
    if (s == nullptr) continue;
    if (i != first && (s->style & WS_GROUP)) break;
    group.push_back(siblings[i]);
  }
  return group;
}

// The window and every ancestor must be visible and enabled; the final Find makes an unknown
// handle false.
bool Usable(HWND window) {
  for (Window* w = Find(window); w != nullptr; w = Find(w->parent))
    if (!(w->style & WS_VISIBLE) || (w->style & WS_DISABLED)) return false;
  return Find(window) != nullptr;
}

}  // namespace vexawin

using vexawin::Find;
using vexawin::Window;

// The class name must be a string, not an atom. Names clash without regard to ASCII case, built-in
// names included.
VEXAWIN_API ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
      IS_INTRESOURCE(windowClass->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& classes = vexawin::T().classes;
  const std::u16string key = vexawin::LowerAscii(windowClass->lpszClassName);
  if (classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  classes[key] = vexawin::ClassInfo{windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hInstance,
                                    vexawin::Kind::Custom};
  // The result counts the built-in classes too: the first class registered gets 0xC007. Nothing
  // shown looks classes up by this value.
  return static_cast<ATOM>(0xC000 + classes.size());
}

VEXAWIN_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  if (className == nullptr || IS_INTRESOURCE(className)) return FALSE;
  auto& classes = vexawin::T().classes;
  auto it = classes.find(vexawin::LowerAscii(className));
  // Built-in classes cannot be unregistered.
  if (it == classes.end() || it->second.kind != vexawin::Kind::Custom) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // While any window of the class still exists, the call fails without setting an error.
  for (auto& w : vexawin::T().windows)
    if (vexawin::CompareNoCase(w.second->className, className) == 0) return FALSE;  // still in use
  classes.erase(it);
  return TRUE;
}

// Checks the class, the parent, and that a child has a parent, in that order, each with its own
// error. The window is in the table before WM_CREATE, so its procedure can find it.
VEXAWIN_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                                 LPVOID param) {
  vexawin::Table& t = vexawin::T();
  if (className == nullptr || IS_INTRESOURCE(className)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
  }
  auto cls = t.classes.find(vexawin::LowerAscii(className));
  if (cls == t.classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
  }
  if (parent != nullptr && Find(parent) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && parent == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto w = std::make_unique<Window>();
  HWND handle = reinterpret_cast<HWND>(t.nextHandle);
  t.nextHandle += 4;
  w->handle = handle;
  w->className = cls->second.name;
  w->kind = cls->second.kind;
  w->style = style;
  w->exStyle = exStyle;
  // Only child windows take an id from menuOrId; top-level windows always have 0.
  w->id = (style & WS_CHILD) ? static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menuOrId)) : 0;
  w->text = vexawin::Text(windowName);
  const int left = vexawin::ClampPosition(x), top = vexawin::ClampPosition(y);
  w->rect = RECT{left, top, left + vexawin::ClampExtent(width), top + vexawin::ClampExtent(height)};
  w->proc = cls->second.proc;
  w->instance = instance;
  if (w->kind == vexawin::Kind::UpDown) {
    w->control.rangeMin = 100;  // the control's own default: up counts down
    w->control.rangeMax = 0;
  }
  // Children are appended in creation order, which is the sibling order GroupOf and tab groups
  // rely on; a top-level window keeps its parent argument as owner.
  if (style & WS_CHILD) {
    w->parent = parent;
    Find(parent)->children.push_back(handle);
  } else {
    w->owner = parent;
    t.topLevel.push_back(handle);
  }
  t.windows.emplace(reinterpret_cast<uintptr_t>(handle), std::move(w));

  // Carries the arguments as passed, before clamping.
  CREATESTRUCTW cs{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  // A procedure answering -1 refuses creation: the window is destroyed and the call returns null.
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // A WM_CREATE handler may have destroyed the window itself.
  return Find(handle) ? handle : nullptr;
}

// Owned windows go first. Then the tree is marked, the focus is dropped, WM_DESTROY goes top-down,
// WM_NCDESTROY bottom-up, and the entries are freed. A nested call on a window already being
// destroyed returns TRUE at once.
VEXAWIN_API BOOL DestroyWindow(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  // Owned top-level windows go with their owner.
  std::vector<HWND> owned;
  // Collected before destroying, since each DestroyWindow changes the top-level list.
  for (HWND top : vexawin::TopLevel())
    if (Window* tw = Find(top); tw != nullptr && tw->owner == window) owned.push_back(top);
  for (HWND o : owned) DestroyWindow(o);
  // The owned windows' handlers may have destroyed this window too.
  w = Find(window);
  if (w == nullptr) return TRUE;
  vexawin::MarkDestroying(*w);
  // The focus leaves a dying tree without notifications: its dialog is going.
  if (vexawin::FocusInside(window)) {
    vexawin::tFocus = nullptr;
    ++vexawin::tFocusSerial;
  }
  vexawin::SendDestroy(window);
  vexawin::SendNcDestroy(window);
  vexawin::Forget(window);
  return TRUE;
}

VEXAWIN_API BOOL IsWindow(HWND window) { return Find(window) != nullptr; }

// Follows parent links only, not owners; a window is never its own child.
VEXAWIN_API BOOL IsChild(HWND parent, HWND window) {
  if (parent == nullptr) return FALSE;
  Window* w = Find(window);
  while (w != nullptr && w->parent != nullptr) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

VEXAWIN_API HWND GetParent(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  return w->parent != nullptr ? w->parent : w->owner;
}

// Searches direct children only and returns the first whose id, cut to int, matches.
VEXAWIN_API HWND GetDlgItem(HWND dialog, int id) {
  Window* d = Find(dialog);
  if (d == nullptr) return nullptr;
  for (HWND c : d->children)
    if (Window* cw = Find(c); cw != nullptr && static_cast<int>(cw->id) == id) return c;
  return nullptr;
}

VEXAWIN_API int GetDlgCtrlID(HWND window) {
  Window* w = Find(window);
  return w ? static_cast<int>(w->id) : 0;
}

VEXAWIN_API int GetClassNameW(HWND window, LPWSTR name, int capacity) {
  Window* w = Find(window);
  if (w == nullptr || name == nullptr || capacity <= 0) return 0;
  const size_t n = std::min(w->className.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(name, w->className.data(), n * sizeof(WCHAR));
  name[n] = 0;
  return static_cast<int>(n);
}

// GWL_STYLE is sign-extended through int32_t, so a style with the top bit set reads as a negative
// value.
VEXAWIN_API LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  Window* w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<int32_t>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID: return w->id;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_USERDATA: return w->userData;
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

VEXAWIN_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  Window* w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Read before the change; an invalid index fails here first and again below, returning 0.
  const LONG_PTR previous = GetWindowLongPtrW(window, index);
  switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWLP_WNDPROC:
      // A null procedure is refused, since SendMessageW calls the procedure without checking it.
      if (value == 0) return 0;
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_USERDATA: w->userData = value; break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
  return previous;
}

VEXAWIN_API LONG GetWindowLongW(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrW(window, index)); }

VEXAWIN_API LONG SetWindowLongW(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(window, index, static_cast<LONG_PTR>(value)));
}

VEXAWIN_API LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

VEXAWIN_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(window);
  return w ? vexawin::DefaultProc(*w, message, wParam, lParam) : 0;
}

// Names match exactly, case included; setting an existing name replaces its value.
VEXAWIN_API BOOL SetPropW(HWND window, LPCWSTR name, HANDLE value) {
  Window* w = Find(window);
  if (w == nullptr || name == nullptr || IS_INTRESOURCE(name)) return FALSE;
  w->props[name] = value;
  return TRUE;
}

VEXAWIN_API HANDLE GetPropW(HWND window, LPCWSTR name) {
  Window* w = Find(window);
  if (w == nullptr || name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  auto it = w->props.find(name);
  return it == w->props.end() ? nullptr : it->second;
}

VEXAWIN_API HANDLE RemovePropW(HWND window, LPCWSTR name) {
  Window* w = Find(window);
  if (w == nullptr || name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  auto it = w->props.find(name);
  if (it == w->props.end()) return nullptr;
  HANDLE value = it->second;
  w->props.erase(it);
  return value;
}

VEXAWIN_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  if (proc == nullptr) return FALSE;
  // Copied, so the callback may create or destroy windows; destroyed ones are skipped.
  const std::vector<HWND> top = vexawin::TopLevel();
  for (HWND h : top)
    if (Find(h) != nullptr && !proc(h, param)) return FALSE;
  return TRUE;
}

VEXAWIN_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  if (proc == nullptr || Find(parent) == nullptr) return FALSE;
  return vexawin::EnumDescendants(parent, proc, param) ? TRUE : FALSE;
}

// Goes through WM_SETTEXT, so a control's procedure decides how text is stored; TRUE when that
// procedure returns nonzero.
VEXAWIN_API BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (Find(window) == nullptr) return FALSE;
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

VEXAWIN_API int GetWindowTextW(HWND window, LPWSTR text, int capacity) {
  if (text == nullptr || capacity <= 0) return 0;
  // The buffer is terminated even when the window does not exist.
  text[0] = 0;
  if (Find(window) == nullptr) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(text)));
}

VEXAWIN_API int GetWindowTextLengthW(HWND window) {
  if (Find(window) == nullptr) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

VEXAWIN_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  return SetWindowTextW(GetDlgItem(dialog, id), text);
}

VEXAWIN_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int capacity) {
  return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), text, capacity));
}

// Every command other than SW_HIDE shows the window. WM_SHOWWINDOW is sent only when visibility
// changes, and the result is the previous visibility.
VEXAWIN_API BOOL ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const bool was = (w->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show) w->style |= WS_VISIBLE;
  else w->style &= ~WS_VISIBLE;
  if (was != show) SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  return was ? TRUE : FALSE;
}

VEXAWIN_API BOOL IsWindowVisible(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  for (; w != nullptr; w = Find(w->parent))
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

// Returns TRUE if the window was disabled before. WM_ENABLE is sent only on a change, and children
// keep their own flags.
VEXAWIN_API BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  if (wasDisabled != !enable) SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Reads only the window's own flag; a disabled ancestor does not count here, unlike in Usable.
VEXAWIN_API BOOL IsWindowEnabled(HWND window) {
  Window* w = Find(window);
  return w != nullptr && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// The focus is cleared before WM_KILLFOCUS, so GetFocus inside that handler returns null. If the
// handler destroys the new target, the focus stays null. The result is always the previous focus.
VEXAWIN_API HWND SetFocus(HWND window) {
  if (window != nullptr && Find(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HWND old = Find(vexawin::tFocus) ? vexawin::tFocus : nullptr;
  // Setting the focus to the window that has it sends nothing.
  if (window == old) return old;
  const unsigned serial = ++vexawin::tFocusSerial;
  vexawin::tFocus = nullptr;
  if (old != nullptr) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // A handler that moved the focus itself has the last word.
  if (serial != vexawin::tFocusSerial) return old;
  if (window != nullptr && Find(window) == nullptr) return old;
  vexawin::tFocus = window;
  if (window != nullptr) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

VEXAWIN_API HWND GetFocus(void) { return Find(vexawin::tFocus) ? vexawin::tFocus : nullptr; }

// Sums the origin in 64 bits and saturates it into LONG.
VEXAWIN_API BOOL GetWindowRect(HWND window, LPRECT rect) {
  Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  const vexawin::Origin o = vexawin::ScreenOrigin(*w);
  *rect = RECT{vexawin::SaturatedSum(o.x, 0), vexawin::SaturatedSum(o.y, 0),
               vexawin::SaturatedSum(o.x, w->rect.right - w->rect.left),
               vexawin::SaturatedSum(o.y, w->rect.bottom - w->rect.top)};
  return TRUE;
}

VEXAWIN_API BOOL GetClientRect(HWND window, LPRECT rect) {
  Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

// The z-order argument is ignored. A move keeps the size and a resize keeps the top-left corner.
// WM_MOVE comes before WM_SIZE, and WM_SIZE is skipped if the move's handler destroyed the window.
VEXAWIN_API BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const RECT before = w->rect;
  const LONG oldWidth = before.right - before.left, oldHeight = before.bottom - before.top;
  if (!(flags & SWP_NOMOVE)) {
    const int left = vexawin::ClampPosition(x), top = vexawin::ClampPosition(y);
    w->rect = RECT{left, top, left + oldWidth, top + oldHeight};
  }
  if (!(flags & SWP_NOSIZE)) {
    w->rect.right = w->rect.left + vexawin::ClampExtent(width);
    w->rect.bottom = w->rect.top + vexawin::ClampExtent(height);
  }
  const RECT after = w->rect;
  if (after.left != before.left || after.top != before.top)
    SendMessageW(window, WM_MOVE, 0, MAKELPARAM(after.left, after.top));
  if (Find(window) != nullptr &&
      (after.right - after.left != oldWidth || after.bottom - after.top != oldHeight))
    SendMessageW(window, WM_SIZE, 0, MAKELPARAM(after.right - after.left, after.bottom - after.top));
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

// The repaint flag is ignored; this is SetWindowPos with both move and resize.
VEXAWIN_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window at screen origin (110, 205) turns the screen point (115, 210) into client point (5, 5).
VEXAWIN_API BOOL ScreenToClient(HWND window, LPPOINT point) {
  Window* w = Find(window);
  if (w == nullptr || point == nullptr) return FALSE;
  const vexawin::Origin o = vexawin::ScreenOrigin(*w);
  point->x = vexawin::SaturatedSum(point->x, -o.x);
  point->y = vexawin::SaturatedSum(point->y, -o.y);
  return TRUE;
}

VEXAWIN_API BOOL ClientToScreen(HWND window, LPPOINT point) {
  Window* w = Find(window);
  if (w == nullptr || point == nullptr) return FALSE;
  const vexawin::Origin o = vexawin::ScreenOrigin(*w);
  point->x = vexawin::SaturatedSum(point->x, o.x);
  point->y = vexawin::SaturatedSum(point->y, o.y);
  return TRUE;
}

VEXAWIN_API int GetSystemMetrics(int index) {
  const vexawin::Table& t = vexawin::T();
  switch (index) {
    case SM_CXSCREEN: return t.workWidth;
    case SM_CYSCREEN: return t.workHeight + 40;  // the task bar below the work area
    case SM_CXFULLSCREEN: return t.workWidth;
    case SM_CYFULLSCREEN: return t.workHeight;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

// Synchronous on the calling thread: the window procedure is called directly, with no queue. The
// procedure pointer is read before the call.
VEXAWIN_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  WNDPROC proc = w->proc;
  return proc(window, message, wParam, lParam);
}

VEXAWIN_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}

// Sizes below 1 become 1, so the screen metrics are never zero or negative.
VEXAWIN_API void VexaWin_SetWorkArea(int width, int height) {
  vexawin::T().workWidth = std::max(width, 1);
  vexawin::T().workHeight = std::max(height, 1);
}
