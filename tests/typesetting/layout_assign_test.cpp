// Layout mode's assignments from its panel: "セット" and "リセット" on the
// selected template objects, the assignment text that follows the selection,
// and the data-file preview through the real reader.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "FitFixture.h"
#include "core/BarcodeKinds.h"
#include "core/DialogHelpers.h"
#include "core/StatusReporter.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"
#include "typesetting/LayoutCtrlr.h"
#include "vexawin_control.h"

namespace fittest {
namespace {

// Tag returns this when the object exists but has no such tag.
const char kNone[] = "(none)";
// These texts are the kind combo's items, in combo order, as checked in ComboIndexToAssignKind's
// test.
const char kRepeat[] = "繰り返しフィールド指定";
const char kHeader[] = "見出しフィールド指定（改ページ因子）";
const char kPageFixed[] = "ノンブル（位置固定、全ページ取込時有効）";
const char kPageOddEven[] = "ノンブル（奇偶位置切替、全ページ取込時有効）";

class LayoutAssign : public FitTest {
 protected:
  // Writes a one-line, four-field tab file, enters Layout mode from the menu and picks the file
  // through the panel. The field list then holds four rows. The first test calls this again for
  // each case to start each case afresh.
  void SetUp() override {
    FitTest::SetUp();
    Write("C:\\fields.txt", "a\tb\tc\td\n");
    ASSERT_EQ(Play("set-ruler-units 3\nmenu 組版VEXA4 レコード順次取り込み配列\n"
                   "answer-file C:\\fields.txt\nclick typesetting:2145"),
              0);
    ASSERT_EQ(Fields().size(), 4u);
  }
  static LayoutCtrlr* Ctrlr() { return static_cast<LayoutCtrlr*>(gVexaPlugin->kumihanCtrlr); }
  CWnd* Item(int id) { return Ctrlr()->view->GetDlgItem(id); }
  std::string Text(int id) {
    char text[700];
    GetWindowTextUtf8(Item(id), text, sizeof text);
    return text;
  }
  bool Enabled(int id) { return Item(id)->IsWindowEnabled() != 0; }
  // 2154 is the kind combo and 2153 the field list.
  int ComboIndex() { return static_cast<CComboBox*>(Item(2154))->GetCurSel(); }
  int FieldRow() { return static_cast<CListBox*>(Item(2153))->GetCurSel(); }
  std::vector<std::string> Fields() {
    return ListRows(Item(2153));
  }
  // Returns "(no art)" when there is no object at the position, so a missing object cannot pass
  // for a missing tag.
  std::string Tag(const std::string& position, const char* key = kLayoutAssignTag) {
    host::Art* a = ArtAt(position);
    if (a == nullptr) return "(no art)";
    const host::Tag* t = a->FindTag(key);
    return t != nullptr ? t->value : kNone;
  }
  // "セット" with a kind, a field row (or none) and the auto-fit box.
  int Set(const char* kind, const char* row, bool autoAdjust) {
    // Chooses the kind, then the field row if one is given, sets the auto-fit box and clicks 2157.
    // Kinds that take no field pass a null row.
    std::string script = std::string("choose typesetting:2154 \"") + kind + "\"\n";
    if (row != nullptr) script += std::string("choose typesetting:2153 \"") + row + "\"\n";
    script += std::string("check typesetting:2156 ") + (autoAdjust ? "on" : "off") + "\nclick typesetting:2157";
    return Play(script);
  }
  // A JAN-13 made from its panel; the barcode panel closes again.
  int MakeBarcode() {
    const std::string menu = std::string("menu \"バーコードVEXA4\" \"") + BarcodeTypeName(0) + "\"";
    return Play(menu + "\ndeselect\nclick 1179\n" + menu);
  }
};

// The fit part that follows a value: a tracking range and an optional mode letter.
bool IsValueWithOneFitPart(const std::string& value, const std::string& head) {
  if (value.compare(0, head.size(), head) != 0) return false;
  size_t i = head.size();
  // Advances past a run of digits and returns true only if at least one was there.
  const auto digits = [&value, &i] {
    const size_t from = i;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) ++i;
    return i > from;
  };
  // Consumes one character if it is among `any`, without moving past the end.
  const auto take = [&value, &i](const char* any) {
    if (i >= value.size() || std::strchr(any, value[i]) == nullptr) return false;
    ++i;
    return true;
  };
  if (!take("Tt") || !take("(")) return false;
  take("-");
  if (!digits() || !take("~") || !digits() || !take(")")) return false;
  if (take("HhVvSs")) digits();
  return i == value.size();
}

// --- writing

TEST_F(LayoutAssign, SetWritesTheValueOnTheObjectsThatTakeIt) {
  // 1.1 is the object added last. In the image case, that makes the frame 1.1 and the image 1.2.
  // The image's older value 3 is cleared, and the image gets no page number.
  struct Case {
    const char* name;
    const char* objects;  // script lines; the selection is made by `select`
    const char* select;
    const char* kind;
    const char* row;
    bool autoAdjust;
    std::vector<std::pair<std::string, std::string>> tags;  // position, expected value
  } cases[] = {
      {"two frames, a header field",
       "add-area-text 10 190 100 150 A\nadd-area-text 110 190 200 150 B", "select 1.1\nselect 1.2 add", kHeader,
       "3: c", false, {{"1.1", "<HD>3"}, {"1.2", "<HD>3"}}},
      {"a repeated field replaces an older value and other modes' tags",
       "add-area-text 10 190 100 150 A\nset-tag 1.1 QLT_kwdrp_Assign_L 4\nset-tag 1.1 QLT_kwdrp_Assign_P 1-2",
       "select 1.1", kRepeat, "2: b", false, {{"1.1", "2"}}},
      {"an image and a frame, page number fixed",
       "add-placed-image none 150 150\nset-tag 1.1 QLT_kwdrp_Assign_L 3\nadd-area-text 10 190 100 150 A",
       "select 1.1\nselect 1.2 add", kPageFixed, nullptr, false, {{"1.1", "<N1>"}, {"1.2", kNone}}},
      {"page number odd/even on point text",
       "add-point-text 20 100 P", "select 1.1", kPageOddEven, nullptr, false, {{"1.1", "<N2>"}}},
      {"an image takes a field", "add-placed-image none 150 150", "select 1.1", kRepeat, "4: d", false,
       {{"1.1", "4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again so each case starts with a fresh document and a freshly chosen file.
    SetUp();
    ASSERT_EQ(Play(c.objects), 0);
    ASSERT_EQ(Play(c.select), 0);
    ASSERT_EQ(Set(c.kind, c.row, c.autoAdjust), 0);
    ASSERT_EQ(Play("expect-no-alert"), 0);
    for (const auto& t : c.tags) EXPECT_EQ(Tag(t.first), t.second) << t.first;
    // Any older QLT_kwdrp_Assign_P tag on 1.1 is gone after Set, whatever the kind.
    EXPECT_EQ(Tag("1.1", "QLT_kwdrp_Assign_P"), kNone) << "every assignment tag goes first";
  }
}

// After select-all, 1.1 is the point text and 1.2 and 1.3 are the frames. Only the frames gain a
// fit part. The auto-fit choice is also kept in gVexaGlobals->layoutTextAutoAdjust.
TEST_F(LayoutAssign, WithAutoAdjustEachFrameGetsItsOwnFitPartOnce) {
  ASSERT_EQ(Play("add-area-text 10 190 100 150 A\nadd-area-text 110 190 200 150 B\nadd-point-text 20 100 P\n"
                 "select-all"),
            0);
  ASSERT_EQ(Set(kPageFixed, nullptr, true), 0);
  EXPECT_TRUE(IsValueWithOneFitPart(Tag("1.2"), "<N1>")) << Tag("1.2");
  EXPECT_TRUE(IsValueWithOneFitPart(Tag("1.3"), "<N1>")) << Tag("1.3");
  EXPECT_EQ(Tag("1.1"), "<N1>") << "point text is never fitted";
  EXPECT_EQ(gVexaGlobals->layoutTextAutoAdjust, 1);

  // Set again: the value is written anew, never appended to.
  ASSERT_EQ(Set(kHeader, "1: a", true), 0);
  EXPECT_TRUE(IsValueWithOneFitPart(Tag("1.2"), "<HD>1")) << Tag("1.2");
  ASSERT_EQ(Set(kRepeat, "2: b", false), 0);
  EXPECT_EQ(Tag("1.2"), "2");
  EXPECT_EQ(gVexaGlobals->layoutTextAutoAdjust, 0);
}

TEST_F(LayoutAssign, ABarcodeTakesTheValueOnItsGroupNeverOnItsParts) {
  ASSERT_EQ(MakeBarcode(), 0);
  ASSERT_EQ(Play("select-barcode 1"), 0);
  ASSERT_EQ(Set(kRepeat, "2: b", false), 0);
  int groups = 0, parts = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* role = a->FindTag("QLT_kwdrp_Barcode");
    const host::Tag* assign = a->FindTag(kLayoutAssignTag);
    if (role == nullptr) return;
    if (role->value == "Parent") {
      ++groups;
      EXPECT_TRUE(assign != nullptr && assign->value == "2");
    } else if (assign != nullptr) {
      ++parts;
    }
  });
  // One barcode gives one group carrying the value. Its parts carry none.
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(parts, 0) << "the barcode's text and bars get nothing";
  // The barcode's own text alone takes no page number either.
  ASSERT_EQ(Set(kPageFixed, nullptr, false), 0);
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    EXPECT_EQ(a->FindTag(kLayoutAssignTag), nullptr) << "page numbers only on free text frames";
  });
}

// --- showing

TEST_F(LayoutAssign, TheAssignmentTextFollowsTheSelection) {
  ASSERT_EQ(Play("add-area-text 10 190 100 150 A\nadd-area-text 110 190 200 150 B\nadd-point-text 20 100 P"), 0);
  // combo is the kind index: 0 repeated, 1 header, 3 odd/even page number. row is 0-based, the
  // field of the last value read minus one. Mixed values show "?", and unassigned frames show
  // "...".
  struct Case {
    const char* name;
    const char* tags;  // set-tag lines on 1.1 (point), 1.2, 1.3 (area)
    const char* select;
    std::string text;
    bool editing, fieldList;
    int combo, row;
  } cases[] = {
      {"3 and 4 (the row of the last value read)", "set-tag 1.2 QLT_kwdrp_Assign_L 3\nset-tag 1.3 QLT_kwdrp_Assign_L 4",
       "select 1.2\nselect 1.3 add", "?", true, true, 0, 3},
      {"3 and a header 3", "set-tag 1.2 QLT_kwdrp_Assign_L 3\nset-tag 1.3 QLT_kwdrp_Assign_L <HD>3",
       "select 1.2\nselect 1.3 add", "?", true, true, 0, 2},
      {"one unassigned frame", "", "select 1.2", "...", true, true, 0, -1},
      {"two header 3", "set-tag 1.2 QLT_kwdrp_Assign_L <HD>3\nset-tag 1.3 QLT_kwdrp_Assign_L <HD>3",
       "select 1.2\nselect 1.3 add", "フィールド番号: 3", true, true, 1, 2},
      {"a field with a fit part", "set-tag 1.2 QLT_kwdrp_Assign_L 2T(-50~60)",
       "select 1.2", "フィールド番号: 2, トラッキング: -50 ~ 60", true, true, 0, 1},
      {"page number odd/even", "set-tag 1.1 QLT_kwdrp_Assign_L <N2>", "select 1.1", "連番", true, false, 3, -1},
      {"nothing selected", "", "deselect", "", false, true, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Layout tags are cleared on all three objects before each case. The index runs backwards so
    // an erase does not skip the next tag.
    for (const char* p : {"1.1", "1.2", "1.3"}) {
      auto& tags = ArtAt(p)->tags;
      for (size_t i = tags.size(); i-- > 0;)
        if (tags[i].name == kLayoutAssignTag) tags.erase(tags.begin() + static_cast<long>(i));
    }
    // An empty tags string means the case sets no tags.
    if (*c.tags) {
      ASSERT_EQ(Play(c.tags), 0);
    }
    // Each selection change reaches the panel through the host's notification.
    ASSERT_EQ(Play(std::string("deselect\n") + c.select), 0);
    EXPECT_EQ(Text(2155), c.text);
    EXPECT_EQ(Enabled(2157), c.editing);
    EXPECT_EQ(Enabled(2158), c.editing);
    EXPECT_EQ(Enabled(2154), c.editing);
    EXPECT_EQ(Enabled(2153), c.fieldList);
    EXPECT_EQ(ComboIndex(), c.combo);
    EXPECT_EQ(FieldRow(), c.row);
  }

  // A barcode rebuilt from its panel asks for the next sync to be left out.
  ASSERT_EQ(Play("deselect\nselect 1.2"), 0);
  gVexaGlobals->skipNextSelectionSync = 1;
  ASSERT_EQ(Play("deselect"), 0);
  EXPECT_EQ(Text(2155), "...");
  EXPECT_EQ(gVexaGlobals->skipNextSelectionSync, 0);
  ASSERT_EQ(Play("select 1.2"), 0);
  EXPECT_EQ(Text(2155), "...");
}

// An unassigned barcode shows "..." and can be set. After the repeated field 3 is set, the text
// shows field 3, and the field list shows row 2.
TEST_F(LayoutAssign, ABarcodeShowsAsOneObjectWithItsText) {
  ASSERT_EQ(MakeBarcode(), 0);
  ASSERT_EQ(Play("select-barcode 1"), 0);
  EXPECT_EQ(Text(2155), "...") << "an unassigned barcode";
  EXPECT_TRUE(Enabled(2157));
  ASSERT_EQ(Set(kRepeat, "3: c", false), 0);
  // Its text frame, also in the selection, is not compared with the group.
  EXPECT_EQ(Text(2155), "フィールド番号: 3");
  EXPECT_EQ(FieldRow(), 2);
}

// With the data file path emptied, a selection change leaves the text at field 2.
// ShowSelectionAssignment returns "!rDB", which SyncSelection absorbs into 0 (see the controller
// test).
TEST_F(LayoutAssign, WithoutADataFileTheTextStaysAsItWasUntilAFileIsChosen) {
  ASSERT_EQ(Play("add-area-text 10 190 100 150 A\nset-tag 1.1 QLT_kwdrp_Assign_L 2\nselect 1.1"), 0);
  EXPECT_EQ(Text(2155), "フィールド番号: 2");
  gVexaGlobals->layoutDataFilePath[0] = '\0';
  ASSERT_EQ(Play("deselect"), 0);
  EXPECT_EQ(Text(2155), "フィールド番号: 2");
  EXPECT_EQ(Ctrlr()->ShowSelectionAssignment(), FourCC("!rDB"));
  ASSERT_EQ(Play("set-tag 1.1 QLT_kwdrp_Assign_L 4\nselect 1.1"), 0);
  EXPECT_EQ(Text(2155), "フィールド番号: 2");
  // No selection change follows a chosen file: the panel asks for the assignment itself.
  ASSERT_EQ(Play("answer-file C:\\fields.txt\nclick typesetting:2145"), 0);
  // Choosing the file again shows the tag written in the meantime: field 4, row 3.
  EXPECT_EQ(Text(2155), "フィールド番号: 4");
  EXPECT_EQ(FieldRow(), 3);
}

// --- removing

TEST_F(LayoutAssign, ResetAsksOnceOnlyForTwoOrMoreObjects) {
  ASSERT_EQ(Play("add-area-text 10 190 100 150 A\nadd-area-text 110 190 200 150 B\nadd-point-text 20 100 P\n"
                 "set-tag 1.2 QLT_kwdrp_Assign_L 3\nset-tag 1.3 QLT_kwdrp_Assign_L 3\n"
                 "set-tag 1.3 QLT_kwdrp_Assign_P 1-1"),
            0);
  const char kQuestion[] = "選択されているオブジェクトへの割り当てをすべて解除しますが、よろしいですか？";
  // Declined: nothing goes.
  ASSERT_EQ(Play("select-all\nanswer no\nclick typesetting:2158"), 0);
  // One question covers both assigned objects, and no second alert follows.
  ASSERT_EQ(Play(std::string("expect-alert ") + kQuestion + "\nexpect-no-alert"), 0);
  EXPECT_EQ(Tag("1.2"), "3");
  EXPECT_EQ(Tag("1.3"), "3");
  // Yes: asked once for both, the Layout tag goes and the others stay.
  ASSERT_EQ(Play("answer yes\nclick typesetting:2158"), 0);
  ASSERT_EQ(Play(std::string("expect-alert ") + kQuestion + "\nexpect-no-alert"), 0);
  EXPECT_EQ(Tag("1.2"), kNone);
  EXPECT_EQ(Tag("1.3"), kNone);
  // Reset removes only the Layout tag; another mode's tag on the same object stays.
  EXPECT_EQ(Tag("1.3", "QLT_kwdrp_Assign_P"), "1-1");
  EXPECT_EQ(Text(2155), "...");
  // One object: no question (an unanswered one would fail the run).
  ASSERT_EQ(Play("set-tag 1.2 QLT_kwdrp_Assign_L 4\ndeselect\nselect 1.2\nclick typesetting:2158\nexpect-no-alert"), 0);
  EXPECT_EQ(Tag("1.2"), kNone);
  // Unassigned objects: nothing to ask about.
  ASSERT_EQ(Play("select-all\nclick typesetting:2158\nexpect-no-alert"), 0);
}

// --- the combo and the kinds

TEST_F(LayoutAssign, ComboItemsAndKindsMapBothWays) {
  // Combo indexes 0..3 map to the same kind numbers and anything else to −1. Kinds 0..3 map back
  // to the same combo index and anything else to 0.
  struct Case {
    int16_t comboIndex, kind;  // ComboIndexToAssignKind
    int16_t fromKind, combo;   // AssignKindToComboIndex
  } cases[] = {
      {-2, -1, -2, 0}, {-1, -1, -1, 0}, {0, 0, 0, 0}, {1, 1, 1, 1},
      {2, 2, 2, 2},    {3, 3, 3, 3},    {4, -1, 4, 0}, {32767, -1, 32767, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comboIndex);
    EXPECT_EQ(Ctrlr()->ComboIndexToAssignKind(c.comboIndex), c.kind);
    EXPECT_EQ(Ctrlr()->AssignKindToComboIndex(c.fromKind), c.combo);
  }
  // The combo lists the kinds in that order.
  auto* combo = static_cast<CComboBox*>(Item(2154));
  const char* items[] = {kRepeat, kHeader, kPageFixed, kPageOddEven};
  ASSERT_EQ(combo->GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    CString s;
    combo->GetLBText(i, s);
    char utf8[200];
    CStringToUtf8(s, utf8, sizeof utf8);
    EXPECT_STREQ(utf8, items[i]);
  }
}

// --- the preview through the real reader

TEST_F(LayoutAssign, TheRecordPreviewComesFromTheDataFileReader) {
  // The panel's preview hook is the real reader, so the cases below exercise it.
  EXPECT_EQ(gLayoutHooks.readPreview, &ReadLayoutRecordPreview);
  // Comma mode: quotes protect a comma; a UTF-8 mark is passed over.
  Write("C:\\records.csv", "\xEF\xBB\xBFname,\"Tokyo, Japan\",\xE6\x97\xA5\xE6\x9C\xAC\r\nx,y\r\n");
  ASSERT_EQ(Play("choose typesetting:2091 コンマ区切り\nanswer-file C:\\records.csv\nclick typesetting:2145"), 0);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: name", "2: Tokyo, Japan", "3: \xE6\x97\xA5\xE6\x9C\xAC"}));
  // Next record: the preview now shows the second line, x and y.
  ASSERT_EQ(Play("click typesetting:2151"), 0);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: x", "2: y"}));
  // Tab mode reads the same line as one field (its quotes taken off).
  ASSERT_EQ(Play("choose typesetting:2091 タブ区切り"), 0);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: name,Tokyo, Japan,\xE6\x97\xA5\xE6\x9C\xAC"}));
  // A file that went: the reader's "!oPn" reaches the panel.
  std::string local;
  // The host path is turned into a local one so the file can be deleted under the panel.
  ASSERT_TRUE(VexaWin_ToLocalPath("C:\\records.csv", local));
  std::remove(local.c_str());
  std::string alert;
  // Newlines in the alert text are escaped so it fits in one quoted script argument.
  for (char c : ErrorAlertText(kResultCannotOpen)) alert += c == '\n' ? std::string("\\n") : std::string(1, c);
  // Moving to the next record rereads the deleted file, and the cannot-open alert appears.
  ASSERT_EQ(Play("click typesetting:2151\nexpect-alert \"" + alert + "\""), 0);
}

}  // namespace
}  // namespace fittest
