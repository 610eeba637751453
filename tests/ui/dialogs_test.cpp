// The dialog framework: templates in the resource-script format, dialogs made
// from them (modeless and modal), message maps, data exchange, strings and arrays.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/Dialogs.h"
#include "vexawin_control.h"

namespace {

// Template 9100 is a child dialog used by the modeless test and 9101 a captioned popup with OK and
// Cancel used by the modal ones. Registration must accept the #define and both comment styles,
// since the environment below asserts that it succeeds.
const char kTestTemplates[] = R"(
#pragma code_page(65001)
#define IDC_NAME 1001

// A panel-like child dialog.
9100 DIALOGEX 0, 0, 160, 100
STYLE DS_SETFONT | WS_CHILD | WS_VISIBLE
FONT 9, "Meiryo UI", 400, 0, 0x80
BEGIN
    LTEXT           "名前:",IDC_STATIC,4,4,40,8
    EDITTEXT        IDC_NAME,48,4,60,12,ES_AUTOHSCROLL
    CONTROL         "",1002,"msctls_updown32",UDS_ARROWKEYS,108,4,10,12
    COMBOBOX        1003,4,20,80,60,CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    AUTOCHECKBOX    "ライブ",1004,4,36,40,10
    PUSHBUTTON      "作成",1005,100,36,40,14,NOT WS_TABSTOP
    LISTBOX         1006,4,52,80,40,LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
    ICON            111,1007,100,60,9,8,SS_NOTIFY
END

/* A modal one. */
9101 DIALOGEX 0, 0, 120, 60
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "確認"
FONT 9, "Meiryo UI"
BEGIN
    EDITTEXT        1010,8,8,100,12
    DEFPUSHBUTTON   "OK",IDOK,8,40,50,14
    PUSHBUTTON      "キャンセル",IDCANCEL,62,40,50,14
END
)";

// Registers this file's templates once for the whole test program before any test runs; a parse
// error fails setup with the parser's message.
class TemplatesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterDialogTemplates(kTestTemplates, &error)) << error;
  }
};
// Calling AddGlobalTestEnvironment during static initialisation is what runs the registration;
// gtest takes ownership of the environment.
const auto* const gTemplates = ::testing::AddGlobalTestEnvironment(new TemplatesEnvironment);

// Each control statement brings default styles that the script's flags add to or, with NOT,
// remove: EDITTEXT gives ES_LEFT, WS_BORDER and WS_TABSTOP besides the listed ES_AUTOHSCROLL, and
// PUSHBUTTON 1005 loses WS_TABSTOP. The LTEXT keeps its text and the ICON keeps its resource
// number in iconId.
TEST(DialogTemplates, StatementsTakeTheirDefaultStylesAndTheScriptsChanges) {
  const DialogTemplate* t = FindDialogTemplate(9100);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->fontName, u"Meiryo UI");
  EXPECT_EQ(t->fontSize, 9);
  ASSERT_EQ(t->items.size(), 8u);
  struct Expect {
    int id;
    const char16_t* cls;
    DWORD style;
  } expected[] = {
      {IDC_STATIC, WC_STATICW, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP},
      {1001, WC_EDITW, WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
      {1002, UPDOWN_CLASSW, WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS},
      {1003, WC_COMBOBOXW, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {1004, WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP},
      {1005, WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
      {1006, WC_LISTBOXW, WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
      {1007, WC_STATICW, WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY},
  };
  // Items must come in script order, since they are compared index by index with expected.
  for (size_t i = 0; i < t->items.size(); ++i) {
    EXPECT_EQ(t->items[i].id, expected[i].id) << i;
    EXPECT_EQ(t->items[i].className, expected[i].cls) << i;
    EXPECT_EQ(t->items[i].style, expected[i].style) << i;
  }
  EXPECT_EQ(t->items[0].text, u"名前:");
  EXPECT_EQ(t->items[7].iconId, 111);
  EXPECT_EQ(FindDialogTemplate(9101)->caption, u"確認");
}

TEST(DialogTemplates, FaultsNameTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"1 DIALOGEX 0,0,10,10\nSTYLE WS_CHILD | WS_NOSUCH\nBEGIN\nEND\n", "line 2: unknown style WS_NOSUCH"},
      {"1 DIALOGEX 0,0,10,10\nBEGIN\n  SLIDER 1,0,0,1,1\nEND\n", "line 3: unknown control statement SLIDER"},
      {"1 DIALOGEX 0,0,10,10\nBEGIN\n  LTEXT \"a\",1,0,0,1,1\n", "line 4: the dialog has no END"},
      {"1 DIALOGEX 0,0,10,10\nBEGIN\n  LTEXT \"\xFF\",1,0,0,1,1\nEND\n", "line 3: the text is not valid UTF-8"},
      {"1 DIALOGEX 0,0,10,10\nBEGIN\n  LTEXT \"open,1,0,0,1,1\nEND\n", "line 3: a string runs past the end of its line"},
      {"1 MENU\nBEGIN\nEND\n", "line 1: expected DIALOGEX"},
  };
  for (const Case& c : cases) {
    std::vector<DialogTemplate> out;
    std::string error;
    EXPECT_FALSE(ParseDialogTemplates(c.script, &out, &error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

// Template 125 is not in this file's script; the test needs the plugin's template folder to be
// known and to supply it, with these item IDs in this order.
TEST(DialogTemplates, ThePluginFolderHoldsTheAboutBox) {
  ASSERT_FALSE(DialogTemplateFolder().empty());
  const DialogTemplate* about = FindDialogTemplate(125);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->caption, u"このプラグインについて...");
  EXPECT_EQ(about->fontName, u"Meiryo UI");
  std::vector<int> ids;
  for (const auto& item : about->items) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<int>{1115, 1116, 1121, 1122, IDOK}));
}

// X is scaled by 7/4 and Y by 15/8, rounding halves away from zero: 4 units give 7 and 7.5,
// rounded to 8; -4 gives -7 and -8; 160 gives 280 and 300.
TEST(DialogTemplates, DialogUnitsBecomePixelsByFixedBaseUnits) {
  const int cases[][3] = {{0, 0, 0}, {4, 7, 8}, {160, 280, 300}, {1, 2, 2}, {-4, -7, -8}};
  for (const auto& c : cases) {
    EXPECT_EQ(DialogUnitsToPixelsX(c[0]), c[1]);
    EXPECT_EQ(DialogUnitsToPixelsY(c[0]), c[2]);
  }
}

// A dialog that writes down what reaches its handlers.
class RecordingDialog : public CDialogEx {
 public:
  // Every handler appends one line to events, so a test can compare the exact order of
  // notifications; onCreate, when set, runs inside the create button's handler.
  explicit RecordingDialog(UINT id, CWnd* parent = nullptr) : CDialogEx(id, parent) {}
  std::vector<std::string> events;
  CEdit name;
  CSpinButtonCtrl spin;
  CComboBox combo;
  CButton live;
  std::function<void()> onCreate;

  // The base call runs first; the recorded line shows whether the name edit already has a window
  // at that point, and TRUE is returned.
  BOOL OnInitDialog() override {
    CDialogEx::OnInitDialog();
    events.push_back(std::string("init ") + (name.m_hWnd ? "bound" : "unbound"));
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1001, name);
    DDX_Control(dx, 1002, spin);
    DDX_Control(dx, 1003, combo);
    DDX_Control(dx, 1004, live);
  }
  void OnKillFocusName() { events.push_back("killfocus name"); }
  void OnChangeName() { events.push_back("change name"); }
  void OnClickedCreate() {
    events.push_back("clicked create");
    if (onCreate) onCreate();
  }
  void OnClickedLive() { events.push_back(std::string("live ") + (live.GetCheck() ? "on" : "off")); }
  void OnSelChangeCombo() { events.push_back("selchange " + std::to_string(combo.GetCurSel())); }
  // The spin notification carries an NMUPDOWN; its iDelta is recorded and 0 goes back in result.
  void OnDeltaPosSpin(NMHDR* nm, LRESULT* result) {
    events.push_back("delta " + std::to_string(reinterpret_cast<NMUPDOWN*>(nm)->iDelta));
    *result = 0;
  }
  void OnClickedIcon() { events.push_back("icon"); }
  // OK and Cancel record their line, then leave ending the dialog to the base class.
  void OnOK() override { events.push_back("ok"); CDialogEx::OnOK(); }
  void OnCancel() override { events.push_back("cancel"); CDialogEx::OnCancel(); }

  // Entries are keyed by control ID; the icon uses a plain Command entry with STN_CLICKED, which a
  // static sends only with SS_NOTIFY, as the template sets.
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialogEx::GetMessageMap(),
                                {
                                    On::KillFocus(1001, &RecordingDialog::OnKillFocusName),
                                    On::Change(1001, &RecordingDialog::OnChangeName),
                                    On::Clicked(1005, &RecordingDialog::OnClickedCreate),
                                    On::Clicked(1004, &RecordingDialog::OnClickedLive),
                                    On::SelChange(1003, &RecordingDialog::OnSelChangeCombo),
                                    On::DeltaPos(1002, &RecordingDialog::OnDeltaPosSpin),
                                    On::Command(STN_CLICKED, 1007, &RecordingDialog::OnClickedIcon),
                                });
    return &map;
  }
};

// Each test gets a visible top-level owner window; TearDown destroys it, removes the input
// provider and clears queued input so nothing leaks into the next test.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 200, 100, 600, 400, nullptr, nullptr,
                            nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner);
    VexaWin_SetInputProvider(nullptr);
    VexaWin_ClearQueue();
  }
  // Plays the actions one at a time as a modal dialog asks for input.
  void Queue(std::vector<std::function<void()>> list) {
    actions.assign(list.begin(), list.end());
    // Called whenever a modal loop needs input: it runs one queued step and returns true, or
    // returns false once the queue is empty, which makes DoModal return -1, as a later test
    // checks.
    VexaWin_SetInputProvider([this] {
      if (actions.empty()) return false;
      auto next = actions.front();
      actions.pop_front();
      next();
      return true;
    });
  }
  HWND owner = nullptr;
  std::deque<std::function<void()>> actions;
};

// Create runs OnInitDialog before returning, and sizes follow the dialog-unit conversion: 160 by
// 100 units are 280 by 188 pixels, and the name edit at (48, 4) lands at (84, 8) in client
// coordinates.
TEST_F(DialogTest, AModelessDialogIsBuiltFromItsTemplateAndRoutesNotifications) {
  RecordingDialog dialog(9100);
  ASSERT_TRUE(dialog.Create(9100, CWnd::FromHandle(owner)));
  EXPECT_EQ(dialog.events, std::vector<std::string>{"init bound"});
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_EQ(GetParent(dialog.m_hWnd), owner);
  EXPECT_EQ(GetFocus(), nullptr);  // a panel dialog leaves the focus where it is
  RECT r{};
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 280);
  EXPECT_EQ(r.bottom - r.top, 188);  // 100 units: 187.5 rounded
  dialog.name.GetWindowRect(&r);
  dialog.ScreenToClient(&r);
  EXPECT_EQ(r.left, 84);
  EXPECT_EQ(r.top, 8);
  dialog.combo.GetWindowRect(&r);
  // A drop-down list combo's window is its closed height, not the 60 units in the template.
  EXPECT_EQ(r.bottom - r.top, DialogUnitsToPixelsY(kComboClosedHeight));
  int icon = 0;
  const auto iconHandle = reinterpret_cast<HANDLE>(SendMessageW(GetDlgItem(dialog.m_hWnd, 1007), STM_GETICON, 0, 0));
  EXPECT_TRUE(VexaWin_IconInfo(iconHandle, &icon, nullptr, nullptr));
  EXPECT_EQ(icon, 111);

  dialog.combo.AddString(u"mm");
  dialog.combo.AddString(u"pt");
  dialog.spin.SetRange32(INT32_MIN, INT32_MAX);
  std::string why;
  // Typing yields a change and then a kill focus for the name; each later action adds one line, in
  // the order the actions run.
  ASSERT_TRUE(VexaWin_UserType(dialog.name.m_hWnd, u"12", owner, &why));
  ASSERT_TRUE(VexaWin_UserClick(dialog.live.m_hWnd, &why));
  ASSERT_TRUE(VexaWin_UserChoose(dialog.combo.m_hWnd, 1, false, &why));
  ASSERT_TRUE(VexaWin_UserSpin(dialog.spin.m_hWnd, true, &why));
  ASSERT_TRUE(VexaWin_UserClick(GetDlgItem(dialog.m_hWnd, 1005), &why));
  ASSERT_TRUE(VexaWin_UserClick(GetDlgItem(dialog.m_hWnd, 1007), &why));
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"init bound", "change name", "killfocus name", "live on",
                                                     "selchange 1", "delta 1", "clicked create", "icon"}));
  // Destroying the dialog leaves both its own and its bound controls' m_hWnd null.
  dialog.DestroyWindow();
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.name.m_hWnd, nullptr);
}

// The first queued step records that the owner is disabled while the dialog runs; afterwards the
// owner must be enabled again, the focus back on before, and the window gone. Two tabs from the
// edit land on Cancel, and Enter then presses the focused button, not the default, giving
// IDCANCEL.
TEST_F(DialogTest, AModalDialogRunsItsOwnKeysAndGivesTheFocusBack) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    INT_PTR result;
    const char* last;
  } cases[] = {
      {"enter presses the default button", {VK_RETURN}, IDOK, "ok"},
      {"escape cancels", {VK_ESCAPE}, IDCANCEL, "cancel"},
      {"tab moves to the buttons first", {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL, "cancel"},
  };
  // A focused child of owner marks where the focus was before each dialog, so DoModal has a place
  // to restore it to.
  HWND before = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, owner, nullptr,
                                nullptr, nullptr);
  for (const Case& c : cases) {
    SetFocus(before);
    RecordingDialog dialog(9101, CWnd::FromHandle(owner));
    bool ownerDisabled = false;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { ownerDisabled = !IsWindowEnabled(owner); });
    // Each key is its own step, so it is posted only when the modal loop asks for input again.
    for (int key : c.keys) steps.push_back([key] { VexaWin_PostKey(key, FALSE, FALSE); });
    Queue(steps);
    EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
    EXPECT_EQ(dialog.events.back(), c.last) << c.name;
    EXPECT_TRUE(ownerDisabled) << c.name;
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
    EXPECT_EQ(GetFocus(), before) << c.name;
    EXPECT_EQ(dialog.m_hWnd, nullptr) << c.name;
  }
}

// With nothing queued the first input request fails: DoModal returns -1 and leaves no window; an
// ID with no registered template also gives -1.
TEST_F(DialogTest, AModalDialogWithoutInputEndsWithMinusOne) {
  RecordingDialog dialog(9101);
  Queue({});
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  RecordingDialog missing(424242);
  EXPECT_EQ(missing.DoModal(), -1);
}

// A handler's exception is caught by the framework and noted in its debug log; the click still
// reports success and the dialog keeps its window.
TEST_F(DialogTest, AnErrorInAHandlerStaysInsideTheFramework) {
  RecordingDialog dialog(9100);
  ASSERT_TRUE(dialog.Create(9100, CWnd::FromHandle(owner)));
  dialog.onCreate = [] { throw std::runtime_error("handler fault"); };
  VexaWin_ClearDebugLog();
  std::string why;
  EXPECT_TRUE(VexaWin_UserClick(GetDlgItem(dialog.m_hWnd, 1005), &why));
  EXPECT_NE(VexaWin_DebugLog().find("a message handler ended with an exception"), std::string::npos);
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
}

// A program's static that outlives the framework's own and destroys its
// windows at exit (a module shut down by a static holder): the framework
// still knows them then. The child process starts afresh, so the holder is
// made before the framework's first use.
TEST(DialogLifetime, AWindowDestroyedAtExitAfterTheFrameworksStaticsIsStillKnown) {
  // The threadsafe style runs the statement in a freshly started child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct Holder {
          // Made before the framework's first use in the child, this static is destroyed after the
          // framework's statics, and its destructor still destroys windows then.
          CWnd windows[32];
          ~Holder() {
            // What the program frees and allocates on its way out reuses
            // freed memory first.
            std::vector<std::vector<char>> churn;
            // These 256 blocks of 48 bytes are allocated and kept until the destructor ends,
            // before any window is destroyed.
            for (int k = 0; k < 256; ++k) churn.emplace_back(48, '\xA5');
            for (CWnd& w : windows) w.DestroyWindow();
          }
        };
        static Holder holder;
        for (CWnd& w : holder.windows) {
          HWND h = CreateWindowExW(0, u"Static", u"held", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
          // Each CWnd must take over its window and be the object FromHandlePermanent returns for
          // that handle; exit code 2 marks either failure, 0 success.
          if (!w.SubclassWindow(h) || CWnd::FromHandlePermanent(h) != &w) std::exit(2);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// CDragListBox's run-time class chain reaches CListBox and CWnd but not CEdit, and its name is the
// bare class name.
TEST(DialogClasses, RunTimeClassesKnowTheirBases) {
  CDragListBox list;
  EXPECT_TRUE(list.IsKindOf(CListBox::Class()));
  EXPECT_TRUE(list.IsKindOf(CWnd::Class()));
  EXPECT_FALSE(list.IsKindOf(CEdit::Class()));
  EXPECT_STREQ(list.GetRuntimeClass()->name, "CDragListBox");
}

// The text is nine UTF-16 units, five katakana and four letters; Left past the end gives the whole
// string, and GetAt past the end gives 0 instead of failing.
TEST(DialogStrings, CStringAndCArrayStayInsideTheirBounds) {
  CString s(u"バーコードVEXA");
  EXPECT_EQ(s.GetLength(), 9);
  EXPECT_EQ(s.Mid(5), CString(u"VEXA"));
  EXPECT_EQ(s.Left(20), s);
  EXPECT_EQ(s.GetAt(99), 0);
  EXPECT_EQ(s.Find(u"VE"), 5);
  // ReleaseBuffer with no length recounts up to the first zero, so the zero written at index 2
  // cuts the string to its first two characters.
  WCHAR* buffer = s.GetBuffer(20);
  buffer[2] = 0;
  s.ReleaseBuffer();
  EXPECT_EQ(s, CString(u"バー"));
  CArray<CString> a;
  a.Add(u"a");
  a.InsertAt(0, u"b");
  EXPECT_EQ(a[0], CString(u"b"));
  // After InsertAt the array holds two items, so index 2 is past the end and throws, as does a
  // negative index.
  EXPECT_THROW(a.GetAt(2), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(-1), std::out_of_range);
}

}  // namespace
