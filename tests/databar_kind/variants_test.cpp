// The fourteen DataBar variants of the one panel (omnidirectional,
// truncated, stacked, stacked omnidirectional, Limited, Expanded, Expanded
// Stacked, each alone and with a composite): each made, saved as SVG,
// reopened and selected again with the same panel values; its tags, its
// preset record and "Last Setting" give back the record; switching to every
// other variant of its kind keeps the data valid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "KindPanel.h"
#include "barcode/twod/RSS14Ctrlr.h"
#include "barcode/twod/RSSExpandedCtrlr.h"
#include "barcode/twod/RSSLimitedCtrlr.h"
#include "core/TextHelpers.h"

namespace {

using WriteFn = ResultCode (*)(PresetRecordText&, const Params_RSS*);
using ReadFn = void (*)(const PresetRecordText&, Params_RSS*, int16_t);
using DefaultsFn = void (*)(Params_RSS*);

struct VariantCase {
  const char* name;
  const char* kind;       // menu text
  const char* variant;    // line of the variant list
  int line;
  const char* data;       // other than the built-in data
  const char* composite;  // "" for a variant without one
  WriteFn write;
  ReadFn read;
  DefaultsFn fill;
  std::vector<const char*> siblings;  // the kind's other variants
};

const char kOmni[] = "GS1 データバー タイプ１, CC-A/B";
const char kLimited[] = "GS1 データバー タイプ２, CC-A/B";
const char kExpanded[] = "GS1 データバー タイプ３, CC-A/B";
const std::vector<const char*> kOmniLines = {"標準型", "切詰型", "二層型", "標準二層型", "標準型 CC-A", "切詰型 CC-B",
                                             "二層型 CC-A", "標準二層型 CC-B"};
const std::vector<const char*> kLimitedLines = {"限定型", "限定型 CC-A", "限定型 CC-B"};
const std::vector<const char*> kExpandedLines = {"拡張型", "拡張多層型", "拡張型 CC-A", "拡張多層型 CC-B"};

#define RSS14_IO RSS14Ctrlr::WritePresetRecord, RSS14Ctrlr::ReadPresetRecord, rss14::FillDefaults
#define LIMITED_IO RSSLimitedCtrlr::WritePresetRecord, RSSLimitedCtrlr::ReadPresetRecord, rsslimited::FillDefaults
#define EXPANDED_IO \
  RSSExpandedCtrlr::WritePresetRecord, RSSExpandedCtrlr::ReadPresetRecord, rssexpanded::FillDefaults

const VariantCase kCases[] = {
    {"Omni", kOmni, "標準型", 0, "(01)0451234567890", "", RSS14_IO, kOmniLines},
    {"OmniCCA", kOmni, "標準型 CC-A", 5, "(01)0451234567890", "(10)LOT7", RSS14_IO, kOmniLines},
    {"Truncated", kOmni, "切詰型", 1, "(01)0451234567890", "", RSS14_IO, kOmniLines},
    {"TruncatedCCB", kOmni, "切詰型 CC-B", 11, "(01)0451234567890", "(21)abc", RSS14_IO, kOmniLines},
    {"Stacked", kOmni, "二層型", 2, "(01)0451234567890", "", RSS14_IO, kOmniLines},
    {"StackedCCA", kOmni, "二層型 CC-A", 7, "(01)0451234567890", "(11)991231", RSS14_IO, kOmniLines},
    {"StackedOmni", kOmni, "標準二層型", 3, "(01)0451234567890", "", RSS14_IO, kOmniLines},
    {"StackedOmniCCB", kOmni, "標準二層型 CC-B", 13, "(01)0451234567890", "(10)ABC123", RSS14_IO, kOmniLines},
    {"Limited", kLimited, "限定型", 0, "(01)1512345678901", "", LIMITED_IO, kLimitedLines},
    {"LimitedCCA", kLimited, "限定型 CC-A", 2, "(01)1512345678901", "(21)A12345", LIMITED_IO, kLimitedLines},
    {"Expanded", kExpanded, "拡張型", 0, "(01)90012345678908(3103)001750", "", EXPANDED_IO, kExpandedLines},
    {"ExpandedCCA", kExpanded, "拡張型 CC-A", 3, "(10)ABC123(21)x", "(90)12BCR41", EXPANDED_IO, kExpandedLines},
    {"ExpandedStacked", kExpanded, "拡張多層型", 1, "(21)abc-DEF_12!", "", EXPANDED_IO, kExpandedLines},
    {"ExpandedStackedCCB", kExpanded, "拡張多層型 CC-B", 7, "(01)04901234567894(10)AB", "(17)070401",
     EXPANDED_IO, kExpandedLines},
};

// The controls whose shown values tell one barcode from another.
const int kShownControls[] = {1887, 1889, 1965, 1966, 1021, 1891, 1894, 1896, 1901, 1903, 1904, 1906,
                              1913, 1916, 1919, 1922, 1925, 1930, 1938, 1951, 1954, 1957};

class DataBarVariants : public vexatest::KindPanelTest, public ::testing::WithParamInterface<VariantCase> {
 protected:
  DataBarVariants() : KindPanelTest(GetParam().kind) {}
  Params_RSS& Record() { return RecordAs<Params_RSS>(); }
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (int id : kShownControls) out.push_back(std::to_string(id) + "=" + Text(id));
    out.push_back("1898=" + std::to_string(Checked(1898)));
    out.push_back("1899=" + std::to_string(Checked(1899)));
    return out;
  }
  std::string PresetOf(const Params_RSS& r) {
    PresetRecordText text;
    EXPECT_EQ(GetParam().write(text, &r), 0);
    return text.bytes;
  }
};

TEST_P(DataBarVariants, MadeSavedReopenedAndReadBack) {
  const VariantCase& c = GetParam();
  // Values other than the built-in ones in every part of the panel.
  ASSERT_EQ(Play(std::string("choose 1887 \"") + c.variant + "\""), 0);
  std::string script = std::string("set 1965 \"") + c.data + "\"\n";
  if (*c.composite) script += std::string("set 1021 \"") + c.composite + "\"\nset 1919 0.6\nset 1954 150\n";
  if (c.line == 1 && c.kind == kExpanded) script += "choose 1889 6\n";
  script += "set 1901 150\nset 1925 2\nset 1930 1.5\nset 1913 0.3\nset 1938 -20\nset 1951 2\nset 1957 50\n"
            "check 1898 on\ncheck 1899 on\nchoose 1903 \"バーのみの幅(mm)×高さ(mm):\"";
  if (Enabled(1922)) script += "\nset 1922 0.4";
  ASSERT_EQ(Play(script), 0);
  ASSERT_EQ(Record().variant, c.line);
  ASSERT_TRUE(Enabled(1909)) << Text(1966);
  ASSERT_EQ(Play("click 1909"), 0);
  const std::vector<std::string> shown = Shown();
  const Params_RSS made = Record();
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups().front(), "a"), std::to_string(c.line));
  EXPECT_EQ(Tag(Groups().front(), "X"), std::string(LengthPrefixedView(made.data)));

  // The preset record gives back a record that writes the same record.
  const std::string preset = PresetOf(made);
  Params_RSS fromPreset{};
  std::strcpy(fromPreset.presetFileName, made.presetFileName);
  std::strcpy(fromPreset.presetName, made.presetName);
  c.fill(&fromPreset);
  PresetRecordText text;
  text.bytes = preset;
  c.read(text, &fromPreset, 0);
  EXPECT_EQ(PresetOf(fromPreset), preset);

  // Saved, reopened, selected: the same panel, after the panel showed another record.
  vexatest::TempDir dir;
  ASSERT_EQ(Play("save " + dir.path() + "/databar.svg"), 0);
  ASSERT_EQ(Play("deselect\nchoose 1887 \"" + std::string(c.siblings.front()) + "\"\nset 1901 100\nset 1925 0"), 0);
  ASSERT_EQ(Play("open " + dir.path() + "/databar.svg\nselect-barcode 1"), 0);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(PresetOf(Record()), preset);

  // Switching to each other variant of the kind keeps the data valid.
  for (const char* line : c.siblings) {
    SCOPED_TRACE(line);
    ASSERT_EQ(Play(std::string("choose 1887 \"") + line + "\""), 0);
    EXPECT_TRUE(Enabled(1909)) << Text(1965) << " / " << Text(1021);
    EXPECT_EQ(Text(1965), std::string(LengthPrefixedView(made.data)));
  }

  // "Last Setting" across a restart: the variant chosen last and the data.
  ASSERT_EQ(Play(std::string("deselect\nchoose 1887 \"") + c.variant + "\""), 0);
  std::vector<std::string> before = Shown();
  ASSERT_EQ(Play("restart\nnew-document\n" + ChooseKind()), 0);
  ASSERT_NE(Ctrlr(), nullptr);
  std::vector<std::string> after = Shown();
  EXPECT_EQ(after, before);
}

TEST_P(DataBarVariants, ASymbolHeightBelowItsMarginsAndCompositeLeavesTheBarsAtZero) {
  const VariantCase& c = GetParam();
  std::string script = std::string("choose 1887 \"") + c.variant + "\"\nset 1965 \"" + c.data + "\"\n";
  if (*c.composite) script += std::string("set 1021 \"") + c.composite + "\"\n";
  ASSERT_EQ(Play(script + "set 1930 2\nset 1932 3"), 0);
  // Asked for less than the margins, the bars stay at 0 and the panel shows
  // the height they give.
  ASSERT_EQ(Play("set 1906 0"), 0);
  EXPECT_EQ(Text(1916), "0");
  const std::string least = Text(1906);
  EXPECT_GT(std::strtod(least.c_str(), nullptr), 4.99);
  ASSERT_EQ(Play("set 1906 " + least), 0);
  EXPECT_EQ(Text(1916), "0");
  EXPECT_EQ(Text(1906), least);
  if (Enabled(1916)) {
    ASSERT_EQ(Play("set 1916 6\nset 1916 0"), 0);
    EXPECT_EQ(Text(1906), least);
  }
  // Made and selected again, the barcode keeps them.
  ASSERT_EQ(Play("click 1909\ndeselect\nselect-barcode 1"), 0);
  EXPECT_EQ(Text(1916), "0");
  EXPECT_EQ(Text(1906), least);
}

INSTANTIATE_TEST_SUITE_P(All, DataBarVariants, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VariantCase>& i) { return std::string(i.param.name); });

}  // namespace
