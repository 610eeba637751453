// "リセット" in each mode that asks before it removes assignments: two
// selected objects are already several (one question, and "no" keeps every
// assignment), one object loses its own at once. The object left out of the
// selection keeps its assignment in every row.
#include <gtest/gtest.h>

#include <string>

#include "FitFixture.h"
#include "document/Model.h"
#include "typesetting/SerialBCCtrlr.h"

namespace reset_question {
namespace {

enum class Mode { Layout, Page, Serial };

const char kQuestion[] = "選択されているオブジェクトへの割り当てをすべて解除しますが、よろしいですか？";
const char kNone[] = "(none)";

struct ModeUse {
  const char* name;
  const char* open;   // the menu item, and the data file chosen where the panel needs one
  const char* key;    // the mode's assignment tag
  const char* value;  // a value the mode writes
  const char* reset;  // the button, or empty where the panel offers it for one object only
};

ModeUse UseOf(Mode m) {
  switch (m) {
    case Mode::Layout:
      return {"Layout", "menu 組版VEXA4 レコード順次取り込み配列\nanswer-file C:\\reset.txt\nclick typesetting:2145",
              "QLT_kwdrp_Assign_L", "1", "click typesetting:2158"};
    case Mode::Page:
      return {"Page", "menu 組版VEXA4 レコードちらし取り込み\nanswer-file C:\\reset.txt\nclick typesetting:2167",
              "QLT_kwdrp_Assign_P", "1-1", "click typesetting:2183"};
    case Mode::Serial:
      return {"serial", "menu 組版VEXA4 連番オブジェクト配列", "QLT_kwdrp_Assign_S", "<SN>", ""};
  }
  return {};
}

class ResetQuestion : public fittest::FitTest {
 protected:
  std::string Tag(const char* position, const char* key) {
    const host::Tag* t = ArtAt(position)->FindTag(key);
    return t != nullptr ? t->value : kNone;
  }
  int Reset(const ModeUse& use) {
    if (use.reset[0] != '\0') return Play(use.reset);
    Call([] { RemoveSerialAssignments(); });
    return 0;
  }
};

TEST_F(ResetQuestion, TwoSelectedObjectsAreAskedAboutOnceAndOneIsNot) {
  struct Row {
    Mode mode;
    bool two;             // 1.1 and 1.2 selected, else 1.1 alone
    bool secondAssigned;  // 1.2 carries an assignment as well
    bool asks;
  };
  const Row rows[] = {
      {Mode::Layout, false, true, false}, {Mode::Layout, true, true, true}, {Mode::Layout, true, false, true},
      {Mode::Page, false, true, false},   {Mode::Page, true, true, true},   {Mode::Page, true, false, true},
      {Mode::Serial, false, true, false}, {Mode::Serial, true, true, true}, {Mode::Serial, true, false, true},
  };
  for (const Row& row : rows) {
    const ModeUse use = UseOf(row.mode);
    SCOPED_TRACE(std::string(use.name) + (row.two ? ", two selected" : ", one selected") +
                 (row.secondAssigned ? "" : ", one of them assigned"));
    SetUp();
    Write("C:\\reset.txt", "a\tb\n");
    ASSERT_EQ(Play("add-point-text 20 190 A\nadd-point-text 20 170 B\nadd-point-text 20 150 C"), 0);
    ASSERT_EQ(Play(use.open), 0);
    const char* assigned[] = {"1.1", "1.2", "1.3"};
    for (const char* at : assigned) {
      if (!row.secondAssigned && std::string(at) == "1.2") continue;
      host::SetTagValue(ArtAt(at), use.key, "string", use.value);
    }
    ASSERT_EQ(Play(std::string("deselect\nselect 1.1") + (row.two ? "\nselect 1.2 add" : "")), 0);
    const std::string second = row.secondAssigned ? use.value : kNone;
    if (row.asks) {
      ASSERT_EQ(Play("answer no"), 0);
      ASSERT_EQ(Reset(use), 0);
      ASSERT_EQ(Play(std::string("expect-alert ") + kQuestion + "\nexpect-no-alert"), 0);
      EXPECT_EQ(Tag("1.1", use.key), use.value);
      EXPECT_EQ(Tag("1.2", use.key), second);
      ASSERT_EQ(Play("answer yes"), 0);
      ASSERT_EQ(Reset(use), 0);
      ASSERT_EQ(Play(std::string("expect-alert ") + kQuestion), 0);
    } else {
      // Not asked: a question would find no answer queued.
      ASSERT_EQ(Reset(use), 0);
    }
    ASSERT_EQ(Play("expect-no-alert"), 0);
    EXPECT_EQ(Tag("1.1", use.key), kNone);
    EXPECT_EQ(Tag("1.2", use.key), row.two ? kNone : second);
    EXPECT_EQ(Tag("1.3", use.key), use.value);
    TearDown();
  }
}

}  // namespace
}  // namespace reset_question
