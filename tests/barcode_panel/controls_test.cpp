// Every control of the EAN/UPC panel, one row each: set through the panel as
// a person would, it changes its record field, the barcode made from the
// panel carries it in its tags, and the panel shows it again when that
// barcode is selected after the panel was reset. The size read-outs follow
// the controls they depend on.
#include <string>
#include <vector>

#include "EanUpcRecords.h"
#include "PanelFixture.h"

namespace paneltest {
namespace {

struct ControlRow {
  int id;
  const char* before;   // what makes the control usable ("" when nothing)
  const char* action;   // the script line that sets it
  const char* key;      // the record field and tag, by key letter
  const char* stored;   // the field as DescribeRecord writes it
  const char* tag;      // the tag value of the barcode made
  const char* shown;    // part of the control's line in the panel dump
  bool isDefault;       // the value is also the default ("標準" gives it back)
  int shownId = 0;      // the control that shows it, when another one
};

// Every stored field of the EAN/UPC record set from the panel. Values are
// away from every kind's default (except where isDefault says otherwise).
const ControlRow kControlRows[] = {
    {1023, "", "check 1023 off", "A", "0", "0", "\" off", false},
    {1026, "", "check 1026 off", "W", "0", "0", "\" off", false},
    {1173, "", "check 1173 on", "d", "1", "1", "\" on", false},
    {1174, "", "check 1174 on", "Q", "1", "1", "\" on", false},
    {1091, "", "check 1091 on", "X", "1", "1", "\" on", false},
    {1025, "", "set 1025 12", "c", "12", "12", "edit \"12\"", false},
    {1176, "", "set 1176 200", "D", "2", "2.000000", "edit \"200\"", false},
    {1034, "", "choose 1034 \"バーのみの幅(mm)×高さ(mm):\"", "B", "2", "2", "combo \"バーのみの幅(mm)×高さ(mm):\"",
     false},
    {1181, "", "set 1181 20", "G", "20", "20.000000", "edit \"20\"", false},
    {1046, "", "set 1046 21", "H", "21", "21.000000", "edit \"21\"", false},
    {1049, "", "set 1049 19", "i", "19", "19.000000", "edit \"19\"", false},
    {1184, "", "set 1184 3", "N", "3", "3.000000", "edit \"3\"", false},
    {1187, "", "set 1187 4", "J", "4", "4.000000", "edit \"4\"", false},
    {1189, "", "set 1189 5", "K", "5", "5.000000", "edit \"5\"", false},
    {1192, "", "set 1192 1", "L", "1", "1.000000", "edit \"1\"", false},
    {1194, "", "set 1194 4", "M", "4", "4.000000", "edit \"4\"", false},
    {1064, "", "choose 1064 \"上下ベアラバーの幅(mm):\"", "O", "1", "1", "combo \"上下ベアラバーの幅(mm):\"", false},
    {1065, "", "set 1065 1.5", "P", "1.5", "1.500000", "edit \"1.5\"", false},
    {1197, "", "set 1197 -20", "E", "-20", "_20.000000", "edit \"-20\"", false},
    {1072, "", "choose 1072 \"Times Roman\"", "S", "Times-Roman", "Times-Roman", "combo \"Times Roman\"", false},
    {1074, "", "set 1074 10", "T", "10", "10.000000", "edit \"10\"", false},
    // "標準": the standard size of the font (OCRB for 3.08 mm) after another one.
    {1003, "set 1074 20", "click 1003", "T", "12.5", "12.500000", "edit \"12.5\"", true, 1074},
    {1077, "", "choose 1077 \"右\"", "U", "3", "3", "combo \"右\"", false},
    {1079, "", "set 1079 -2", "V", "-2", "_2.000000", "edit \"-2\"", false},
    {1082, "", "set 1082 -20", "y", "-20", "_20.000000", "edit \"-20\"", false},
    // Tracking is for the aligned texts only.
    {1085, "choose 1077 \"左\"", "set 1085 50", "Z", "50", "50.000000", "edit \"50\"", false},
    {1088, "", "set 1088 80", "a", "80", "80.000000", "edit \"80\"", false},
};

class Controls : public PanelTest {
 protected:
  // A record field by its key letter, as DescribeRecord writes it.
  static std::string Field(const std::string& key) {
    const std::string all = vexatest::DescribeRecord(Record());
    for (size_t p = 0; p < all.size();) {
      const size_t end = all.find('\n', p);
      const std::string line = all.substr(p, end - p);
      if (line.rfind(key + " ", 0) == 0) return line.substr(line.find('=') + 1);
      p = end + 1;
    }
    return "(no field " + key + ")";
  }
  // The control's line of the panel dump, without its id.
  std::string Shown(int id) {
    const std::string prefix = "    " + std::to_string(id) + " ";
    for (const std::string& l : PlayLines("panel barcode"))
      if (l.rfind(prefix, 0) == 0) return l.substr(prefix.size());
    return "(no control)";
  }
};

TEST_F(Controls, EachControlReachesTheRecordTheTagsAndThePanelAgain) {
  for (const char* kind : {kJAN13, kJAN8, kUPCA, kUPCE}) {
    ASSERT_EQ(Play(Choose(kind)), 0);
    for (const ControlRow& row : kControlRows) {
      SCOPED_TRACE(std::string(kind) + ": " + row.action);
      const int shownId = row.shownId ? row.shownId : row.id;
      // A fresh document for each row; the last one goes, so the host does not
      // carry a hundred open documents through every step.
      ASSERT_EQ(Play("close-document\nnew-document\nflyout barcode 初期設定"), 0);
      if (*row.before) {
        ASSERT_EQ(Play(row.before), 0);
      }
      ASSERT_EQ(Play(row.action), 0);
      EXPECT_EQ(Field(row.key), row.stored) << "record";
      EXPECT_NE(Shown(shownId).find(row.shown), std::string::npos) << Shown(shownId);

      ASSERT_EQ(Play("click 1179"), 0);
      ASSERT_EQ(Groups().size(), 1u);
      EXPECT_EQ(Tag(Groups()[0], row.key), row.tag) << "tag";

      // Reset, the barcode not selected: the panel shows the default again ...
      ASSERT_EQ(Play("deselect\nflyout barcode 初期設定"), 0);
      ASSERT_EQ(Groups().size(), 1u);
      if (!row.isDefault) {
        EXPECT_NE(Field(row.key), row.stored) << "record after the reset";
        EXPECT_EQ(Shown(shownId).find(row.shown), std::string::npos) << "after the reset: " << Shown(shownId);
      }
      // ... and the barcode's own value once it is selected.
      ASSERT_EQ(Play("select-barcode 1"), 0);
      EXPECT_EQ(Field(row.key), row.stored) << "record after selecting";
      EXPECT_NE(Shown(shownId).find(row.shown), std::string::npos) << "after selecting: " << Shown(shownId);
    }
  }
}

// The size read-outs follow every control that changes the symbol's extent:
// the bearer bars count in the whole symbol's height, and the width and
// height take the scale and the margins.
TEST_F(Controls, TheSizeReadOutFollowsTheControlsItDependsOn) {
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  const struct {
    const char* action;
    const char* width;
    const char* height;
  } steps[] = {
      {"set 1065 1", "37.29", "26.59"},  // no bearer bars: their width does not count
      {"choose 1064 \"枠ベアラバーの幅(mm):\"", "39.29", "28.59"},
      {"choose 1064 \"上下ベアラバーの幅(mm):\"", "37.29", "28.59"},
      {"set 1065 2", "37.29", "30.59"},
      {"choose 1034 \"ベアラバーを除く幅(mm)×高さ(mm):\"", "37.29", "26.59"},
      {"choose 1034 \"シンボルの全幅(mm)×全高(mm):\"", "37.29", "30.59"},
      {"choose 1064 \"ベアラバーなし\"", "37.29", "26.59"},
      {"set 1181 20", "37.29", "23.74"},
      {"set 1192 1", "37.29", "24.41"},
      {"set 1194 4", "37.29", "25"},
      {"set 1187 4", "37.66", "25"},
      {"set 1189 3", "38.35", "25"},
      {"set 1025 12", "47.26", "25"},
      {"set 1184 3", "47.95", "25"},
      {"set 1176 200", "95.9", "50"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.action);
    ASSERT_EQ(Play(s.action), 0);
    EXPECT_EQ(Text(kSymbolWidth), s.width);
    EXPECT_EQ(Text(kSymbolHeight), s.height);
  }
}

}  // namespace
}  // namespace paneltest
