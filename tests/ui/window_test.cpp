// The window system: the tree, focus and its notifications, geometry, the
// message queue with its hooks and key state, the dialog keys and the
// standard controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexawin_control.h"
#include "windows.h"

namespace {

// A parent window that writes down what its controls tell it.
std::vector<std::string>* gLog = nullptr;

// Turns the notification code from the high word of WM_COMMAND's wParam into a short name for the
// log. Any code not listed becomes its decimal number, which is why list-box notifications show up
// as entries like "30 4".
std::string Code(UINT code) {
  switch (code) {
    case EN_SETFOCUS: return "setfocus";
    case EN_KILLFOCUS: return "killfocus";
    case EN_CHANGE: return "change";
    case BN_CLICKED: return "clicked";
    default: return std::to_string(code);
  }
}

// Logs one entry per WM_COMMAND as "<control id> <code name>" and one per WM_NOTIFY as "notify
// <id> delta <n>", reading lParam as an NMUPDOWN. Logging happens only while gLog is set, which is
// from SetUp to TearDown. Every message, logged or not, then goes on to DefWindowProcW.
LRESULT RecorderProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gLog != nullptr) {
    if (message == WM_COMMAND) gLog->push_back(std::to_string(LOWORD(wParam)) + " " + Code(HIWORD(wParam)));
    if (message == WM_NOTIFY) {
      auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
      gLog->push_back("notify " + std::to_string(nm->hdr.idFrom) + " delta " + std::to_string(nm->iDelta));
    }
  }
  return DefWindowProcW(h, message, wParam, lParam);
}

// Each test gets a fresh visible popup of the recorder class at screen position 100,50, sized 400
// by 300. The notifications its children send collect in log.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.lpszClassName = u"TestRecorder";
    RegisterClassW(&wc);
    // gLog is set before CreateWindowExW, so messages sent while the dialog is being created are
    // recorded too.
    gLog = &log;
    dialog = CreateWindowExW(0, u"TestRecorder", u"dialog", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    // Clearing the queue after the destroy means nothing posted by one test can be dispatched in
    // the next.
    DestroyWindow(dialog);
    VexaWin_ClearQueue();
    gLog = nullptr;
  }
  // Creates a visible child of the dialog. The id travels in the HMENU argument, which is what
  // GetDlgItem and GetDlgCtrlID later match against.
  HWND Control(const char16_t* cls, int id, DWORD style, const char16_t* text = u"", int x = 0, int y = 0,
               int w = 80, int h = 20) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  // The size passed is one more than the length, so GetWindowTextW can write its terminator into
  // the string's own trailing null slot and return the whole text.
  std::u16string Text(HWND h) {
    std::u16string w(static_cast<size_t>(GetWindowTextLengthW(h)), u'\0');
    GetWindowTextW(h, w.data(), static_cast<int>(w.size()) + 1);
    return w;
  }
  // Hands back everything logged so far and leaves the log empty. Tests call it to discard the
  // notifications caused by setup before the step they check.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  // Drains the queue without waiting, as a dialog's loop would. IsDialogMessageW gets the first
  // look, so Tab, Enter, Esc and the arrows become dialog navigation. Only messages it declines
  // are translated and dispatched.
  void Pump() {
    MSG m{};
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageW(dialog, &m)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
    }
  }

  HWND dialog = nullptr;
  std::vector<std::string> log;
};

TEST_F(WindowTest, TreeIdsTextAndStaleHandles) {
  HWND a = Control(WC_STATICW, 10, SS_LEFT, u"バーコード");
  HWND b = Control(WC_EDITW, 11, WS_TABSTOP);
  EXPECT_EQ(GetDlgItem(dialog, 11), b);
  EXPECT_EQ(GetDlgCtrlID(a), 10);
  EXPECT_EQ(GetParent(a), dialog);
  EXPECT_TRUE(IsChild(dialog, b));
  EXPECT_EQ(Text(a), u"バーコード");
  char16_t small[4];
  // A buffer of 4 holds 3 units plus the terminator, so the 5-character text comes back cut to its
  // first 3.
  EXPECT_EQ(GetWindowTextW(a, small, 4), 3);  // cut to the buffer, terminated
  EXPECT_EQ(std::u16string(small), u"バーコ");
  DestroyWindow(a);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(GetDlgItem(dialog, 10), nullptr);
  EXPECT_EQ(SendMessageW(a, WM_GETTEXTLENGTH, 0, 0), 0);  // a stale handle is simply invalid
  EXPECT_FALSE(PostMessageW(a, WM_USER, 0, 0));
}

// Moving the focus from e1 to e2 logs e1's killfocus before e2's setfocus. SetFocus(nullptr) logs
// only a killfocus.
TEST_F(WindowTest, FocusChangesNotifyTheEditsParent) {
  HWND e1 = Control(WC_EDITW, 1, WS_TABSTOP);
  HWND e2 = Control(WC_EDITW, 2, WS_TABSTOP);
  SetFocus(e1);
  SetFocus(e2);
  SetFocus(nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"1 setfocus", "1 killfocus", "2 setfocus", "2 killfocus"}));
  EXPECT_EQ(GetFocus(), nullptr);
}

// A kill-focus handler that moves the focus elsewhere (the collapsed panels'
// Tab wrap) has the last word; the window it left never gets WM_SETFOCUS.
HWND gRedirect = nullptr;
// When edit 1 reports losing the focus, this moves the focus to gRedirect from inside that
// notification, and only then logs it like RecorderProc.
LRESULT RedirectingProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS && LOWORD(wParam) == 1) SetFocus(gRedirect);
  return RecorderProc(h, message, wParam, lParam);
}

TEST_F(WindowTest, AKillFocusHandlerCanRedirectTheFocus) {
  // The dialog's procedure is swapped after creation, so only the notifications sent after this
  // line go through the redirect.
  SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RedirectingProc));
  HWND e1 = Control(WC_EDITW, 1, WS_TABSTOP);
  HWND e2 = Control(WC_EDITW, 2, WS_TABSTOP);
  gRedirect = Control(WC_EDITW, 3, WS_TABSTOP);
  SetFocus(e1);
  // Discards "1 setfocus", so the log below holds only what the move to e2 causes.
  Take();
  SetFocus(e2);
  EXPECT_EQ(GetFocus(), gRedirect);
  // "3 setfocus" comes first because the nested SetFocus runs before the killfocus entry is
  // logged. e2 never appears, since the redirect had the last word.
  EXPECT_EQ(Take(), (std::vector<std::string>{"3 setfocus", "1 killfocus"}));
}

TEST_F(WindowTest, DestroyingTheFocusedTreeSendsNoNotification) {
  HWND e1 = Control(WC_EDITW, 1, WS_TABSTOP);
  SetFocus(e1);
  Take();
  // The dialog is destroyed while its child holds the focus. The expectations below show no
  // killfocus reaches the log.
  DestroyWindow(dialog);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(IsWindow(e1));
}

// The child sits at 10,20 inside the dialog at 100,50, so its screen rectangle starts at 110,70.
// The move to y 35 gives a top of 85 and keeps the height of 40. The resize to 50 by 45 with
// SWP_NOMOVE keeps the left edge at 110.
TEST_F(WindowTest, RectanglesAreScreenPixelsAndMovesKeepTheSize) {
  HWND c = Control(WC_STATICW, 5, 0, u"", 10, 20, 30, 40);
  RECT r{};
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right - r.left, 30);
  POINT p{r.left, r.top};
  ScreenToClient(dialog, &p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  SetWindowPos(c, nullptr, 10, 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(c, &r);
  EXPECT_EQ(r.top, 85);
  EXPECT_EQ(r.bottom - r.top, 40);
  SetWindowPos(c, nullptr, 0, 0, 50, 45, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.right - r.left, 50);
  // The work area decides what SM_CXFULLSCREEN and SM_CYFULLSCREEN report. The test sets it back
  // to 1920 by 1040 at the end, which later tests then see.
  VexaWin_SetWorkArea(1280, 700);
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 700);
  VexaWin_SetWorkArea(1920, 1040);
}

// Hooks run newest first for every message taken from the queue; each passes
// on with CallNextHookEx, and one may turn the message into WM_NULL.
std::vector<std::string>* gHookLog = nullptr;
// Overwritten on every call to HookB, so it holds the Shift state read during the most recent hook
// call.
SHORT gShiftDuringHook = 0;
// Records each message and whether the caller peeked at it or removed it, then passes it down the
// chain.
LRESULT HookA(int code, WPARAM wParam, LPARAM lParam) {
  auto* m = reinterpret_cast<MSG*>(lParam);
  gHookLog->push_back("A " + std::to_string(m->message) + (wParam == PM_REMOVE ? " removed" : " peeked"));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
// Records the message and samples the Shift state. A Tab key-down is rewritten to WM_NULL with
// wParam 0 before being passed on, so hooks further down, and the caller, see only the null
// message.
LRESULT HookB(int code, WPARAM wParam, LPARAM lParam) {
  auto* m = reinterpret_cast<MSG*>(lParam);
  gHookLog->push_back("B " + std::to_string(m->message));
  gShiftDuringHook = GetKeyState(VK_SHIFT);
  if (m->message == WM_KEYDOWN && m->wParam == VK_TAB) {
    m->message = WM_NULL;
    m->wParam = 0;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(WindowTest, HooksChainNewestFirstAndMayNullAMessage) {
  std::vector<std::string> hookLog;
  gHookLog = &hookLog;
  HHOOK a = SetWindowsHookExW(WH_GETMESSAGE, HookA, nullptr, GetCurrentThreadId());
  // b is installed after a and so runs first. One hook is installed for the current thread and the
  // other with thread id 0, and both count toward the total of 2.
  HHOOK b = SetWindowsHookExW(WH_GETMESSAGE, HookB, nullptr, 0);
  EXPECT_EQ(VexaWin_HookCount(), 2);
  PostMessageW(dialog, WM_KEYDOWN, VK_SHIFT, 0);
  PostMessageW(dialog, WM_KEYDOWN, VK_TAB, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  // Checked before the Tab is taken, so this is the value read while the Shift key-down was being
  // removed. The key state already counts the message being taken.
  EXPECT_NE(gShiftDuringHook & 0x8000, 0);  // the key state of the message being taken
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_NULL);
  const std::string down = std::to_string(WM_KEYDOWN);
  // Trace: the PM_NOREMOVE peek logs "B" then "A … peeked". Removing the Shift logs "B" then "A …
  // removed". Removing the Tab logs "B", then "A 0 removed", because B has already nulled it.
  EXPECT_EQ(hookLog, (std::vector<std::string>{"B " + down, "A " + down + " peeked", "B " + down,
                                               "A " + down + " removed", "B " + down, "A 0 removed"}));
  EXPECT_TRUE(UnhookWindowsHookEx(b));
  // Unhooking the same handle a second time fails.
  EXPECT_FALSE(UnhookWindowsHookEx(b));
  EXPECT_TRUE(UnhookWindowsHookEx(a));
  EXPECT_EQ(VexaWin_HookCount(), 0);
  // The posted Shift key-down left Shift down, so it is released here to keep later tests
  // unaffected.
  VexaWin_SetKeyDown(VK_SHIFT, FALSE);
  gHookLog = nullptr;
}

TEST_F(WindowTest, GetMessageAsksForInputAndGivesUpWhenNoneComes) {
  int asked = 0;
  // The provider is asked whenever GetMessageW finds the queue empty. Call 1 posts WM_USER + 7 and
  // reports input. Call 2 reports input but posts nothing, which gives a WM_NULL. Call 3 returns
  // false, since 3 is not below 3, which makes GetMessageW return -1 with ERROR_NO_INPUT.
  VexaWin_SetInputProvider([&] {
    ++asked;
    if (asked == 1) PostMessageW(dialog, WM_USER + 7, 0, 0);
    return asked < 3;
  });
  MSG m{};
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_USER + 7);
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), TRUE);  // input came but no message: a null message
  EXPECT_EQ(m.message, WM_NULL);
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_NO_INPUT);
  // The lambda captures asked by reference, so it must be removed before the test returns.
  VexaWin_SetInputProvider(nullptr);
}

// Tab order skips the hidden edit, the disabled edit and the static control, which has no
// WS_TABSTOP. So Tab from e1 lands on OK. Only the edits send focus notes, which is why moves
// between buttons log nothing. Enter outside a push button clicks IDOK (id 1), and Esc clicks
// IDCANCEL (id 2) even though no control has that id.
TEST_F(WindowTest, DialogKeysMoveFocusAndPressButtons) {
  HWND e1 = Control(WC_EDITW, 1001, WS_TABSTOP, u"abc");
  HWND hidden = Control(WC_EDITW, 1002, WS_TABSTOP);
  ShowWindow(hidden, SW_HIDE);
  HWND disabled = Control(WC_EDITW, 1003, WS_TABSTOP | WS_DISABLED);
  Control(WC_STATICW, 1004, SS_LEFT);
  HWND ok = Control(WC_BUTTONW, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK");
  HWND other = Control(WC_BUTTONW, 1005, BS_PUSHBUTTON | WS_TABSTOP, u"other");
  (void)disabled;
  struct Case {
    HWND from;
    int key;
    bool shift;
    HWND focusAfter;
    std::vector<std::string> notes;
  } cases[] = {
      {e1, VK_TAB, false, ok, {"1001 killfocus"}},
      {ok, VK_TAB, false, other, {}},
      {other, VK_TAB, false, e1, {"1001 setfocus"}},       // wraps round
      {e1, VK_TAB, true, other, {"1001 killfocus"}},       // Shift+Tab wraps back
      {e1, VK_RETURN, false, e1, {"1 clicked"}},           // the default button
      {other, VK_RETURN, false, other, {"1005 clicked"}},  // a focused push button
      {e1, VK_ESCAPE, false, e1, {"2 clicked"}},
  };
  for (const Case& c : cases) {
    // Discarding the notes that SetFocus itself causes leaves only the key's own effect to
    // compare.
    SetFocus(c.from);
    Take();
    VexaWin_PostKey(c.key, c.shift, FALSE);
    Pump();
    EXPECT_EQ(GetFocus(), c.focusAfter) << "key " << c.key;
    EXPECT_EQ(Take(), c.notes) << "key " << c.key;
  }
  // Tabbing into an edit selects its text.
  SetFocus(other);
  // Tab from the last button wraps to e1. The initial 9s below show that EM_GETSEL wrote both
  // values: 0 to 3 covers all of "abc".
  VexaWin_PostKey(VK_TAB, FALSE, FALSE);
  Pump();
  DWORD s = 9, e = 9;
  SendMessageW(e1, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  EXPECT_EQ(s, 0u);
  EXPECT_EQ(e, 3u);
}

// Without ES_WANTRETURN, Enter goes to the dialog and the text stays empty. Ctrl+Enter, the third
// argument of VexaWin_PostKey, still reaches the edit and inserts CR LF. With ES_WANTRETURN the
// edit takes Enter itself, logging only EN_CHANGE and no click of OK.
TEST_F(WindowTest, EnterReachesAMultiLineEditOnlyWhenItWantsIt) {
  HWND plain = Control(WC_EDITW, 1, WS_TABSTOP | ES_MULTILINE);
  HWND wants = Control(WC_EDITW, 2, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN);
  Control(WC_BUTTONW, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK");
  SetFocus(plain);
  VexaWin_PostKey(VK_RETURN, FALSE, FALSE);
  Pump();
  EXPECT_EQ(Text(plain), u"");
  VexaWin_PostKey(VK_RETURN, FALSE, TRUE);  // Ctrl+Enter breaks the line
  Pump();
  EXPECT_EQ(Text(plain), u"\r\n");
  SetFocus(wants);
  Take();
  VexaWin_PostKey(VK_RETURN, FALSE, FALSE);
  Pump();
  EXPECT_EQ(Text(wants), u"\r\n");
  EXPECT_EQ(Take(), (std::vector<std::string>{"2 change"}));
}

// WS_GROUP on r1 starts the group and WS_GROUP on next starts another, so the group is r1 to r3.
// Down moves both the focus and the check to r3 and clicks it. Down again wraps to r1. Shift+Tab
// from next enters the group at its checked button, which is then r1, and logs no click.
TEST_F(WindowTest, RadioGroupsFollowTheArrowsAndTheirChecks) {
  HWND r1 = Control(WC_BUTTONW, 11, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, u"a");
  HWND r2 = Control(WC_BUTTONW, 12, BS_AUTORADIOBUTTON, u"b");
  HWND r3 = Control(WC_BUTTONW, 13, BS_AUTORADIOBUTTON, u"c");
  HWND next = Control(WC_BUTTONW, 14, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, u"d");
  std::string why;
  ASSERT_TRUE(VexaWin_UserClick(r2, &why));
  EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
  VexaWin_PostKey(VK_DOWN, FALSE, FALSE);
  Pump();
  EXPECT_EQ(GetFocus(), r3);
  EXPECT_EQ(SendMessageW(r3, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(next, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // another group
  VexaWin_PostKey(VK_DOWN, FALSE, FALSE);
  Pump();
  EXPECT_EQ(GetFocus(), r1);  // wraps inside the group
  SetFocus(next);
  VexaWin_PostKey(VK_TAB, TRUE, FALSE);
  Pump();
  EXPECT_EQ(GetFocus(), r1);  // Tab lands on the group's checked button
  EXPECT_EQ(Take(), (std::vector<std::string>{"12 clicked", "13 clicked", "11 clicked"}));
}

// Every case first sets the caret to 6, which the -1 case relies on. {2,4} replaces "CD", and the
// caret lands at 2 + 7 = 9. {0,-1} selects everything. {6,2} is taken as 2 to 6, giving "AB-" with
// the caret at 3. Start -1 drops the selection and inserts at the caret, 6, leaving the caret at
// 7. TRUE makes each replacement undoable.
TEST_F(WindowTest, EditSelectionReplacementAndUndo) {
  HWND e = Control(WC_EDITW, 7, WS_TABSTOP, u"ABCDEF");
  Take();
  SetWindowTextW(e, u"ABCDEF");
  EXPECT_EQ(Take(), (std::vector<std::string>{"7 change"}));  // a program's text change counts too
  struct Case {
    int start, end;
    const char16_t* insert;
    const char16_t* result;
    DWORD caret;
  } cases[] = {
      {2, 4, u"<FNC 1>", u"AB<FNC 1>EF", 9}, {0, -1, u"x", u"x", 1}, {6, 2, u"-", u"AB-", 3},  // reversed, past the end
      {-1, 0, u"?", u"ABCDEF?", 6 + 1},                                                      // no selection: at the caret
  };
  for (const Case& c : cases) {
    SetWindowTextW(e, u"ABCDEF");
    SendMessageW(e, EM_SETSEL, 6, 6);
    SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(static_cast<intptr_t>(c.start)), c.end);
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.insert));
    EXPECT_EQ(Text(e), c.result);
    DWORD s = 0, end = 0;
    SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(s, c.caret);
    EXPECT_EQ(end, c.caret);
    EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
    SendMessageW(e, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(e), u"ABCDEF");
  }
}

TEST_F(WindowTest, ComboBoxesSortSearchAndSelect) {
  // CBS_SORT orders without regard to case, so "arial" sorts first.
  HWND sorted = Control(WC_COMBOBOXW, 20, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP);
  for (const char16_t* s : {u"Osaka", u"Helvetica", u"OCRB", u"arial"})
    SendMessageW(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  std::vector<std::u16string> items;
  for (int i = 0; i < 4; ++i) {
    char16_t b[32];
    SendMessageW(sorted, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(b));
    items.push_back(b);
  }
  EXPECT_EQ(items, (std::vector<std::u16string>{u"arial", u"Helvetica", u"OCRB", u"Osaka"}));
  struct Case {
    int start;
    const char16_t* prefix;
    LRESULT found;
  } cases[] = {{-1, u"o", 2}, {2, u"O", 3}, {3, u"o", 2}, {-1, u"ARIAL", 0}, {-1, u"Times", CB_ERR}};
  for (const Case& c : cases) {
    SendMessageW(sorted, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageW(sorted, CB_SELECTSTRING, static_cast<WPARAM>(static_cast<intptr_t>(c.start)),
                           reinterpret_cast<LPARAM>(c.prefix)),
              c.found);
    EXPECT_EQ(SendMessageW(sorted, CB_GETCURSEL, 0, 0), c.found == CB_ERR ? 1 : c.found);
  }
  SendMessageW(sorted, CB_SETCURSEL, 2, 0);
  EXPECT_EQ(Text(sorted), u"OCRB");  // a drop-down list shows its selection
  // Deleting item 0 moves OCRB from index 2 to 1, and the selection follows it.
  SendMessageW(sorted, CB_DELETESTRING, 0, 0);
  EXPECT_EQ(SendMessageW(sorted, CB_GETCURSEL, 0, 0), 1);  // still OCRB
  Take();
  // -1 clears the selection and returns CB_ERR.
  EXPECT_EQ(SendMessageW(sorted, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
  EXPECT_TRUE(Take().empty());  // no notification for a program's choice
}

// Passing true to VexaWin_UserChoose adds a double-click notification, as the log shows. Choosing
// in the second list takes the focus from the first, hence its "30 5". A single-selection list
// answers LB_GETSELCOUNT with LB_ERR. Holding Ctrl adds item 3 to the selection instead of
// replacing item 1.
TEST_F(WindowTest, ListBoxesKeepSingleAndExtendedSelections) {
  HWND single = Control(WC_LISTBOXW, 30, LBS_NOTIFY | WS_TABSTOP);
  HWND multi = Control(WC_LISTBOXW, 31, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_TABSTOP);
  for (HWND l : {single, multi})
    for (const char16_t* s : {u"a", u"b", u"c", u"d"}) SendMessageW(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  std::string why;
  ASSERT_TRUE(VexaWin_UserChoose(single, 2, true, &why));
  EXPECT_EQ(SendMessageW(single, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
  ASSERT_TRUE(VexaWin_UserChoose(multi, 1, false, &why));
  VexaWin_SetKeyDown(VK_CONTROL, TRUE);
  ASSERT_TRUE(VexaWin_UserChoose(multi, 3, false, &why));
  VexaWin_SetKeyDown(VK_CONTROL, FALSE);
  int selected[4] = {};
  ASSERT_EQ(SendMessageW(multi, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(selected)), 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 3);
  SendMessageW(multi, LB_DELETESTRING, 3, 0);  // deleting from the end keeps the others
  EXPECT_EQ(SendMessageW(multi, LB_GETSELCOUNT, 0, 0), 1);
  // focus (4), selection (1), double click (2), focus lost (5)
  EXPECT_EQ(Take(), (std::vector<std::string>{"30 4", "30 1", "30 2", "30 5", "31 4", "31 1", "31 1"}));
}

// A click notifies plus or minus the accelerator step, signed toward the maximum for up. The first
// case keeps the control's default range, 100 to 0, where the maximum lies below the minimum, so
// up gives -1. UDACCEL {0, step} sets the increment, so the last case gives 5.
TEST_F(WindowTest, SpinClicksNotifyTheDeltaTowardsTheMaximum) {
  HWND spin = Control(UPDOWN_CLASSW, 40, 0);
  std::string why;
  struct Case {
    int min, max;
    bool up;
    UINT step;
    const char* note;
  } cases[] = {
      {100, 0, true, 1, "notify 40 delta -1"},  // the control's own reversed default
      {INT32_MIN, INT32_MAX, true, 1, "notify 40 delta 1"},
      {INT32_MIN, INT32_MAX, false, 1, "notify 40 delta -1"},
      {0, 50, true, 5, "notify 40 delta 5"},
  };
  for (const Case& c : cases) {
    if (c.min != 100) SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(static_cast<intptr_t>(c.min)), c.max);
    UDACCEL a{0, c.step};
    SendMessageW(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&a));
    ASSERT_TRUE(VexaWin_UserSpin(spin, c.up, &why));
    EXPECT_EQ(Take(), std::vector<std::string>{c.note});
  }
}

// Each refused action gives its reason in why and sends nothing, as the empty log at the end
// shows. Disabling the top-level dialog blocks its children even though each child stays enabled
// itself. VexaWin_UserCanReach reports that same block.
TEST_F(WindowTest, UserActionsNeedAVisibleEnabledControl) {
  HWND b = Control(WC_BUTTONW, 50, BS_PUSHBUTTON | WS_TABSTOP, u"b");
  HWND readOnly = Control(WC_EDITW, 51, ES_READONLY | WS_TABSTOP);
  std::string why;
  EnableWindow(b, FALSE);
  EXPECT_FALSE(VexaWin_UserClick(b, &why));
  EXPECT_EQ(why, "the control is disabled");
  EnableWindow(b, TRUE);
  // An owner while its modal dialog runs: nothing inside takes input.
  EnableWindow(dialog, FALSE);
  EXPECT_FALSE(VexaWin_UserClick(b, &why));
  EXPECT_EQ(why, "the control's top-level window is disabled");
  EXPECT_FALSE(VexaWin_UserCanReach(b, &why));
  EnableWindow(dialog, TRUE);
  EXPECT_TRUE(VexaWin_UserCanReach(b, &why));
  ShowWindow(b, SW_HIDE);
  EXPECT_FALSE(VexaWin_UserClick(b, &why));
  EXPECT_EQ(why, "the control is hidden");
  EXPECT_FALSE(VexaWin_UserType(readOnly, u"x", nullptr, &why));
  EXPECT_EQ(why, "the edit is read-only");
  EXPECT_TRUE(Take().empty());
}

}  // namespace
