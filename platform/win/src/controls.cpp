// The standard controls: buttons, statics, edits, combo boxes, list boxes and
// up-down controls, each a built-in window class.
#include <algorithm>
#include <cstring>

#include "window_internal.h"

namespace vexawin {
namespace {

// Reads a NUL-terminated UTF-16 string passed in an LPARAM; a null pointer yields an empty string
// instead of being read.
std::u16string Str(LPARAM p) {
  auto* s = reinterpret_cast<LPCWSTR>(p);
  return s ? std::u16string(s) : std::u16string();
}

// Copies text with its terminating NUL into the caller's buffer and returns the length without the
// NUL; a null buffer returns -1 and nothing is written. The buffer's size is not known here, so
// the caller must supply room for text.size() + 1 units.
LRESULT CopyOut(const std::u16string& text, LPARAM buffer) {
  auto* out = reinterpret_cast<LPWSTR>(buffer);
  if (out == nullptr) return -1;
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  return static_cast<LRESULT>(text.size());
}

// Only the bits under BS_TYPEMASK, which hold the button type, are kept; the rest of the style is
// ignored here.
UINT ButtonType(const Window& w) { return w.style & BS_TYPEMASK; }

bool IsAutoRadio(const Window& w) { return w.kind == Kind::Button && ButtonType(w) == BS_AUTORADIOBUTTON; }

// --- Buttons

void ClickButton(Window& w) {
  const UINT type = ButtonType(w);
  // Group boxes and disabled buttons ignore clicks entirely: no focus change, no state change and
  // no BN_CLICKED.
  if (type == BS_GROUPBOX || (w.style & WS_DISABLED)) return;
  SetFocus(w.handle);
  // The window is looked up again after SetFocus and nothing more happens if it is gone, so w is
  // never touched once its window has been removed during the focus change.
  if (Find(w.handle) == nullptr) return;
  if (type == BS_AUTOCHECKBOX) {
    w.control.check = w.control.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  } else if (type == BS_AUTO3STATE) {
    // Cycles unchecked, checked, indeterminate and back, as BST values 0, 1 and 2: from 2, (2 + 1)
    // % 3 gives 0.
    w.control.check = (w.control.check + 1) % 3;
  } else if (type == BS_AUTORADIOBUTTON) {
    // Clears every auto radio button in the group, then checks this one; other button kinds in the
    // same group keep their state.
    for (HWND other : GroupOf(w.handle))
      if (Window* o = Find(other); o != nullptr && IsAutoRadio(*o)) o->control.check = BST_UNCHECKED;
    w.control.check = BST_CHECKED;
  }
  // Sent for every clickable type, including plain push buttons whose check state is left
  // unchanged.
  NotifyParent(w, BN_CLICKED);
}

// --- Lists shared by combo and list boxes

int Count(const Window& w) { return static_cast<int>(w.control.items.size()); }

// Linear scan for the first item that sorts after text, ignoring case, so new text goes after any
// items equal to it. With items "a", "B", "c", adding "b" stops at index 2, between "B" and "c".
int SortedPosition(const Window& w, const std::u16string& text) {
  const auto& items = w.control.items;
  int i = 0;
  while (i < Count(w) && CompareNoCase(items[static_cast<size_t>(i)].text, text) <= 0) ++i;
  return i;
}

int Insert(Window& w, int index, const std::u16string& text) {
  auto& c = w.control;
  // Any index outside 0..Count, such as -1, appends at the end.
  if (index < 0 || index > Count(w)) index = Count(w);
  c.items.insert(c.items.begin() + index, ListItem{text, 0, false});
  // Moves current along when the new item lands at or before it, so it still names the same item;
  // -1 stays -1 because index is never negative here.
  if (c.current >= index) ++c.current;
  return index;
}

int Delete(Window& w, int index) {
  auto& c = w.control;
  // Returns -1 for an index outside the list, otherwise the count left after removal.
  if (index < 0 || index >= Count(w)) return -1;
  c.items.erase(c.items.begin() + index);
  // Deleting the current item leaves nothing current; deleting an earlier one shifts current down
  // to stay on the same item.
  if (c.current == index) c.current = -1;
  else if (c.current > index) --c.current;
  return Count(w);
}

// Searches from the item after start, wrapping round; -1 for none.
int Search(const Window& w, int start, const std::u16string& text, bool exact) {
  const int n = Count(w);
  if (n == 0) return -1;
  // A start of -1 or past the end searches from item 0, otherwise from start + 1, trying the start
  // item last. With 3 items and start 1, items 2, 0, 1 are tried in that order. Exact mode
  // compares whole texts ignoring case; otherwise text must be a case-insensitive prefix.
  const int first = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const std::u16string& item = w.control.items[static_cast<size_t>(i)].text;
    if (exact ? CompareNoCase(item, text) == 0 : StartsWithNoCase(item, text)) return i;
  }
  return -1;
}

LRESULT ItemText(const Window& w, WPARAM index, LPARAM buffer, bool lengthOnly) {
  const int i = static_cast<int>(index);
  // A bad index gives -1 for both the length and the text query.
  if (i < 0 || i >= Count(w)) return -1;
  const std::u16string& text = w.control.items[static_cast<size_t>(i)].text;
  return lengthOnly ? static_cast<LRESULT>(text.size()) : CopyOut(text, buffer);
}

// --- Edits

bool Multiline(const Window& w) { return (w.style & ES_MULTILINE) != 0; }

// Keeps 0 <= selStart <= selEnd <= text length, which the substr calls in ReplaceSelection rely
// on.
void ClampSelection(Window& w) {
  const int n = static_cast<int>(w.text.size());
  auto& c = w.control;
  c.selStart = std::clamp(c.selStart, 0, n);
  c.selEnd = std::clamp(c.selEnd, 0, n);
  if (c.selStart > c.selEnd) std::swap(c.selStart, c.selEnd);
}

void ReplaceSelection(Window& w, const std::u16string& insert, bool canUndo) {
  auto& c = w.control;
  ClampSelection(w);
  // The snapshot holds the text and selection before this change, so EM_UNDO restores exactly that
  // state; a replacement that cannot be undone discards any earlier snapshot.
  if (canUndo) {
    c.undoText = w.text;
    c.undoSelStart = c.selStart;
    c.undoSelEnd = c.selEnd;
    c.canUndo = true;
  } else {
    c.canUndo = false;
  }
  // Example: text "abcd" with selection 1..3 and insert "X" gives "aXd" with the caret at 2.
  w.text = w.text.substr(0, static_cast<size_t>(c.selStart)) + insert + w.text.substr(static_cast<size_t>(c.selEnd));
  c.selStart = c.selEnd = c.selStart + static_cast<int>(insert.size());
  NotifyParent(w, EN_CHANGE);
}

void TypeCharacter(Window& w, WCHAR ch) {
  // Only typed characters are blocked; EM_REPLACESEL and WM_SETTEXT do not pass through here and
  // still change a read-only edit.
  if (w.style & ES_READONLY) return;
  auto& c = w.control;
  ClampSelection(w);
  // Backspace with no selection widens it one unit to the left, so at position 0 nothing is
  // removed; an existing selection is deleted as a whole.
  if (ch == 8) {
    if (c.selStart == c.selEnd && c.selStart > 0) --c.selStart;
    if (c.selStart != c.selEnd) ReplaceSelection(w, u"", true);
    return;
  }
  // Carriage return inserts CRLF only in a multiline edit with ES_WANTRETURN, line feed in any
  // multiline edit; single-line edits drop both.
  if (ch == 13) {
    if (Multiline(w) && (w.style & ES_WANTRETURN)) ReplaceSelection(w, u"\r\n", true);
    return;
  }
  if (ch == 10) {
    if (Multiline(w)) ReplaceSelection(w, u"\r\n", true);
    return;
  }
  // Other control characters are dropped; any other unit replaces the selection.
  if (ch < 0x20) return;
  ReplaceSelection(w, std::u16string(1, ch), true);
}

}  // namespace

// Each procedure looks its window up by handle and returns 0 for an unknown one; unhandled
// messages fall through to DefaultProc.
LRESULT ButtonProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (w == nullptr) return 0;
  auto& c = w->control;
  switch (message) {
    case BM_GETCHECK:
      return c.check;
    case BM_SETCHECK: {
      const UINT type = ButtonType(*w);
      // Push buttons and group boxes keep no check state; a value above BST_INDETERMINATE is
      // stored as BST_CHECKED, so 5 becomes checked.
      if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX)
        c.check = static_cast<UINT>(wParam) <= BST_INDETERMINATE ? static_cast<UINT>(wParam) : BST_CHECKED;
      return 0;
    }
    case BM_GETSTATE:
      // Combines the stored check state with the pushed bit and a focus bit taken from the current
      // focus.
      return static_cast<LRESULT>(c.check | (c.pushed ? BST_PUSHED : 0u) | (GetFocus() == h ? BST_FOCUS : 0u));
    case BM_SETSTATE:
      c.pushed = wParam != 0;
      return 0;
    case BM_SETSTYLE:
      // Replaces only the low 16 style bits, where the button style lives, keeping the high word
      // intact.
      w->style = (w->style & 0xFFFF0000u) | (static_cast<DWORD>(wParam) & 0xFFFFu);
      return 0;
    case BM_CLICK:
      ClickButton(*w);
      return 0;
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(c.image);
    case BM_SETIMAGE: {
      HANDLE previous = c.image;
      c.image = reinterpret_cast<HANDLE>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    default:
      return DefaultProc(*w, message, wParam, lParam);
  }
}

LRESULT StaticProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (w == nullptr) return 0;
  switch (message) {
    case STM_SETICON:
    case STM_SETIMAGE: {
      HANDLE previous = w->control.image;
      // Icons and images share one slot: STM_SETICON passes the handle in wParam, STM_SETIMAGE in
      // lParam, and either returns the handle it replaced.
      w->control.image = reinterpret_cast<HANDLE>(message == STM_SETICON ? static_cast<LPARAM>(wParam) : lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(w->control.image);
    default:
      return DefaultProc(*w, message, wParam, lParam);
  }
}

LRESULT EditProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (w == nullptr) return 0;
  auto& c = w->control;
  switch (message) {
    case WM_SETTEXT:
      w->text = Str(lParam);
      // New text puts the caret at the start and discards undo, so EM_UNDO cannot bring back the
      // old text.
      c.selStart = c.selEnd = 0;
      c.canUndo = false;
      NotifyParent(*w, EN_CHANGE);
      return TRUE;
    case EM_GETSEL: {
      ClampSelection(*w);
      if (auto* s = reinterpret_cast<DWORD*>(wParam)) *s = static_cast<DWORD>(c.selStart);
      if (auto* e = reinterpret_cast<DWORD*>(lParam)) *e = static_cast<DWORD>(c.selEnd);
      // The out pointers get full positions, while the return packs both into 16-bit halves capped
      // at 0xFFFF; a selection ending at 70000 reports 0xFFFF in the high word.
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(std::min(c.selStart, 0xFFFF), std::min(c.selEnd, 0xFFFF))));
    }
    case EM_SETSEL: {
      const int n = static_cast<int>(w->text.size());
      // Read through intptr_t so a -1 in wParam keeps its sign on 64-bit builds.
      int s = static_cast<int>(static_cast<intptr_t>(wParam));
      int e = static_cast<int>(lParam);
      if (s == -1) {
        c.selStart = c.selEnd;  // drops the selection, the caret stays
        return 0;
      }
      // A negative or too large end means the end of the text: with 5 units, start 3 and end -1
      // select 3..5. Reversed arguments are swapped.
      if (e < 0 || e > n) e = n;
      s = std::clamp(s, 0, n);
      if (s > e) std::swap(s, e);
      c.selStart = s;
      c.selEnd = e;
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(*w, Str(lParam), wParam != 0);
      return 0;
    case EM_SCROLLCARET:
      return TRUE;
    case EM_CANUNDO:
      return c.canUndo ? TRUE : FALSE;
    case EM_UNDO:
      if (!c.canUndo) return FALSE;
      // Undo swaps the current state with the snapshot and leaves canUndo set, so a second EM_UNDO
      // redoes the change.
      std::swap(w->text, c.undoText);
      std::swap(c.selStart, c.undoSelStart);
      std::swap(c.selEnd, c.undoSelEnd);
      NotifyParent(*w, EN_CHANGE);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      c.canUndo = false;
      return 0;
    case EM_SETREADONLY:
      if (wParam) w->style |= ES_READONLY;
      else w->style &= ~static_cast<DWORD>(ES_READONLY);
      return TRUE;
    case EM_LIMITTEXT:
      return 0;
    case WM_SETFOCUS:
      NotifyParent(*w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(*w, EN_KILLFOCUS);
      return 0;
    case WM_CHAR:
      TypeCharacter(*w, static_cast<WCHAR>(wParam));
      return 0;
    default:
      return DefaultProc(*w, message, wParam, lParam);
  }
}

LRESULT ComboBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (w == nullptr) return 0;
  auto& c = w->control;
  // The low two style bits give the combo type; for a drop-down list the shown text always follows
  // the current item.
  const bool dropDownList = (w->style & 0x3u) == CBS_DROPDOWNLIST;
  switch (message) {
    case CB_ADDSTRING: {
      const std::u16string text = Str(lParam);
      // With CBS_SORT the item goes to its sorted place, otherwise at the end; the index used is
      // returned.
      return Insert(*w, (w->style & CBS_SORT) ? SortedPosition(*w, text) : Count(*w), text);
    }
    case CB_INSERTSTRING: {
      const int index = static_cast<int>(static_cast<intptr_t>(wParam));
      // -1 is accepted and appends; other out-of-range indexes fail without inserting.
      if (index < -1 || index > Count(*w)) return CB_ERR;
      return Insert(*w, index, Str(lParam));
    }
    case CB_DELETESTRING:
      return Delete(*w, static_cast<int>(static_cast<intptr_t>(wParam)));
    case CB_GETCOUNT:
      return Count(*w);
    case CB_GETCURSEL:
      return c.current;
    case CB_SETCURSEL: {
      const int index = static_cast<int>(static_cast<intptr_t>(wParam));
      // Any out-of-range index, including -1, clears the selection and still returns CB_ERR.
      if (index < 0 || index >= Count(*w)) {
        c.current = -1;
        return CB_ERR;
      }
      c.current = index;
      // Combos with an edit field copy the selected item's text into it; a drop-down list reads it
      // from the item when asked.
      if (!dropDownList) w->text = c.items[static_cast<size_t>(index)].text;
      return index;
    }
    case CB_GETLBTEXT:
      return ItemText(*w, wParam, lParam, false);
    case CB_GETLBTEXTLEN:
      return ItemText(*w, wParam, lParam, true);
    case CB_RESETCONTENT:
      c.items.clear();
      c.current = -1;
      return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return Search(*w, static_cast<int>(static_cast<intptr_t>(wParam)), Str(lParam), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      // Selects the first item starting with the string, searched as for CB_FINDSTRING; with no
      // match the selection is left alone.
      const int found = Search(*w, static_cast<int>(static_cast<intptr_t>(wParam)), Str(lParam), false);
      if (found < 0) return CB_ERR;
      c.current = found;
      if (!dropDownList) w->text = c.items[static_cast<size_t>(found)].text;
      return found;
    }
    case CB_GETITEMDATA:
    case CB_SETITEMDATA: {
      const int i = static_cast<int>(static_cast<intptr_t>(wParam));
      if (i < 0 || i >= Count(*w)) return CB_ERR;
      if (message == CB_GETITEMDATA) return c.items[static_cast<size_t>(i)].data;
      c.items[static_cast<size_t>(i)].data = lParam;
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (dropDownList)
        return TextReply(c.current >= 0 ? c.items[static_cast<size_t>(c.current)].text : std::u16string(), message,
                         wParam, lParam);
      return DefaultProc(*w, message, wParam, lParam);
    case WM_SETTEXT:
      if (dropDownList) return CB_ERR;
      return DefaultProc(*w, message, wParam, lParam);
    case WM_SETFOCUS:
      NotifyParent(*w, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(*w, CBN_KILLFOCUS);
      return 0;
    default:
      return DefaultProc(*w, message, wParam, lParam);
  }
}

LRESULT ListBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (w == nullptr) return 0;
  auto& c = w->control;
  // Multiple-selection list boxes keep a selected flag per item, single-selection ones only
  // current, so each selection message answers by style.
  const bool multiple = (w->style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
  // Read as a signed index for every message, though LB_SETSEL and LB_GETSELITEMS use wParam as a
  // flag and a count.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (message) {
    case LB_ADDSTRING: {
      const std::u16string text = Str(lParam);
      return Insert(*w, (w->style & LBS_SORT) ? SortedPosition(*w, text) : Count(*w), text);
    }
    case LB_INSERTSTRING:
      if (index < -1 || index > Count(*w)) return LB_ERR;
      return Insert(*w, index, Str(lParam));
    case LB_DELETESTRING:
      return Delete(*w, index);
    case LB_RESETCONTENT:
      c.items.clear();
      c.current = -1;
      return LB_OKAY;
    case LB_GETCOUNT:
      return Count(*w);
    case LB_SETCURSEL:
      if (multiple) return LB_ERR;
      if (index < 0 || index >= Count(*w)) {
        c.current = -1;
        return LB_ERR;
      }
      c.current = index;
      return index;
    case LB_GETCURSEL:
      return c.current;
    case LB_SETSEL: {
      if (!multiple) return LB_ERR;
      const int item = static_cast<int>(lParam);
      // wParam gives the new state; item -1 applies it to every item.
      if (item == -1) {
        for (auto& it : c.items) it.selected = wParam != 0;
        return LB_OKAY;
      }
      if (item < 0 || item >= Count(*w)) return LB_ERR;
      c.items[static_cast<size_t>(item)].selected = wParam != 0;
      return LB_OKAY;
    }
    case LB_GETSEL:
      if (index < 0 || index >= Count(*w)) return LB_ERR;
      return multiple ? (c.items[static_cast<size_t>(index)].selected ? 1 : 0) : (index == c.current ? 1 : 0);
    case LB_GETSELCOUNT: {
      if (!multiple) return LB_ERR;
      return std::count_if(c.items.begin(), c.items.end(), [](const ListItem& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!multiple) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // wParam is the capacity of out; with a null out the selected items are only counted, up to
      // that capacity.
      for (int i = 0; i < Count(*w) && n < index; ++i)
        if (c.items[static_cast<size_t>(i)].selected) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_GETTEXT:
      return ItemText(*w, wParam, lParam, false);
    case LB_GETTEXTLEN:
      return ItemText(*w, wParam, lParam, true);
    case LB_SETCARETINDEX:
      if (index < 0 || index >= Count(*w)) return LB_ERR;
      c.current = index;
      return LB_OKAY;
    case LB_GETCARETINDEX:
      // With no current item the caret is reported as item 0.
      return c.current < 0 ? 0 : c.current;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Search(*w, index, Str(lParam), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      if (multiple) return LB_ERR;
      const int found = Search(*w, index, Str(lParam), false);
      if (found >= 0) c.current = found;
      return found;
    }
    case LB_GETITEMDATA:
    case LB_SETITEMDATA:
      if (index < 0 || index >= Count(*w)) return LB_ERR;
      if (message == LB_GETITEMDATA) return c.items[static_cast<size_t>(index)].data;
      c.items[static_cast<size_t>(index)].data = lParam;
      return LB_OKAY;
    case LB_GETITEMHEIGHT:
      return kListItemHeight;
    case LB_GETTOPINDEX:
      return 0;
    case LB_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (r == nullptr || index < 0 || index >= Count(*w)) return LB_ERR;
      *r = RECT{0, index * kListItemHeight, w->rect.right - w->rect.left, (index + 1) * kListItemHeight};
      return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
      // Coordinates are signed 16-bit client values. The low word is the nearest row, the high
      // word 1 when the point is outside the width or past the last item: with 3 items, y at five
      // row heights gives row 5, outside, nearest 2. An empty list always answers row 0, outside.
      const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
      const int row = y < 0 ? -1 : y / kListItemHeight;
      const bool outside = x < 0 || x >= w->rect.right - w->rect.left || row < 0 || row >= Count(*w);
      const int nearest = std::clamp(row, 0, std::max(Count(*w) - 1, 0));
      return MAKELONG(nearest, outside ? 1 : 0);
    }
    case WM_SETFOCUS:
      if (w->style & LBS_NOTIFY) NotifyParent(*w, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & LBS_NOTIFY) NotifyParent(*w, LBN_KILLFOCUS);
      return 0;
    default:
      return DefaultProc(*w, message, wParam, lParam);
  }
}

LRESULT UpDownProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (w == nullptr) return 0;
  auto& c = w->control;
  switch (message) {
    case UDM_SETRANGE32:
      c.rangeMin = static_cast<int>(static_cast<intptr_t>(wParam));
      c.rangeMax = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (auto* lo = reinterpret_cast<int*>(wParam)) *lo = c.rangeMin;
      if (auto* hi = reinterpret_cast<int*>(lParam)) *hi = c.rangeMax;
      return 0;
    case UDM_SETPOS32: {
      const int previous = c.pos;
      // Stores the new position and returns the one it replaces.
      c.pos = static_cast<int>(lParam);
      return previous;
    }
    case UDM_GETPOS32:
      // The optional flag behind lParam is set to FALSE, reporting success.
      if (auto* failed = reinterpret_cast<BOOL*>(lParam)) *failed = FALSE;
      return c.pos;
    case UDM_SETACCEL: {
      auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
      if (wParam == 0 || accel == nullptr) return FALSE;
      // Copies wParam entries from the caller's array; a zero count or null array fails and keeps
      // the old table.
      c.accel.assign(accel, accel + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* accel = reinterpret_cast<UDACCEL*>(lParam);
      // Copies at most wParam entries but returns the total held, so 0 and a null array ask for
      // the count alone.
      const size_t n = std::min(static_cast<size_t>(wParam), c.accel.size());
      if (accel) std::copy(c.accel.begin(), c.accel.begin() + static_cast<ptrdiff_t>(n), accel);
      return static_cast<LRESULT>(c.accel.size());
    }
    default:
      return DefaultProc(*w, message, wParam, lParam);
  }
}

}  // namespace vexawin

VEXAWIN_API BOOL MakeDragList(HWND listBox) {
  vexawin::Window* w = vexawin::Find(listBox);
  if (w == nullptr || w->kind != vexawin::Kind::ListBox) return FALSE;
  w->control.dragList = true;
  return TRUE;
}

VEXAWIN_API int LBItemFromPt(HWND listBox, POINT point, BOOL) {
  vexawin::Window* w = vexawin::Find(listBox);
  if (w == nullptr || w->kind != vexawin::Kind::ListBox) return -1;
  // The point arrives in screen coordinates and is converted to the list's client area before rows
  // are counted.
  ScreenToClient(listBox, &point);
  // Points left, right or above the client area give -1, as does any row past the last item; the
  // third argument is not read.
  if (point.x < 0 || point.x >= w->rect.right - w->rect.left || point.y < 0) return -1;
  const int row = point.y / vexawin::kListItemHeight;
  return row < static_cast<int>(w->control.items.size()) ? row : -1;
}
