// The dialog manager's part of the window system: the dialog keys, tab and
// group navigation, and the button helpers by id.
#include "window_internal.h"

namespace vexawin {
namespace {

// Only a registered window with WS_TABSTOP that is both visible and enabled can take Tab focus; a
// handle that Find does not know never qualifies.
bool TabCandidate(HWND h) {
  Window* w = Find(h);
  return w != nullptr && (w->style & WS_TABSTOP) && IsWindowVisible(h) && IsWindowEnabled(h);
}

// Only the BS_TYPEMASK bits are compared, so other style flags on the button do not change the
// result; a window of any kind other than Button never matches.
bool IsButtonOfType(const Window& w, UINT a, UINT b) {
  const UINT type = w.style & BS_TYPEMASK;
  return w.kind == Kind::Button && (type == a || type == b);
}

bool IsRadio(const Window& w) { return IsButtonOfType(w, BS_RADIOBUTTON, BS_AUTORADIOBUTTON); }
bool IsPushButton(const Window& w) { return IsButtonOfType(w, BS_PUSHBUTTON, BS_DEFPUSHBUTTON); }

// Tabbing into a radio group lands on its checked button.
HWND TabTarget(HWND h) {
  Window* w = Find(h);
  if (w == nullptr || !IsRadio(*w)) return h;
  for (HWND other : GroupOf(h)) {
    Window* o = Find(other);
    if (o != nullptr && IsRadio(*o) && o->control.check == BST_CHECKED && IsWindowVisible(other) &&
        IsWindowEnabled(other))
      return other;
  }
  return h;
}

// Focusing an edit control also selects all of its text (EM_SETSEL 0, -1), so typing replaces the
// whole contents.
void FocusControl(HWND h) {
  SetFocus(h);
  Window* w = Find(h);
  if (w != nullptr && w->kind == Kind::Edit) SendMessageW(h, EM_SETSEL, 0, -1);
}

// The direct child of the dialog that holds window (or is it).
HWND DirectChild(HWND dialog, HWND window) {
  // Walks up the parents until one of them is the dialog. A window outside the dialog, or the
  // dialog itself, runs off the top of the chain and gives null.
  Window* w = Find(window);
  while (w != nullptr && w->parent != dialog) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

// Only direct children are searched, in child-list order, and the first BS_DEFPUSHBUTTON found
// wins.
HWND DefaultButton(HWND dialog) {
  Window* d = Find(dialog);
  if (d == nullptr) return nullptr;
  for (HWND c : d->children) {
    Window* w = Find(c);
    if (w != nullptr && w->kind == Kind::Button && (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return c;
  }
  return nullptr;
}

// A Return belongs to the focused control only when it is a multiline edit that has ES_WANTRETURN,
// or while Ctrl is held.
bool WantsReturn(HWND focus) {
  Window* f = Find(focus);
  return f != nullptr && f->kind == Kind::Edit && (f->style & ES_MULTILINE) &&
         ((f->style & ES_WANTRETURN) || KeyDown(VK_CONTROL));
}

}  // namespace
}  // namespace vexawin

using vexawin::Find;
using vexawin::Window;

VEXAWIN_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Window* d = Find(dialog);
  if (d == nullptr || d->children.empty()) return nullptr;
  const std::vector<HWND> children = d->children;
  const size_t n = children.size();
  HWND from = control ? vexawin::DirectChild(dialog, control) : nullptr;
  // With no start in the dialog, forward begins from n-1 so that the first step lands on index 0,
  // and backward begins from 0 so that the first step lands on n-1. A start that is not found
  // among the children leaves pos at these defaults.
  size_t pos = previous ? 0 : n - 1;
  for (size_t i = 0; i < n; ++i)
    if (children[i] == from) pos = i;
  for (size_t k = 1; k <= n; ++k) {
    // k % n is k for k < n and 0 at k == n, so each other child is tried once and the start itself
    // is tried last. Adding n keeps the unsigned index from going below zero. Example: n=4, pos=1,
    // backward gives 0, 3, 2, 1.
    const size_t i = previous ? (pos + n - k % n) % n : (pos + k) % n;
    if (vexawin::TabCandidate(children[i])) return children[i];
  }
  return nullptr;
}

VEXAWIN_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (Find(dialog) == nullptr || Find(control) == nullptr) return nullptr;
  const std::vector<HWND> group = vexawin::GroupOf(control);
  const size_t n = group.size();
  // pos stays 0 when control is not a member of its own group list.
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i)
    if (group[i] == control) pos = i;
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = previous ? (pos + n - k % n) % n : (pos + k) % n;
    if (IsWindowVisible(group[i]) && IsWindowEnabled(group[i])) return group[i];
  }
  // The loop also tries control itself last. When nothing qualifies, control is returned anyway.
  return control;
}

VEXAWIN_API BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  // A message for a window outside the dialog gets FALSE. Every other message is consumed and gets
  // TRUE, either as a dialog key or through the translate-and-dispatch at the end.
  if (msg == nullptr || Find(dialog) == nullptr) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focus = GetFocus();
  // Focus outside the dialog counts as none, so Tab then starts from the first or the last tab
  // item.
  if (focus != nullptr && focus != dialog && !IsChild(dialog, focus)) focus = nullptr;
  if (msg->message == WM_KEYDOWN) {
    const int vk = static_cast<int>(msg->wParam);
    switch (vk) {
      case VK_TAB: {
        HWND next = GetNextDlgTabItem(dialog, focus, vexawin::KeyDown(VK_SHIFT) ? TRUE : FALSE);
        if (next != nullptr) vexawin::FocusControl(vexawin::TabTarget(next));
        return TRUE;
      }
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        Window* f = Find(focus);
        // Arrow keys move through a group only from a focused button that is a direct child.
        // Otherwise break lets the key reach the focused control through normal dispatch.
        if (f == nullptr || f->kind != vexawin::Kind::Button || f->parent != dialog) break;
        HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
        Window* nw = Find(next);
        if (nw != nullptr && next != focus) {
          // An auto radio button is clicked rather than just focused. The key is consumed even
          // when the group had nowhere else to go.
          if ((nw->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessageW(next, BM_CLICK, 0, 0);
          else vexawin::FocusControl(next);
        }
        return TRUE;
      }
      case VK_RETURN: {
        if (vexawin::WantsReturn(focus)) break;
        Window* f = Find(focus);
        HWND target = nullptr;
        // The target is chosen in this order: a focused direct-child push button with its own id,
        // then the default push button, then the IDOK child. In the last case id stays IDOK, and
        // lParam is null when no IDOK child exists.
        int id = IDOK;
        if (f != nullptr && f->parent == dialog && vexawin::IsPushButton(*f)) {
          target = focus;
          id = static_cast<int>(f->id);
        } else if (HWND def = vexawin::DefaultButton(dialog)) {
          target = def;
          id = GetDlgCtrlID(def);
        } else {
          target = GetDlgItem(dialog, IDOK);
        }
        // A disabled target swallows the Return without any command. A null target still sends
        // IDOK.
        if (target != nullptr && !IsWindowEnabled(target)) return TRUE;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(target));
        return TRUE;
      }
      case VK_ESCAPE:
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return TRUE;
      default:
        break;
    }
  } else if (msg->message == WM_CHAR) {
    const WCHAR ch = static_cast<WCHAR>(msg->wParam);
    // Tab (9) and Escape (27) were already acted on at WM_KEYDOWN, so their characters are dropped
    // and never reach the focused control. Return (13) is dropped too, unless WantsReturn lets the
    // control have it.
    if (ch == 9 || ch == 27) return TRUE;
    if (ch == 13 && !vexawin::WantsReturn(focus)) return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}

VEXAWIN_API BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  // FALSE only when no child has this id; the check value is passed on as given.
  if (button == nullptr) return FALSE;
  SendMessageW(button, BM_SETCHECK, check, 0);
  return TRUE;
}

VEXAWIN_API UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

VEXAWIN_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (Find(dialog) == nullptr) return FALSE;
  // Ids that have no child are skipped, and firstId > lastId touches nothing. Only checkId is
  // checked, and ids outside the range are left as they are.
  for (int id = firstId; id <= lastId; ++id)
    if (HWND b = GetDlgItem(dialog, id)) SendMessageW(b, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}
