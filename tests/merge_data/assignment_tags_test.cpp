// Assignment tags: the value grammar read as written and bounded where a
// document holds something else, the fit part written from the auto-fit
// settings and read back, the placeholder text, the info text, and the tag
// helpers and per-object records on real document objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/ArtTags.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"
#include "typesetting/AssignmentTags.h"

namespace {

// Builds the spec as ResetArtInfo leaves it, with only the frame kind set, so each parse starts
// from the same defaults. The tests use 1 for area text, 2 for path text, 0 for point text and -1
// for other objects.
AssignSpec Fresh(int32_t frameKind) {
  ArtInfo e;
  ResetArtInfo(&e);
  e.spec.textFrameKind = frameKind;
  return e.spec;
}

// Expected values, in the order ExpectSpec compares them; leading is a ratio, so 80 percent is
// 0.8.
struct Parsed {
  int32_t record;
  int16_t field;
  int16_t assignKind;
  int16_t fitMode;
  int16_t trackingMin, trackingMax;
  double leading;
  int32_t only;
};

void ExpectSpec(const AssignSpec& s, const Parsed& p) {
  EXPECT_EQ(s.recordNumber, p.record);
  EXPECT_EQ(s.fieldNumber, p.field);
  EXPECT_EQ(s.assignKind, p.assignKind);
  EXPECT_EQ(s.fitMode, p.fitMode);
  EXPECT_EQ(s.trackingMin, p.trackingMin);
  EXPECT_EQ(s.trackingMax, p.trackingMax);
  EXPECT_NEAR(s.leadingRatio, p.leading, 1e-6);
  EXPECT_EQ(s.onlyWhenOverflowing, p.only);
}

constexpr int16_t R = kAssignRepeatField, H = kAssignHeaderField, N1 = kAssignPageNumberFixed,
                  N2 = kAssignPageNumberOddEven, U = kAssignUnset;

// The cases show the rules. Field numbers outside 1 to 32767 become -1, and tracking is clamped to
// -1000 to 10000, with a reversed range giving 0 to 0. A leading ratio is clamped to 0.1 to 5.0,
// an unreadable number gives 1.2, and a lower-case fit letter sets onlyWhenOverflowing.
TEST(AssignValues, LayoutAndSerialValuesParseAsWrittenAndOutsideValuesAreBounded) {
  // An unknown bracketed token of 100 characters is skipped, and the field after it still reads as
  // 7.
  const std::string longToken = "<" + std::string(100, 'x') + ">7";
  // The 100 nines after "V" overflow the ratio, which clamps to 5.0 while the tracking range
  // stays.
  const std::string longFit = "3T(-10~20)V" + std::string(100, '9');
  const struct {
    const char* value;
    int32_t frameKind;
    Parsed want;
  } cases[] = {
      {"<HD>3T(-1000~10000)", 1, {-1, 3, H, 0, -1000, 10000, 0, 0}},
      {"<N2>", 1, {-1, 0, N2, -1, 0, 0, 0, 0}},
      {"<N1>T(-200~300)", 1, {-1, 0, N1, 0, -200, 300, 0, 0}},
      {"5S80", 2, {-1, 5, R, 2, 0, 0, 0.8, 0}},
      {"5S80", 1, {-1, 5, R, 3, 0, 0, 0.8, 0}},
      {"<SN>2t(-100~200)h", 1, {-1, 2, R, 1, -100, 200, 0, 1}},
      {"<SN>", 0, {-1, -1, R, -1, 0, 0, 0, 0}},
      {"12T(-5~5)V", 1, {-1, 12, R, 2, -5, 5, 1.2, 0}},
      {"12t(-5~5)s150", 2, {-1, 12, R, 2, -5, 5, 1.5, 1}},
      {"12T(-5~5)V", 2, {-1, 12, R, 0, -5, 5, 0, 0}},  // no "V" on a path
      // Point text and objects that are no text frames keep no fit.
      {"3T(-1~1)H", 0, {-1, 3, R, -1, 0, 0, 0, 0}},
      {"3T(-1~1)H", -1, {-1, 3, R, -1, 0, 0, 0, 0}},
      {"", 1, {-1, -1, U, -1, 0, 0, 0, 0}},
      // Outside the ranges a document may hold: refused or clamped.
      {"0", 1, {-1, -1, R, -1, 0, 0, 0, 0}},
      {"40000", 1, {-1, -1, R, -1, 0, 0, 0, 0}},
      {"99999999999999999999", 1, {-1, -1, R, -1, 0, 0, 0, 0}},
      {"32767", 1, {-1, 32767, R, -1, 0, 0, 0, 0}},
      {"3T(-5000~20000)", 1, {-1, 3, R, 0, -1000, 10000, 0, 0}},
      {"3T(300~-300)", 1, {-1, 3, R, 0, 0, 0, 0, 0}},
      {"3V1", 1, {-1, 3, R, 2, 0, 0, 0.1, 0}},
      {"3v9999", 1, {-1, 3, R, 2, 0, 0, 5.0, 1}},
      {"3Vnan", 1, {-1, 3, R, 2, 0, 0, 1.2, 0}},
      {longFit.c_str(), 1, {-1, 3, R, 2, -10, 20, 5.0, 0}},
      // A range without its "~" or ")" or numbers is no fit.
      {"3T(-5", 1, {-1, 3, R, -1, 0, 0, 0, 0}},
      {"3T(-5~", 1, {-1, 3, R, -1, 0, 0, 0, 0}},
      {"3T(a~b)", 1, {-1, 3, R, -1, 0, 0, 0, 0}},
      {"3T-5~5)", 1, {-1, 3, R, -1, 0, 0, 0, 0}},
      {"3Q", 1, {-1, 3, R, -1, 0, 0, 0, 0}},
      {longToken.c_str(), 1, {-1, 7, R, -1, 0, 0, 0, 0}},
      {"<HD", 1, {-1, -1, R, -1, 0, 0, 0, 0}},
      {"<hd>4", 1, {-1, 4, R, -1, 0, 0, 0, 0}},
  };
  // The "5S80" cases show one value mapping by frame kind: on path text (2) the S gives fit mode
  // 2, on area text (1) fit mode 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    AssignSpec s = Fresh(c.frameKind);
    ParseAssignValue(c.value, &s);
    ExpectSpec(s, c.want);
  }
}

// In the page form, the record before "-" must be from 1 to 2147483647 and the field after it from
// 1 to a bound that 70000 exceeds. Each out-of-range half alone becomes -1, a value without "-"
// gives neither, and the assign kind stays unset.
TEST(AssignValues, PageValuesSplitRecordAndField) {
  const struct {
    const char* value;
    int32_t frameKind;
    Parsed want;
  } cases[] = {
      {"12-3t(-500~0)s", 1, {12, 3, U, 3, -500, 0, 1.2, 1}},
      {"12-3", 0, {12, 3, U, -1, 0, 0, 0, 0}},
      {"12", 1, {-1, -1, U, -1, 0, 0, 0, 0}},
      {"0-3", 1, {-1, 3, U, -1, 0, 0, 0, 0}},
      {"99999999999-2", 1, {-1, 2, U, -1, 0, 0, 0, 0}},
      {"2147483647-1", 1, {2147483647, 1, U, -1, 0, 0, 0, 0}},
      {"5-0", 1, {5, -1, U, -1, 0, 0, 0, 0}},
      {"5-70000", 1, {5, -1, U, -1, 0, 0, 0, 0}},
      {"", 1, {-1, -1, U, -1, 0, 0, 0, 0}},
      {"T(-1~1)-3", 1, {-1, -1, U, 0, -1, 1, 0, 0}},
  };
  // The last case shows a fit part read even where record and field fail: "T(-1~1)-3" gives fit
  // mode 0 with tracking -1 to 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    AssignSpec s = Fresh(c.frameKind);
    ParseRecordFieldValue(c.value, &s);
    ExpectSpec(s, c.want);
  }
}

// A placeholder is the whole text "=image" in any letter case, or "=図". Any extra character, a
// space included, leaves the content kind as text.
TEST(AssignValues, PlaceholderTextsAndStrippedPrefixes) {
  const struct {
    const char* text;
    bool image;
  } cases[] = {
      {"=image", true}, {"=IMAGE", true}, {"=ImAgE", true}, {"=図", true},
      {" =image", false}, {"=image ", false}, {"=IMAGEX", false}, {"image", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    AssignSpec s = Fresh(1);
    s.contentKind = kContentText;
    CheckImagePlaceholder(c.text, &s);
    EXPECT_EQ(s.contentKind, c.image ? kContentImage : kContentText);
  }
  // StripToUnderscore cuts everything through the first underscore in place and returns 1; a text
  // without an underscore is left untouched and 0 is returned.
  char text[32] = "photo_=IMAGE";
  EXPECT_EQ(StripToUnderscore(text), 1);
  EXPECT_STREQ(text, "=IMAGE");
  char none[32] = "plain";
  EXPECT_EQ(StripToUnderscore(none), 0);
  EXPECT_STREQ(none, "plain");
}

// The info text joins its parts with ", ": the field, the tracking range, the fit method with its
// leading in percent (1.35 as 135) and the overflow switch. "<N2>" and "<SN>" both show one fixed
// text.
TEST(AssignValues, InfoTextNamesFieldTrackingMethodAndOverflowSwitch) {
  const struct {
    const char* value;
    bool page;
    int32_t frameKind;
    const char* info;
  } cases[] = {
      {"<N2>", false, 1, "連番"},
      {"<SN>", false, 1, "連番"},
      {"7", false, 1, "フィールド番号: 7"},
      {"12-3t(-500~0)s", true, 1,
       "フィールド番号: 12-3, トラッキング: -500 ~ 0, ＋フォントサイズ変更（行送り: 120 % ）, あふれた場合のみ適用"},
      {"4T(-10~10)V135", false, 1, "フィールド番号: 4, トラッキング: -10 ~ 10, ＋列方向比率変更（行送り: 135 % ）"},
      {"4T(-10~10)H", false, 1, "フィールド番号: 4, トラッキング: -10 ~ 10, ＋行方向比率変更"},
      {"4T(-10~10)S", false, 2, "フィールド番号: 4, トラッキング: -10 ~ 10, ＋フォントサイズ変更"},
      {"4t(-10~10)h", false, 2, "フィールド番号: 4, トラッキング: -10 ~ 10, ＋行方向比率変更, あふれた場合のみ適用"},
      {"4T(0~0)", false, 1, "フィールド番号: 4, トラッキング: 0 ~ 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    AssignSpec s = Fresh(c.frameKind);
    if (c.page)
      ParseRecordFieldValue(c.value, &s);
    else
      ParseAssignValue(c.value, &s);
    // kAssignInfoCapacity sizes the buffer so every case's full text fits.
    char out[kAssignInfoCapacity];
    FormatAssignInfo(&s, out, sizeof out);
    EXPECT_STREQ(out, c.info);
  }
  // A short buffer gets whole parts only.
  AssignSpec s = Fresh(1);
  ParseAssignValue("4T(-10~10)H", &s);
  // In 40 bytes the tracking part no longer fits after the field number, so the text ends there
  // rather than mid-part.
  char small[40];
  FormatAssignInfo(&s, small, sizeof small);
  EXPECT_STREQ(small, "フィールド番号: 4");
}

// Objects made as a person makes them, in a started module's document.
class AssignTags : public ::testing::Test {
 protected:
  // Each test gets its own module host and a new document. The active assignment key is set to the
  // layout key, which the reads and writes below use.
  void SetUp() override {
    h = std::make_unique<vexatest::ModuleHost>();
    ASSERT_EQ(h->Play("new-document 320 200"), 0);
    std::snprintf(gVexaGlobals->activeAssignTagKey, sizeof gVexaGlobals->activeAssignTagKey, "%s", kAssignTagLayout);
  }
  // Quit returns a list that must be empty. left.front() is only streamed when the check fails, so
  // it is never taken from an empty list.
  void TearDown() override {
    const std::vector<std::string> left = h->Quit();
    EXPECT_TRUE(left.empty()) << left.front();
  }
  // Runs work through RunTopLevel, the way each call into the module's API is made below.
  void Call(const std::function<void()>& work) { h->host().RunTopLevel(work); }
  // Positions count from the top of the document, and each scripted object is added on top, so the
  // newest object is "1.1".
  host::Art* ArtAt(const std::string& position) {
    host::Art* a = host::ArtAtPosition(*host::CurrentDocument(), position);
    EXPECT_NE(a, nullptr) << position;
    return a;
  }
  ArtHandle HandleAt(const std::string& position) { return host::HandleOfArt(ArtAt(position)); }
  std::string Tag(const std::string& position, const std::string& name) {
    host::Tag* t = ArtAt(position)->FindTag(name);
    return t ? t->value : std::string("<none>");
  }
  // The parameters come in a different order from TextFitSettings, whose braces take min, max,
  // area mode, ratio, area switch, path mode and path switch.
  static void Settings(int16_t min, int16_t max, int16_t areaMode, int32_t areaOnly, int16_t pathMode, int32_t pathOnly,
                       double ratio) {
    TextFitSettings& s = gVexaGlobals->textFit;
    s = TextFitSettings{min, max, areaMode, ratio, areaOnly, pathMode, pathOnly};
  }
  std::unique_ptr<vexatest::ModuleHost> h;
};

TEST_F(AssignTags, FitPartsWrittenFromTheSettingsReadBackTheSame) {
  ASSERT_EQ(h->Play("add-point-text 20 20 \"point\"\n"
                    "add-path-text \"on a path\" 20 100 80 100 140 120\n"
                    "add-area-text 20 180 140 130 \"area text\""),
            0);
  // The three objects were added as point, path, then area, so the area text is now on top.
  const ArtHandle area = HandleAt("1.1"), path = HandleAt("1.2"), point = HandleAt("1.3");
  const struct {
    int16_t min, max, areaMode;
    int32_t areaOnly;
    int16_t pathMode;
    int32_t pathOnly;
    double ratio;
    const char* areaPart;
    const char* pathPart;
  } cases[] = {
      {-1000, 10000, 0, 0, 0, 0, 1.2, "T(-1000~10000)", "T(-1000~10000)"},
      {-50, 20, 1, 1, 1, 0, 1.2, "t(-50~20)h", "T(-50~20)H"},
      {-50, 20, 2, 0, 2, 1, 1.35, "T(-50~20)V135", "t(-50~20)s"},
      {0, 0, 3, 1, 2, 0, 0.8, "t(0~0)s80", "T(0~0)S"},
      {-1, 1, 3, 0, 1, 1, 5.0, "T(-1~1)S500", "t(-1~1)h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.areaPart);
    Settings(c.min, c.max, c.areaMode, c.areaOnly, c.pathMode, c.pathOnly, c.ratio);
    // Each frame appends its fit part to the same "<HD>12" value, which is then parsed back with
    // the matching frame kind.
    for (const auto& frame : {std::make_pair(area, c.areaPart), std::make_pair(path, c.pathPart)}) {
      char value[64] = "<HD>12";
      ResultCode r = -2;
      Call([&] { r = AppendTextFitSpec(frame.first, value, sizeof value); });
      ASSERT_EQ(r, 0);
      EXPECT_EQ(std::string(value), std::string("<HD>12") + frame.second);
      const bool onPath = frame.first == path;
      AssignSpec s = Fresh(onPath ? 2 : 1);
      ParseAssignValue(value, &s);
      EXPECT_EQ(s.fieldNumber, 12);
      EXPECT_EQ(s.assignKind, kAssignHeaderField);
      EXPECT_EQ(s.fitMode, onPath ? c.pathMode : c.areaMode);
      EXPECT_EQ(s.trackingMin, c.min);
      EXPECT_EQ(s.trackingMax, c.max);
      // The frame's own switch is what comes back, for path text too.
      EXPECT_EQ(s.onlyWhenOverflowing, onPath ? c.pathOnly : c.areaOnly);
      // Leading comes back only for path mode 2 or for area modes 2 and 3. The path part writes no
      // number, so its ratio reads as the default 1.2: settings with 1.35 give "t(-50~20)s" and a
      // ratio of 1.2.
      const bool leading = onPath ? c.pathMode == 2 : c.areaMode >= 2;
      const double wantRatio = !leading ? 0 : onPath ? 1.2 : c.ratio;
      EXPECT_NEAR(s.leadingRatio, wantRatio, 1e-6);
      // The page form reads the same part.
      AssignSpec p = Fresh(onPath ? 2 : 1);
      ParseRecordFieldValue((std::string("3-12") + frame.second).c_str(), &p);
      EXPECT_EQ(p.fitMode, s.fitMode);
      EXPECT_EQ(p.onlyWhenOverflowing, s.onlyWhenOverflowing);
    }
    // Point text never receives a fit part.
    char value[64] = "3";
    ResultCode r = -2;
    Call([&] { r = AppendTextFitSpec(point, value, sizeof value); });
    EXPECT_EQ(r, 0);
    EXPECT_STREQ(value, "3");
  }
  // A value is never cut to make room.
  char tight[8] = "<HD>12";
  ResultCode r = -2;
  Call([&] { r = AppendTextFitSpec(area, tight, sizeof tight); });
  EXPECT_NE(r, 0);
  EXPECT_STREQ(tight, "<HD>12");
}

TEST_F(AssignTags, ClosedPathTextAndPlaceholdersGetNoFitPart) {
  ASSERT_EQ(h->Play("add-path-text closed \"ring\" 20 100 80 100 80 160\n"
                    "add-area-text 20 180 140 130 \"=image\\n\"\n"
                    "add-area-text 20 180 140 130 \"photo_=IMAGE\"\n"
                    "add-area-text 20 180 140 130 \" =image\""),
            0);
  // Area mode 2 with a ratio of 1.2 appends "T(-10~10)V120" to the frames that take a fit part.
  Settings(-10, 10, 2, 0, 1, 0, 1.2);
  const struct {
    const char* position;
    ResultCode result;
    const char* value;
  } cases[] = {
      {"1.4", FourCC("oToP"), "1"},
      {"1.3", 0, "1"},                // =image and a line end: a placeholder
      {"1.2", 0, "1T(-10~10)V120"},   // photo_=IMAGE counts only with the prefix strip
      {"1.1", 0, "1T(-10~10)V120"},   // a leading space: no placeholder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    char value[64] = "1";
    ResultCode r = -2;
    Call([&] { r = AppendTextFitSpec(HandleAt(c.position), value, sizeof value); });
    EXPECT_EQ(r, c.result);
    EXPECT_STREQ(value, c.value);
  }
  // Read with its last argument 1, the "photo_=IMAGE" frame turns the content kind to image, while
  // the fit append above treated it as text.
  AssignSpec s = Fresh(1);
  s.contentKind = kContentText;
  Call([&] { EXPECT_EQ(ReadTextFrameSpec(HandleAt("1.2"), &s, 1), 0); });
  EXPECT_EQ(s.contentKind, kContentImage);
}

TEST_F(AssignTags, TagsAreRemovedCopiedAndWrittenOnlyOnObjectsThatTakeThem) {
  ASSERT_EQ(h->Play("add-path 10 10 50 50\n"
                    "add-area-text 20 180 140 130 \"frame\"\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_L 3\n"
                    "set-tag 1.1 other keep\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_S <SN>\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_Delta 1\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_X 5 integer"),
            0);
  // The source carries three string assignment tags, one integer tag and one unrelated tag. The
  // three string assignment tags reach the target and "other" does not.
  ResultCode r = -2;
  Call([&] { r = CopyAssignTags(HandleAt("1.1"), HandleAt("1.2")); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(Tag("1.2", "QLT_kwdrp_Assign_L"), "3");
  EXPECT_EQ(Tag("1.2", "QLT_kwdrp_Assign_S"), "<SN>");
  EXPECT_EQ(Tag("1.2", "QLT_kwdrp_Assign_Delta"), "1");
  EXPECT_EQ(Tag("1.2", "other"), "<none>");
  // Writing the page key removes the layout and Delta tags from the same object but keeps
  // unrelated tags.
  Call([&] { r = WriteAssignTag(HandleAt("1.1"), kAssignTagPage, "4-2"); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(Tag("1.1", "QLT_kwdrp_Assign_P"), "4-2");
  EXPECT_EQ(Tag("1.1", "QLT_kwdrp_Assign_L"), "<none>");
  EXPECT_EQ(Tag("1.1", "QLT_kwdrp_Assign_Delta"), "<none>");
  EXPECT_EQ(Tag("1.1", "other"), "keep");

  // A barcode group with its bars and its text, beside a plain frame.
  host::Document& doc = *host::CurrentDocument();
  // A barcode group is built by hand: a "Parent" role tag and a JAN13 kind tag on the group, a bar
  // tagged "Loc", and the digits text with an empty role.
  host::Art* group = host::NewArtObject(doc, host::ArtKind::Group);
  ASSERT_EQ(host::Place(group, kPlaceInsideOnTop, doc.currentLayer->root), 0);
  ASSERT_EQ(host::SetTagValue(group, kBarcodeRoleTagKey, "string", "Parent"), 0);
  ASSERT_EQ(host::SetTagValue(group, "QLT_kwdrp_JAN13__", "string", "VEXA4"), 0);
  host::Art* bar = host::NewArtObject(doc, host::ArtKind::Path);
  ASSERT_EQ(host::Place(bar, kPlaceInsideOnTop, group), 0);
  ASSERT_EQ(host::SetTagValue(bar, kBarcodeRoleTagKey, "string", "Loc"), 0);
  ASSERT_EQ(h->Play("add-point-text 20 20 \"4912345678904\""), 0);
  host::Art* digits = ArtAt("1.1");
  // The digits were added at the layer's top level, so they are unlinked before being placed in
  // the group.
  host::Unlink(digits);
  ASSERT_EQ(host::Place(digits, kPlaceInsideOnTop, group), 0);
  ASSERT_EQ(host::SetTagValue(digits, kBarcodeRoleTagKey, "string", ""), 0);
  host::Art* plainGroup = host::NewArtObject(doc, host::ArtKind::Group);
  ASSERT_EQ(host::Place(plainGroup, kPlaceInsideOnTop, doc.currentLayer->root), 0);
  const struct {
    const char* name;
    host::Art* art;
    int value;
    int pageNumber;
  } cases[] = {
      {"barcode group", group, 1, 0},      {"its bar", bar, 0, 0},
      {"its text", digits, 0, 0},          {"its text, page number", digits, 0, 1},
      {"plain group", plainGroup, 0, 0},   {"text frame", ArtAt("1.3"), 1, 0},
      {"text frame, page number", ArtAt("1.3"), 1, 1},
      {"path", ArtAt("1.4"), 1, 0},        {"path, page number", ArtAt("1.4"), 0, 1},
  };
  // Of the barcode's objects only the group itself is assignable, and a plain group is not. A path
  // is refused only when asked with page numbers, while a text frame is accepted either way.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int v = -1;
    Call([&] { v = IsAssignableArt(host::HandleOfArt(c.art), c.pageNumber); });
    EXPECT_EQ(v, c.value);
  }
}

TEST_F(AssignTags, ArtInfoCollectsKindsFlagsAndAssignmentsOfTheVisibleObjects) {
  // Each set-tag targets "1.1", the object just added, so the tags land in turn on the "frame"
  // area text, the path text, the point text and the long frame. "select 1.4" then selects the
  // "frame" area text.
  ASSERT_EQ(h->Play("add-path 10 10 50 50\n"
                    "add-area-text 20 180 140 130 \"frame\"\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_L <HD>2T(-20~30)v110\n"
                    "add-path-text \"along\" 20 100 80 100 140 120\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_L 9t(-1~1)s\n"
                    "add-point-text 20 20 \"=Image\"\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_L <N1>T(-1~1)\n"
                    "add-area-text 20 180 140 130 \"long\"\n"
                    "set-tag 1.1 QLT_kwdrp_Assign_L " + std::string(400, '7') + "\n" +
                    "select 1.4"),
            0);
  host::Document& doc = *host::CurrentDocument();
  host::Art* group = host::NewArtObject(doc, host::ArtKind::Group);
  ASSERT_EQ(host::Place(group, kPlaceInsideOnTop, doc.currentLayer->root), 0);
  ASSERT_EQ(host::SetTagValue(group, kBarcodeRoleTagKey, "string", "Parent"), 0);
  ASSERT_EQ(host::SetTagValue(group, "QLT_kwdrp_JAN13__", "string", "VEXA4"), 0);
  ASSERT_EQ(host::SetTagValue(group, kAssignTagLayout, "string", "1"), 0);
  // The last bar alone gets the "Loc" role, which gives the group its span.
  host::Art* bars[3];
  for (host::Art*& b : bars) {
    b = host::NewArtObject(doc, host::ArtKind::Path);
    ASSERT_EQ(host::Place(b, kPlaceInsideOnBottom, group), 0);
    ASSERT_EQ(host::SetTagValue(b, kBarcodeRoleTagKey, "string", ""), 0);
  }
  ASSERT_EQ(host::SetTagValue(bars[2], kBarcodeRoleTagKey, "string", "Loc"), 0);

  ArtHandle* list = nullptr;
  int32_t count = 0;
  std::vector<ArtInfo> info;
  ResultCode r = -2;
  Call([&] {
    // An assertion inside the lambda returns only from the lambda, so r keeps -2 and the check
    // after Call fails instead.
    ASSERT_EQ(ListVisibleArt(&list, &count), 0);
    info.resize(static_cast<size_t>(count));
    r = BuildArtInfo(list, count, info.data());
  });
  ASSERT_EQ(r, 0);
  // The layer's group, the barcode group and its three bars, the five objects.
  ASSERT_EQ(count, 10);
  EXPECT_EQ(info[0].artKind, kArtKindLayerGroup);
  EXPECT_EQ(info[1].artKind, kArtKindBarcodeArt);
  EXPECT_EQ(info[1].spec.contentKind, kContentBarcodeGroup);
  EXPECT_EQ(info[1].spec.fieldNumber, 1);
  EXPECT_NE(info[1].spec.barcodeKind, -1);
  EXPECT_EQ(info[1].spec.barcodeGroupSpan, 3);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(info[static_cast<size_t>(i)].artKind, kArtKindBarcodeArt);
    EXPECT_EQ(info[static_cast<size_t>(i)].spec.contentKind, kContentNone);
  }
  // The over-long value: read within its bound and refused as a field number.
  EXPECT_EQ(info[5].artKind, kTextFrameArt);
  EXPECT_EQ(info[5].spec.fieldNumber, -1);
  EXPECT_EQ(info[5].spec.contentKind, kContentNone);
  // Point text: a page number, no fit, and its =Image text makes it a placeholder.
  EXPECT_EQ(info[6].spec.textFrameKind, 0);
  EXPECT_EQ(info[6].spec.assignKind, kAssignPageNumberFixed);
  EXPECT_EQ(info[6].spec.fitMode, -1);
  EXPECT_EQ(info[6].spec.contentKind, kContentImage);
  // The path text's lower-case "t" and "s" give fit mode 2 with the overflow switch on.
  EXPECT_EQ(info[7].spec.textFrameKind, 2);
  EXPECT_EQ(info[7].spec.fieldNumber, 9);
  EXPECT_EQ(info[7].spec.fitMode, 2);
  EXPECT_EQ(info[7].spec.onlyWhenOverflowing, 1);
  // The "frame" area text is the selected one, and its "v110" gives a leading of 1.1.
  EXPECT_EQ(info[8].spec.textFrameKind, 1);
  EXPECT_EQ(info[8].spec.assignKind, kAssignHeaderField);
  EXPECT_EQ(info[8].spec.fieldNumber, 2);
  EXPECT_EQ(info[8].spec.contentKind, kContentText);
  EXPECT_EQ(info[8].spec.flags & kAssignFlagSelected, kAssignFlagSelected);
  EXPECT_NEAR(info[8].spec.leadingRatio, 1.1, 1e-6);
  EXPECT_EQ(info[9].artKind, kPathArt);
  EXPECT_EQ(info[9].spec.fieldNumber, -1);
  // The list from ListVisibleArt is a handle the caller disposes.
  Call([&] { sAIMdMemory->MdMemoryDisposeHandle(list); });

  // A barcode whose "Loc" element lies in another group has no span.
  ASSERT_EQ(host::SetTagValue(bars[2], kBarcodeRoleTagKey, "string", ""), 0);
  Call([&] {
    ASSERT_EQ(ListVisibleArt(&list, &count), 0);
    info.resize(static_cast<size_t>(count));
    r = BuildArtInfo(list, count, info.data());
    sAIMdMemory->MdMemoryDisposeHandle(list);
  });
  ASSERT_EQ(r, 0);
  EXPECT_EQ(info[1].spec.barcodeGroupSpan, kNoBarcodeGroupSpan);

  // Under another key the same objects have no assignment.
  std::snprintf(gVexaGlobals->activeAssignTagKey, sizeof gVexaGlobals->activeAssignTagKey, "%s", kAssignTagSerial);
  AssignSpec s = Fresh(1);
  Call([&] { EXPECT_EQ(ReadArtAssignSpec(HandleAt("1.4"), &s, kContentText), 0); });
  EXPECT_EQ(s.fieldNumber, -1);
  EXPECT_EQ(s.contentKind, kContentNone);
}

}  // namespace
