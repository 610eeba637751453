// The dialog control helpers: UTF-8 in and out of controls, the host's number
// texts and unit-aware entry, spin buttons, fonts, tokens, control moves and
// the drag list's (from, to) message.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "UiFixture.h"
#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "vexawin_control.h"

namespace {
using vexatest::ModuleHost;

// Built from the popup test template; each of its five controls is bound to the matching member by
// DoDataExchange, and every drop message the drag list sends appends its (from, to) pair to drops,
// so a test can compare exactly what the dialog received.
class HelperDialog : public CDialogEx {
 public:
  HelperDialog() : CDialogEx(uitest::kTestPopupTemplate) {}
  CEdit edit;
  CSpinButtonCtrl spin;
  CComboBox fonts;
  CQLTDragListBox list;
  CStatic label;
  std::vector<std::pair<int32_t, int32_t>> drops;

  // Each ID here has to be the one the popup template gives the matching control, 2001 to 2005 in
  // template order.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 2001, edit);
    DDX_Control(dx, 2002, spin);
    DDX_Control(dx, 2003, fonts);
    DDX_Control(dx, 2004, list);
    DDX_Control(dx, 2005, label);
  }
  // lParam points to a DragListDrop; only its two index fields are copied out, so nothing keeps
  // the pointer after the handler returns, and 0 is returned.
  LRESULT OnListItemDropped(WPARAM, LPARAM lParam) {
    const auto* pair = reinterpret_cast<const DragListDrop*>(lParam);
    drops.emplace_back(pair->fromIndex, pair->toIndex);
    return 0;
  }
  // A function-local static built on the first call and shared by every HelperDialog; it names
  // CDialogEx's map as its base and adds only the drop message.
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialogEx::GetMessageMap(),
                                {On::Message(kDragListDropMessage, &HelperDialog::OnListItemDropped)});
    return &map;
  }
};

// Each test gets a freshly started host and a shown HelperDialog with no parent; the suite
// registers the test templates once, before any SetUp runs.
class DialogHelpersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::RegisterTestTemplates(); }
  void SetUp() override {
    h = std::make_unique<ModuleHost>();
    ASSERT_EQ(h->Play("start"), 0);
    dialog = std::make_unique<HelperDialog>();
    ASSERT_TRUE(dialog->Create(uitest::kTestPopupTemplate, nullptr));
    dialog->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The dialog is destroyed before the host quits, and Quit must then report nothing left over.
    dialog.reset();
    EXPECT_TRUE(h->Quit().empty());
  }
  // Reads a control's text back as UTF-16 so it can be compared with the u"" literals in the
  // cases.
  std::u16string Text(CWnd& w) {
    CString s;
    w.GetWindowText(s);
    return s.Str();
  }

  std::unique_ptr<ModuleHost> h;
  std::unique_ptr<HelperDialog> dialog;
};

// The capacity includes two trailing zero bytes, so at most capacity minus two bytes of text are
// written, and a character that would not fit whole is dropped. Trace: the five-character katakana
// text is five three-byte characters, 15 bytes; capacity 10 leaves 8 bytes, so two characters (6
// bytes) fit and a third would need 9. Capacity 16 leaves 14: four characters. The four-byte emoji
// fits capacity 6 but not 5.
TEST_F(DialogHelpersTest, TextComesOutAsWholeUtf8CharactersAndTwoZeroBytes) {
  struct Case {
    const char16_t* text;
    size_t capacity;
    const char* expected;
  } cases[] = {
      {u"バーコード", 10, "バー"},          // 15 bytes into 10: 6 bytes and two zeros
      {u"バーコード", 17, "バーコード"},    // exactly fits
      {u"バーコード", 16, "バーコー"},
      {u"abc", 4, "ab"},
      {u"\U0001F600a", 6, "\xF0\x9F\x98\x80"},  // a four-byte character just fits
      {u"\U0001F600a", 5, ""},
      {u"", 2, ""},
  };
  for (const Case& c : cases) {
    dialog->edit.SetWindowText(c.text);
    char out[32];
    // Filling with 0x7F first lets the check below catch any byte written at or past the capacity.
    std::memset(out, 0x7F, sizeof out);
    const size_t n = GetWindowTextUtf8(&dialog->edit, out, c.capacity);
    const size_t want = std::strlen(c.expected);
    EXPECT_EQ(n, want);
    EXPECT_EQ(std::string(out, n), c.expected);
    // Both zero bytes sit directly after the text, even when fewer than capacity minus two bytes
    // were used.
    EXPECT_EQ(out[n], 0);
    EXPECT_EQ(out[n + 1], 0);
    for (size_t i = c.capacity; i < sizeof out; ++i) ASSERT_EQ(out[i], 0x7F) << "written past the capacity";
  }
  // With a capacity of one only a single zero byte fits, and it is still written.
  char one[1] = {0x7F};
  GetWindowTextUtf8(&dialog->edit, one, 1);
  EXPECT_EQ(one[0], 0);
  // An unpaired high surrogate has no UTF-8 form, so the read throws ai::Error instead of
  // returning a shortened text.
  const char16_t lone[] = {u'a', 0xD800, 0};
  dialog->edit.SetWindowText(lone);
  char out[16];
  EXPECT_THROW(GetWindowTextUtf8(&dialog->edit, out, sizeof out), ai::Error);
}

// Invalid UTF-8 throws and leaves the previous text untouched; a null pointer clears the control.
TEST_F(DialogHelpersTest, TextGoesInAsUtf8) {
  SetWindowTextUtf8(&dialog->label, "組版VEXA4");
  EXPECT_EQ(Text(dialog->label), u"組版VEXA4");
  EXPECT_THROW(SetWindowTextUtf8(&dialog->label, "bad \xC3"), ai::Error);
  EXPECT_EQ(Text(dialog->label), u"組版VEXA4");
  SetWindowTextUtf8(&dialog->label, nullptr);
  EXPECT_EQ(Text(dialog->label), u"");
  SetWindowTextInt(-42, &dialog->label);
  EXPECT_EQ(Text(dialog->label), u"-42");
  // An 8-byte buffer yields 6 bytes of text, leaving two bytes after it, and the result is
  // zero-terminated.
  CString entry(u"Helvetica Bold");
  char name[8];
  EXPECT_EQ(CStringToUtf8(entry, name, sizeof name), 6u);
  EXPECT_STREQ(name, "Helvet");
}

// At most four decimals are shown, rounded, with trailing zeros dropped and a tiny negative shown
// as 0: 1.23456 becomes 1.2346, 0.50800001 becomes 0.508, -0.00004 becomes 0.
TEST_F(DialogHelpersTest, NumbersShowAsTheHostFormatsThem) {
  struct Case {
    double value;
    const char16_t* real;
  } cases[] = {{12.418, u"12.418"}, {0.50800001, u"0.508"}, {41.4, u"41.4"},   {10, u"10"},
               {-0.00004, u"0"},    {1.23456, u"1.2346"},  {-7.25, u"-7.25"}, {1e6, u"1000000"}};
  for (const Case& c : cases) {
    SetWindowTextReal(c.value, &dialog->edit);
    EXPECT_EQ(Text(dialog->edit), c.real) << c.value;
  }
  // The length in points is shown in whatever unit gVexaGlobals->rulerUnits selects, with no
  // suffix: 72 points show as 25.4 under ruler 5 and 2.54 under ruler 2, while ruler 6 leaves 12.5
  // unchanged.
  struct Length {
    int16_t ruler;
    double points;
    const char16_t* shown;
  } lengths[] = {{5, 72, u"25.4"}, {2, 72, u"2.54"}, {3, 72, u"72"}, {1, 36, u"0.5"}, {4, 18, u"1.5"},
                 {7, 72, u"101.6"}, {6, 12.5, u"12.5"}};
  for (const Length& l : lengths) {
    gVexaGlobals->rulerUnits = l.ruler;
    SetWindowTextLength(l.points, &dialog->edit);
    EXPECT_EQ(Text(dialog->edit), l.shown) << l.ruler;
  }
}

// The text is read in the ruler unit unless it carries its own unit, and the result in points is
// checked against the bounds 0 and 1000. On success the value is written in points and out
// receives a new host string with the normalised text. On failure kBadParameterErr comes back,
// value keeps 5.0 and out is set to null. Under ruler 5, "353" is about 1000.6 points and fails,
// while "352.7778" reads as 1000 points and passes.
TEST_F(DialogHelpersTest, MeasurementsAreReadInTheRulerUnitOrTheTypedOne) {
  struct Case {
    int16_t ruler;
    const char* typed;
    ResultCode result;
    double points;       // the value afterwards
    const char* shown;   // the host's normalised text
  } cases[] = {
      {5, "12.7", 0, 36.0, "12.7 mm"},
      {5, " 1 in ", 0, 72.0, "25.4 mm"},
      {5, "36pt", 0, 36.0, "12.7 mm"},
      {2, "2.54", 0, 72.0, "2.54 cm"},
      {99, "12.5", 0, 12.5, "12.5 pt"},  // an unknown ruler unit counts as points
      {5, "abc", kBadParameterErr, 5.0, nullptr},
      {5, "353", kBadParameterErr, 5.0, nullptr},  // above 1000 pt
      {5, "-1", kBadParameterErr, 5.0, nullptr},
      {5, "352.7778", 0, 1000.0, "352.7778 mm"},  // the maximum as shown still counts
  };
  for (const Case& c : cases) {
    gVexaGlobals->rulerUnits = c.ruler;
    HostString typed(c.typed);
    // out starts non-null so that the failing cases prove the function itself sets it to null.
    HostStringRef out = reinterpret_cast<HostStringRef>(uintptr_t{0xBAD});
    double value = 5.0;
    EXPECT_EQ(ParseMeasurementEntry(typed.Get(), 0, 1000, &out, &value), c.result) << c.typed;
    EXPECT_NEAR(value, c.points, 1e-6) << c.typed;
    if (c.shown == nullptr) {
      EXPECT_EQ(out, nullptr);
      continue;
    }
    char text[64] = {};
    ASSERT_EQ(sAIUnicodeString->GetUtf8(out, text, sizeof text, nullptr), kNoErr);
    EXPECT_STREQ(text, c.shown);
    // The host string handed back on success belongs to the caller and is disposed here.
    sAIUnicodeString->Dispose(out);
  }
}

// The full int32 span is set, with a single acceleration step of 1 at no delay; a null pointer and
// a control that has no window must both be accepted without a crash.
TEST_F(DialogHelpersTest, SpinButtonsCoverTheWholeInt32SpanInSteps) {
  InitSpinButton(&dialog->spin);
  int lo = 0, hi = 0;
  dialog->spin.GetRange32(lo, hi);
  EXPECT_EQ(lo, INT_MIN);
  EXPECT_EQ(hi, INT_MAX);
  UDACCEL accel[2] = {};
  EXPECT_EQ(dialog->spin.GetAccel(2, accel), 1u);
  EXPECT_EQ(accel[0].nSec, 0u);
  EXPECT_EQ(accel[0].nInc, 1u);
  InitSpinButton(nullptr);
  CSpinButtonCtrl unbound;
  InitSpinButton(&unbound);
}

// Each function replaces the edit's selection, here characters 2 to 4 ("CD"), with a token chosen
// by the index and returns the token's length; a negative index leaves the text alone and returns
// 0. The replacement is one undo step, so Undo restores "ABCDEF". InsertFnc1Token ignores its
// index and inserts its token even for -5.
TEST_F(DialogHelpersTest, TokensReplaceTheSelectionUndoably) {
  struct Case {
    int (*insert)(int, CEdit*);
    int index;
    int length;
    const char16_t* result;
  } cases[] = {
      {InsertControlCodeToken, 40, 5, u"AB<DEL>EF"},     // above 32 counts as 32
      {InsertControlCodeToken, 9, 4, u"AB<HT>EF"},
      {InsertControlCodeToken, 0, 5, u"AB<NUL>EF"},
      {InsertControlCodeToken, -2, 0, u"ABCDEF"},       // no selection in the combo: nothing
      {InsertCode128Token, 9, 7, u"AB<FNC 4>EF"},
      {InsertCode128Token, 2, 8, u"AB<CODE C>EF"},
      {InsertCode128Token, -1, 0, u"ABCDEF"},
      {InsertFnc1Token, -5, 7, u"AB<FNC 1>EF"},
  };
  for (const Case& c : cases) {
    dialog->edit.SetWindowText(u"ABCDEF");
    dialog->edit.SetSel(2, 4);
    EXPECT_EQ(c.insert(c.index, &dialog->edit), c.length) << c.index;
    EXPECT_EQ(Text(dialog->edit), c.result) << c.index;
    if (c.length > 0) {
      EXPECT_TRUE(dialog->edit.Undo());
      EXPECT_EQ(Text(dialog->edit), u"ABCDEF");
    }
  }
  // A null edit pointer inserts nothing and returns 0.
  EXPECT_EQ(InsertControlCodeToken(3, nullptr), 0);
}

// OffsetControlY moves the control down within the dialog, keeping its left edge and size;
// ResizeControlBy keeps its top-left corner and adds 10 to the width and -4 to the height.
TEST_F(DialogHelpersTest, ControlsMoveAndGrowInPlace) {
  CRect before, after;
  dialog->edit.GetWindowRect(&before);
  OffsetControlY(dialog.get(), &dialog->edit, 25);
  dialog->edit.GetWindowRect(&after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top + 25);
  EXPECT_EQ(after.Width(), before.Width());
  ResizeControlBy(dialog.get(), &dialog->edit, 10, -4);
  dialog->edit.GetWindowRect(&before);
  EXPECT_EQ(before.TopLeft().x, after.left);
  EXPECT_EQ(before.Width(), after.Width() + 10);
  EXPECT_EQ(before.Height(), after.Height() - 4);
}

// The caller owns the returned array, held in a unique_ptr here; its names must match the host's
// font list in order.
TEST_F(DialogHelpersTest, TheFontComboFindsTheFontByItsDisplayName) {
  std::unique_ptr<CArray<CString>> names(ListHostFontNames());
  // The host's list, with the fonts it gives no display name left out.
  int32_t count = 0;
  ASSERT_EQ(sAIFont->CountFonts(&count), kNoErr);
  std::vector<std::u16string> expected;
  for (int32_t i = 0; i < count; ++i) {
    FontKey key = nullptr;
    char16_t name[257] = {};
    if (sAIFont->IndexFontList(i, &key) == kNoErr && sAIFont->GetFontDisplayName(key, name, 257) == kNoErr)
      expected.push_back(name);
  }
  ASSERT_GT(expected.size(), 1u);
  ASSERT_EQ(names->GetSize(), static_cast<INT_PTR>(expected.size()));
  for (INT_PTR i = 0; i < names->GetSize(); ++i) EXPECT_EQ(names->GetAt(i).Str(), expected[static_cast<size_t>(i)]);
  for (INT_PTR i = 0; i < names->GetSize(); ++i) dialog->fonts.AddString(names->GetAt(i));
  // For each name, fullName is filled from its UTF-8 text, and the combo must select an entry
  // whose first GetLength characters equal the name, case aside.
  FontInfo font{};
  for (INT_PTR i = 0; i < names->GetSize(); ++i) {
    char utf8[262] = {};
    CStringToUtf8(names->GetAt(i), utf8, sizeof utf8);
    std::memcpy(font.fullName, utf8, sizeof font.fullName);
    dialog->fonts.SetCurSel(-1);
    SelectFontInCombo(&font, &dialog->fonts);
    CString chosen;
    dialog->fonts.GetLBText(dialog->fonts.GetCurSel(), chosen);
    EXPECT_EQ(chosen.Left(names->GetAt(i).GetLength()).CompareNoCase(names->GetAt(i)), 0);
  }
  std::strcpy(font.fullName, "No Such Font");
  dialog->fonts.SetCurSel(0);
  SelectFontInCombo(&font, &dialog->fonts);
  EXPECT_EQ(dialog->fonts.GetCurSel(), 0);  // nothing found: the selection stays
}

// The simulated drag both reorders the rows and sends the drop message once with its pair. Moving
// down leaves the item at the target index: 2 to 5 gives P0 P1 P3 P4 P5 P2 P6. A target past the
// seven rows is sent as the source index and nothing moves, so 4 to 9 sends (4, 4).
TEST_F(DialogHelpersTest, ADropSendsTheFromAndToPairToTheDialog) {
  struct Case {
    int from, to;
    std::pair<int32_t, int32_t> sent;
    std::vector<std::u16string> order;
  } cases[] = {
      {2, 5, {2, 5}, {u"P0", u"P1", u"P3", u"P4", u"P5", u"P2", u"P6"}},
      {5, 2, {5, 2}, {u"P0", u"P1", u"P5", u"P2", u"P3", u"P4", u"P6"}},
      {3, 3, {3, 3}, {u"P0", u"P1", u"P2", u"P3", u"P4", u"P5", u"P6"}},
      {0, 6, {0, 6}, {u"P1", u"P2", u"P3", u"P4", u"P5", u"P6", u"P0"}},
      {4, 9, {4, 4}, {u"P0", u"P1", u"P2", u"P3", u"P4", u"P5", u"P6"}},  // dropped below the rows
  };
  for (const Case& c : cases) {
    dialog->list.ResetContent();
    // Every case starts from the same seven rows, P0 to P6.
    for (int i = 0; i < 7; ++i) dialog->list.AddString((u"P" + std::u16string(1, char16_t(u'0' + i))).c_str());
    dialog->drops.clear();
    std::string why;
    ASSERT_TRUE(VexaWin_UserDrag(dialog->list.m_hWnd, c.from, c.to, &why)) << why;
    EXPECT_EQ(dialog->drops, (std::vector<std::pair<int32_t, int32_t>>{c.sent})) << c.from << "->" << c.to;
    std::vector<std::u16string> order;
    for (int i = 0; i < dialog->list.GetCount(); ++i) {
      CString s;
      dialog->list.GetText(i, s);
      order.push_back(s.Str());
    }
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
