// What a person does with the mouse and the keyboard, for the host's script
// and the tests: each action has the effects and notifications of the real one.
#include <algorithm>
#include <string>

#include "vexawin_control.h"
#include "window_internal.h"

namespace vexawin {
namespace {

// Checks in a fixed order and reports the first failure: a missing control, a hidden one (it or
// any ancestor), a disabled top-level window, then a control that is disabled or hidden along its
// parent chain. The loop climbs to the first window whose parent is no live window.
bool Check(HWND control, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  Window* w = Find(control);
  if (w == nullptr) return fail("no such control");
  if (!IsWindowVisible(control)) return fail("the control is hidden");
  while (w->parent != nullptr && Find(w->parent) != nullptr) w = Find(w->parent);
  // A disabled top-level window takes no input at all (an owner while its
  // modal dialog runs), whatever the state of the control itself.
  if (w->handle != control && (w->style & WS_DISABLED)) return fail("the control's top-level window is disabled");
  // Usable covers the control and its parent chain, which the top-level test alone does not.
  if (!Usable(control)) return fail("the control is disabled");
  return true;
}

// Leaves why untouched when it is null, like the lambda in Check.
bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Kept in step with the list's fixed row height: with kListItemHeight 16, row 2 is centred at y =
// 40 in client coordinates. x is the middle of the client width. The result is in screen
// coordinates, as DRAGLISTINFO carries them.
POINT RowCentre(HWND list, int row) {
  RECT r{};
  GetClientRect(list, &r);
  POINT p{r.right / 2, row * kListItemHeight + kListItemHeight / 2};
  ClientToScreen(list, &p);
  return p;
}

}  // namespace
}  // namespace vexawin

using vexawin::Find;
using vexawin::Kind;
using vexawin::Window;

VEXAWIN_CPP_API bool VexaWin_UserCanReach(HWND control, std::string* why) { return vexawin::Check(control, why); }

// Buttons other than group boxes get BM_CLICK, leaving the effects to the button's own procedure.
// Static controls react only with SS_NOTIFY, and then only by telling their parent.
VEXAWIN_CPP_API bool VexaWin_UserClick(HWND control, std::string* why) {
  if (!vexawin::Check(control, why)) return false;
  Window* w = Find(control);
  if (w->kind == Kind::Button && (w->style & BS_TYPEMASK) != BS_GROUPBOX) {
    SendMessageW(control, BM_CLICK, 0, 0);
    return true;
  }
  if (w->kind == Kind::Static && (w->style & SS_NOTIFY)) {
    vexawin::NotifyParent(*w, STN_CLICKED);
    return true;
  }
  return vexawin::Fail(why, "the control cannot be clicked");
}

VEXAWIN_CPP_API bool VexaWin_UserFocus(HWND control, std::string* why) {
  if (!vexawin::Check(control, why)) return false;
  Window* w = Find(control);
  // Only edits, combo boxes, list boxes and buttons that are not group boxes take the focus.
  const bool focusable = w->kind == Kind::Edit || w->kind == Kind::ComboBox || w->kind == Kind::ListBox ||
                         (w->kind == Kind::Button && (w->style & BS_TYPEMASK) != BS_GROUPBOX);
  if (!focusable) return vexawin::Fail(why, "the control takes no focus");
  SetFocus(control);
  return true;
}

// Replaces the whole text. In a multi-line edit a lone "\n" becomes "\r\n" ("a\nb" gives "a\r\nb",
// while "a\r\nb" stays as it is); a single-line edit keeps only the first line ("ab\ncd" gives
// "ab").
VEXAWIN_CPP_API bool VexaWin_UserType(HWND edit, const std::u16string& text, HWND leaveTo, std::string* why) {
  if (!vexawin::Check(edit, why)) return false;
  Window* w = Find(edit);
  if (w->kind != Kind::Edit) return vexawin::Fail(why, "the control is not an edit");
  if (w->style & ES_READONLY) return vexawin::Fail(why, "the edit is read-only");
  std::u16string typed;
  if (w->style & ES_MULTILINE) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) typed += u'\r';
      typed += text[i];
    }
  } else {
    typed = text.substr(0, text.find_first_of(u"\r\n"));  // a single line ends at a line break
  }
  // Focus handlers can destroy the edit or move the focus elsewhere, so both are checked again
  // before typing.
  SetFocus(edit);
  if (Find(edit) == nullptr || GetFocus() != edit) return vexawin::Fail(why, "the edit did not keep the focus");
  // Selecting everything first makes the replacement overwrite the old text.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
  // Leaving the field sends the edit WM_KILLFOCUS; a null leaveTo simply clears the focus.
  SetFocus(leaveTo);
  return true;
}

// The index is checked before any message goes out. After each message the control is looked up
// again, since a handler may destroy it.
VEXAWIN_CPP_API bool VexaWin_UserChoose(HWND control, int index, bool doubleClick, std::string* why) {
  if (!vexawin::Check(control, why)) return false;
  Window* w = Find(control);
  if (w->kind != Kind::ComboBox && w->kind != Kind::ListBox)
    return vexawin::Fail(why, "the control is neither a combo box nor a list box");
  if (index < 0 || index >= static_cast<int>(w->control.items.size())) return vexawin::Fail(why, "no such item");
  SetFocus(control);
  w = Find(control);
  if (w == nullptr) return vexawin::Fail(why, "the control went away");
  if (w->kind == Kind::ComboBox) {
    // The same order as a pick from the drop-down: the selection, then CBN_SELCHANGE, then
    // CBN_CLOSEUP.
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    vexawin::NotifyParent(*w, CBN_SELCHANGE);
    if ((w = Find(control)) != nullptr) vexawin::NotifyParent(*w, CBN_CLOSEUP);
    return true;
  }
  auto& c = w->control;
  // A multiple-selection list toggles the item; an extended-selection list toggles only with Ctrl
  // held, otherwise it selects just this item. The items change directly, without list messages.
  if (w->style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
    const bool toggle = vexawin::KeyDown(VK_CONTROL) || (w->style & LBS_MULTIPLESEL);
    if (toggle) {
      c.items[static_cast<size_t>(index)].selected = !c.items[static_cast<size_t>(index)].selected;
    } else {
      for (auto& item : c.items) item.selected = false;
      c.items[static_cast<size_t>(index)].selected = true;
    }
    c.current = index;
  } else {
    c.current = index;
  }
  // Without LBS_NOTIFY the parent hears nothing; a double click is reported only after
  // LBN_SELCHANGE, and only if the list still exists.
  if (w->style & LBS_NOTIFY) {
    vexawin::NotifyParent(*w, LBN_SELCHANGE);
    if (doubleClick && (w = Find(control)) != nullptr) vexawin::NotifyParent(*w, LBN_DBLCLK);
  }
  return true;
}

VEXAWIN_CPP_API bool VexaWin_UserSpin(HWND spin, bool up, std::string* why) {
  if (!vexawin::Check(spin, why)) return false;
  Window* w = Find(spin);
  if (w->kind != Kind::UpDown) return vexawin::Fail(why, "the control is not a spin button");
  auto& c = w->control;
  // The step is the first acceleration entry's increment, or 1 when there is none.
  const int step = c.accel.empty() ? 1 : static_cast<int>(c.accel.front().nInc);
  // The up arrow moves towards the range's maximum.
  const int delta = (up ? step : -step) * (c.rangeMin <= c.rangeMax ? 1 : -1);
  NMUPDOWN nm{NMHDR{spin, static_cast<UINT_PTR>(w->id), UDN_DELTAPOS}, c.pos, delta};
  HWND parent = w->parent;
  // The parent may change nm.iDelta before answering; a nonzero reply cancels the move.
  const LRESULT refused = SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&nm));
  // The action still counts as done when the parent refuses it or the control is gone.
  if ((w = Find(spin)) == nullptr || refused) return true;
  const long long lo = std::min(c.rangeMin, c.rangeMax), hi = std::max(c.rangeMin, c.rangeMax);
  // Added in 64 bits, so an int position plus delta cannot overflow before the clamp.
  long long pos = static_cast<long long>(w->control.pos) + nm.iDelta;
  // With range 0..10 and pos 10, +1 makes 11: with UDS_WRAP it becomes 0, without it the clamp
  // keeps 10.
  if (w->style & UDS_WRAP) {
    if (pos > hi) pos = lo;
    if (pos < lo) pos = hi;
  }
  w->control.pos = static_cast<int>(std::clamp(pos, lo, hi));
  return true;
}

// Sends the parent the registered drag-list message three times: begin at the source row, then
// dragging and dropped at the target row's centre. The target row is only turned into a point, so
// it is not checked against the item count.
VEXAWIN_CPP_API bool VexaWin_UserDrag(HWND list, int from, int to, std::string* why) {
  if (!vexawin::Check(list, why)) return false;
  Window* w = Find(list);
  if (w->kind != Kind::ListBox || !w->control.dragList) return vexawin::Fail(why, "the control is not a drag list");
  if (from < 0 || from >= static_cast<int>(w->control.items.size())) return vexawin::Fail(why, "no such item");
  SetFocus(list);
  HWND parent = GetParent(list);
  const UINT message = vexawin::DragListMessage();
  const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID(list));
  DRAGLISTINFO info{DL_BEGINDRAG, list, vexawin::RowCentre(list, from)};
  // The user's attempt still took place, so the result is true.
  if (!SendMessageW(parent, message, id, reinterpret_cast<LPARAM>(&info))) return true;  // the list said no
  info = DRAGLISTINFO{DL_DRAGGING, list, vexawin::RowCentre(list, to)};
  SendMessageW(parent, message, id, reinterpret_cast<LPARAM>(&info));
  info = DRAGLISTINFO{DL_DROPPED, list, vexawin::RowCentre(list, to)};
  SendMessageW(parent, message, id, reinterpret_cast<LPARAM>(&info));
  return true;
}

// The messages are only queued to the focused window. Key state follows when they are removed, so
// the modifiers must be retrieved before the key for TranslateMessage to see Shift; they are
// released in reverse order.
VEXAWIN_API void VexaWin_PostKey(int virtualKey, BOOL shift, BOOL ctrl) {
  HWND target = GetFocus();
  if (shift) PostMessageW(target, WM_KEYDOWN, VK_SHIFT, 0);
  if (ctrl) PostMessageW(target, WM_KEYDOWN, VK_CONTROL, 0);
  PostMessageW(target, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0);
  PostMessageW(target, WM_KEYUP, static_cast<WPARAM>(virtualKey), 0);
  if (ctrl) PostMessageW(target, WM_KEYUP, VK_CONTROL, 0);
  if (shift) PostMessageW(target, WM_KEYUP, VK_SHIFT, 0);
}
