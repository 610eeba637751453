// Code 128 data stages: tokens to internal bytes, the optimiser's set
// choices, symbol values and the check, the data check as a whole, bad
// input, and the length-prefixed adapters over the global outputs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Code128Notation.h"
#include "Code128RecordCheck.h"
#include "barcode/linear/encoders/Code128.h"
#include "core/VexaGlobals.h"

namespace code128test {
namespace {

// ---- stage 1

struct TagCase {
  std::string text;
  std::string kept;     // notation, tags kept (manual encoding)
  std::string dropped;  // notation, tags dropped (automatic encoding)
};

TEST(Code128Tags, TokensBecomeBytesOrVanish) {
  const TagCase kCases[] = {
      {"a<GS>b", "a[GS]b", "ab"},
      {"<CODE B>abc", "[B]abc", "abc"},
      {"<CODE A><CODE B><CODE C><SHIFT>", "[A][B][C][SHIFT]", ""},
      {"<FNC 1>01<FNC 2><FNC 3><FNC 4>x", "[FNC1]01[FNC2][FNC3][FNC4]x", "01x"},
      {"<NUL><SOH><US><DEL>", "[NUL][SOH][US][DEL]", ""},
      // Alternative spellings give the same bytes.
      {"<TAB><HT><IS4><IS3><IS2><IS1>", "[HT][HT][FS][GS][RS][US]", ""},
      // Comments vanish in both modes; an unclosed one is text.
      {"a<;note>b", "ab", "ab"},
      {"<;>x<;<GS>>y", "x>y", "x>y"},  // a comment ends at the first '>'
      {"a<;unclosed", "a<;unclosed", "a<;unclosed"},
      {"a<;", "a<;", "a<;"},
      // CR and LF vanish first, so a token broken by a line break still reads.
      {"a\r\nb<G\nS>", "ab[GS]", "ab"},
      // Unknown or wrongly cased tokens stay text; so does a lone '<'.
      {"<XY><gs><CODE D><FNC 5><GS", "<XY><gs><CODE D><FNC 5><GS", "<XY><gs><CODE D><FNC 5><GS"},
      {"<<GS>>", "<[GS]>", "<>"},
      {"x<", "x<", "x<"},
      // Other bytes are copied, whatever they are.
      {"\xC3\xA9", "{C3}{A9}", "{C3}{A9}"},
  };
  for (const TagCase& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Notation(ParseCode128ControlTags(c.text, false)), c.kept);
    EXPECT_EQ(Notation(ParseCode128ControlTags(c.text, true)), c.dropped);
  }
}

TEST(Code128Tags, LengthPrefixedFormReadsAtMostTheGivenLength) {
  unsigned char text[256], out[256];
  const std::string s = "<CODE B>ab<GS>";
  text[0] = static_cast<unsigned char>(s.size());
  std::memcpy(text + 1, s.data(), s.size());
  EXPECT_EQ(ParseCode128ControlTags(text, out, 0, static_cast<short>(s.size())), 1);
  EXPECT_EQ(Notation(std::string(reinterpret_cast<char*>(out + 1), out[0])), "[B]ab[GS]");
  EXPECT_EQ(ParseCode128ControlTags(text, out, 0, 10), 1);
  EXPECT_EQ(Notation(std::string(reinterpret_cast<char*>(out + 1), out[0])), "[B]ab");
  EXPECT_EQ(ParseCode128ControlTags(text, out, 0, 1000), 1);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(ParseCode128ControlTags(text, out, 1, -1), 1);
  EXPECT_EQ(out[0], 0);
}

// ---- stage 2

struct SetCase {
  std::string data;      // notation
  std::string internal;  // notation
};

TEST(Code128Optimiser, ChoosesTheSetsOfTheRules) {
  const SetCase kCases[] = {
      {"12", "[C]12"},
      {"123", "[B]123"},
      {"1234", "[C]1234"},
      {"12345", "[C]1234[B]5"},
      {"12A", "[B]12A"},
      {"A1234", "[B]A[C]1234"},
      {"A12345", "[B]A1[C]2345"},
      {"A123B", "[B]A123B"},
      // A control character after text that set B started: Start A instead.
      {"12[SOH]", "[A]12[SOH]"},
      {"a[SOH]b", "[B]a[SHIFT][SOH]b"},
      {"a[SOH][STX]b", "[B]a[A][SOH][STX][SHIFT]b"},
      {"[SOH]ab", "[A][SOH][B]ab"},
      // Beyond the table: a B-only byte behind stops the look-back.
      {"ABC[SOH]", "[A]ABC[SOH]"},
      {"abc[SOH]", "[B]abc[SHIFT][SOH]"},
      {"[SOH]a[SOH]", "[A][SOH][SHIFT]a[SOH]"},
      {"[SOH]ab[SOH]", "[A][SOH][B]ab[SHIFT][SOH]"},
      {"12345[SOH]", "[C]1234[A]5[SOH]"},
      {"abc12345678xyz", "[B]abc[C]12345678[B]xyz"},
      {"AB1234567C", "[B]AB1[C]234567[B]C"},
      {"ab12cd", "[B]ab12cd"},
      {"1", "[B]1"},
      // FNC1s (from GS1 preparation) before any set wait for it; two digits
      // up to an FNC1 start set C.
      {"[FNC1]12", "[C][FNC1]12"},
      {"12[FNC1]3A", "[C]12[FNC1][B]3A"},
      // The look-back passes excluded bytes ("x" here) whatever their set.
      {"Ax1[SOH]", "[A]Ax1[SOH]"},
  };
  for (const SetCase& c : kCases) {
    SCOPED_TRACE(c.data);
    const Code128Optimized o = OptimizeCode128CodeSets(Internal(c.data), "x", false, false);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(Notation(o.internal), c.internal);
  }
}

TEST(Code128Optimiser, CleanUpTurnsAShortSetBIntoAShift) {
  // "a" needs set B because the excluded "x" after it is not in set A; the
  // CODE B followed by CODE A becomes SHIFT and the CODE A is dropped.
  const Code128Optimized o = OptimizeCode128CodeSets(Internal("[SOH]ax[SOH][SOH]"), "x", false, false);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[A][SOH][SHIFT]ax[SOH][SOH]");
  EXPECT_EQ(Values(EncodeCode128(o.internal, "x").symbolData), "103 65 98 65 65 65 11");
}

TEST(Code128Optimiser, ExcludedBytesRideAlongWithoutWeight) {
  // The brackets neither start set B nor break the digit run.
  Code128Optimized o = OptimizeCode128CodeSets("(12)34", "()", false, false);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[C](12)34");
  o = OptimizeCode128CodeSets("AB(12)34", "()", false, false);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[B]AB[C](12)34");
}

TEST(Code128Optimiser, Gs1PlacesFnc1sAndCorrectsTheGtin) {
  Code128Optimized o =
      OptimizeCode128CodeSets("(01)04901234567894(17)060721(30)05(10)XYZ", "", true, true);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[C][FNC1](01)04901234567894(17)060721(30)05([FNC1]10[B])XYZ");
  EXPECT_EQ(o.excluded, "()");
  EXPECT_EQ(o.corrected, "(01)04901234567894(17)060721(30)05(10)XYZ");

  // The delimiter is the first non-alphanumeric byte; its pair joins the
  // caller's excluded characters.
  o = OptimizeCode128CodeSets("[01]0490123456789[10]A", " ", true, true);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(o.excluded, " []");
  EXPECT_EQ(o.corrected, "[01]04901234567894[10]A");
  EXPECT_EQ(Notation(o.internal), "[C][FNC1][01]04901234567894[10[B]]A");

  o = OptimizeCode128CodeSets("(01)04901234567891", "", true, true);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(o.corrected, "(01)04901234567894");

  // Variable-length AIs get their FNC1; a fixed-length one none.
  o = OptimizeCode128CodeSets("(10)ABC(21)XYZ(11)060721(10)A", "", true, true);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[B][FNC1](10)ABC([FNC1]21)XYZ([FNC1][C]11)060721(10[B])A");

  // Digits after an FNC1 count towards the four that enter set C from B.
  o = OptimizeCode128CodeSets("(21)A123(10)X", "", true, true);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[B][FNC1](21)A1[C]23([FNC1]10[B])X");

  // Three digits up to an FNC1 start set C in GS1-128.
  o = OptimizeCode128CodeSets("(10)1(21)X", "", true, true);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[C][FNC1](10)[B]1([FNC1]21)X");

  // Without FNC1 insertion the data is only corrected and started with FNC1.
  o = OptimizeCode128CodeSets("(01)0490123456789", "", true, false);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(Notation(o.internal), "[C][FNC1](01)04901234567894");
}

TEST(Code128Optimiser, RefusesDataItCannotPlan) {
  struct Case {
    std::string data;
    bool gs1, fnc1;
  };
  const Case kCases[] = {
      {"abc", false, true},                      // FNC1 insertion without GS1-128
      {"", false, false},                        // empty
      {Internal("ab[B]c"), false, false},        // set markers are the optimiser's own
      {Internal("ab[SHIFT]c"), false, false},
      {Internal("[C]12"), true, true},
      {"0104901234567894", true, true},          // no delimited AI
      {"(10)AB(1234567)XY", true, true},         // a missing delimiter
      {"(10)AB(21XYZ12", true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Notation(c.data));
    EXPECT_FALSE(OptimizeCode128CodeSets(c.data, "", c.gs1, c.fnc1).ok);
  }
  // FNC1 growth past 255 bytes: refused, never cut.
  std::string grown;
  for (int i = 0; i < 49; ++i) grown += "(10)A";
  EXPECT_FALSE(OptimizeCode128CodeSets(grown, "", true, true).ok);
  // Set markers past 255 bytes: a string of alternating shifts.
  std::string alternating;
  for (int i = 0; i < 124; ++i) alternating += Internal("a[SOH]");
  EXPECT_FALSE(OptimizeCode128CodeSets(alternating, "", false, false).ok);
}

// ---- stage 3

struct ValueCase {
  std::string internal;  // notation
  std::string excluded;
  std::string values;    // start .. check; empty: invalid
  std::string text;
};

TEST(Code128Encoder, SymbolValuesAndCheck) {
  const ValueCase kCases[] = {
      {"[B]abc", "", "104 65 66 67 90", "abc"},
      {"[C]12", "", "105 12 14", "12"},
      {"[C]1234[B]5", "", "105 12 34 100 21 54", "12345"},
      {"[A]12[SOH]", "", "103 17 18 65 42", "12"},
      {"[B]a[SHIFT][SOH]b", "", "104 65 98 65 66 0", "ab"},
      {"[A]ABC[SHIFT]d", "", "103 33 34 35 98 68 11", "ABCd"},
      {"[B][FNC4]i", "", "104 100 73 41", "i"},
      {"[A][FNC4][SOH]", "", "103 101 65 25", ""},
      {"[B]x[FNC2]y[FNC3]", "", "104 88 97 89 96 7", "xy"},
      {"[C][FNC1]12", "", "105 102 12 25", "12"},
      // Excluded bytes: skipped, shown; between the digits of a pair too.
      {"[C](12)", "()", "105 12 14", "(12)"},
      {"[C]1)2", "()", "105 12 14", "1)2"},
      {"[B](A)", "()", "104 33 34", "(A)"},
      // A set marker right after SHIFT is judged against the shifted set.
      {"[B]a[SHIFT][C]12", "", "104 65 98 99 12 92", "a12"},
  };
  for (const ValueCase& c : kCases) {
    SCOPED_TRACE(c.internal);
    const EncodedSymbol e = EncodeCode128(Internal(c.internal), c.excluded);
    ASSERT_TRUE(e.valid);
    EXPECT_EQ(Values(e.symbolData), c.values);
    EXPECT_EQ(e.displayText, c.text);
  }
  const EncodedSymbol e = EncodeCode128(Internal("[B]abc"), "");
  EXPECT_EQ(e.checkText, " 90");
  EXPECT_EQ(EncodeCode128(Internal("[C]1234[B]5"), "").checkText, " 54");
  EXPECT_EQ(EncodeCode128(Internal("[B]a[SHIFT][SOH]b"), "").checkText, "  0");
  EXPECT_EQ(EncodeCode128(Internal("[B]AB[C](12)34"), "()").checkText, "102");
}

TEST(Code128Encoder, RefusesWhatTheSetsCannotCarry) {
  const std::pair<const char*, const char*> kCases[] = {
      {"", ""},
      {"abc", ""},                // no start
      {"[SHIFT]a", ""},
      {"[FNC1]12", ""},
      {"[B][B]abc", ""},          // a set marker naming the set in force
      {"[C]12[C]34", ""},
      {"[C]123", ""},             // a lone digit in set C
      {"[C]1A2", ""},             // only excluded bytes between a pair's digits
      {"[C]1[FNC1]2", ""},
      {"[C]1[B]2", ""},
      {"[C]1)2", "("},
      {"[C][SHIFT]12", ""},       // SHIFT, FNC2, FNC4 or a letter in set C
      {"[C][FNC2]12", ""},
      {"[C][FNC4]12", ""},
      {"[C]12A", ""},
      {"[A]a", ""},               // lower case in set A
      {"[B][SOH]", ""},           // a control character in set B
      {"[B]a[SHIFT]", ""},        // a shift with nothing to shift
      {"[B]a[SHIFT][SHIFT]b", ""},
      {"[B]a{80}", ""},           // bytes outside the code sets
      {"[B]a{F4}", ""},
      {"[A]{FF}", ""},
  };
  for (const auto& c : kCases) {
    std::string internal = Internal(c.first);
    for (size_t i; (i = internal.find('{')) != std::string::npos;)
      internal.replace(i, 4, 1, static_cast<char>(std::stoi(internal.substr(i + 1, 2), nullptr, 16)));
    SCOPED_TRACE(c.first);
    const EncodedSymbol e = EncodeCode128(internal, c.second);
    EXPECT_FALSE(e.valid);
    EXPECT_EQ(e.symbolData, "");
    EXPECT_EQ(e.displayText, "");
    EXPECT_EQ(e.checkText, "??");
  }
}

TEST(Code128Encoder, HoldsAtMost249InternalBytes) {
  const std::string ok = Internal("[B]") + std::string(248, 'A');
  const EncodedSymbol e = EncodeCode128(ok, "");
  ASSERT_TRUE(e.valid);
  EXPECT_EQ(e.symbolData.size(), 250u);
  EXPECT_FALSE(EncodeCode128(ok + "A", "").valid);
}

// ---- the data check

struct CheckCase {
  std::string data;
  std::string excluded;
  bool autoEncode, gs1;
  std::string values;  // empty: invalid
  std::string text;
  std::string dataAfter;
};

TEST(Code128Check, BothModesFromTheTypedData) {
  const CheckCase kCases[] = {
      // Automatic: tags vanish, the optimiser chooses.
      {"a<GS>b", "", true, false, "104 65 66 95", "ab", "a<GS>b"},
      {"<CODE A>12", "", true, false, "105 12 14", "12", "<CODE A>12"},
      {"AB(12)34", "()", true, false, "104 33 34 99 12 34 102", "AB(12)34", "AB(12)34"},
      // GS1-128: the corrected text goes back into the record.
      {"(01)04901234567894(17)060721(30)05(10)XYZ", "", true, true,
       "105 102 1 4 90 12 34 56 78 94 17 6 7 21 30 5 102 10 100 56 57 58 4",
       "(01)04901234567894(17)060721(30)05(10)XYZ", "(01)04901234567894(17)060721(30)05(10)XYZ"},
      {"(01)0490123456789(17)060721", "", true, true, "105 102 1 4 90 12 34 56 78 94 17 6 7 21 4",
       "(01)04901234567894(17)060721", "(01)04901234567894(17)060721"},
      {"(01)04901234567891", "", true, true, "105 102 1 4 90 12 34 56 78 94 29", "(01)04901234567894",
       "(01)04901234567894"},
      // Manual: the user's sets; gs1 plays no part.
      {"<CODE B>abc", "", false, true, "104 65 66 67 90", "abc", "<CODE B>abc"},
      {"<CODE C><FNC 1>0104901234567891", "", false, true, "105 102 1 4 90 12 34 56 78 91 2",
       "0104901234567891", "<CODE C><FNC 1>0104901234567891"},
      {"<CODE B>a<;note>b\r\n", "", false, false, "104 65 66 95", "ab", "<CODE B>a<;note>b\r\n"},
      // An unknown token is text in either mode.
      {"<CODE B><XY>", "", false, false, "104 28 56 57 30 20", "<XY>", "<CODE B><XY>"},
      {"a<XY>", "", true, false, "104 65 28 56 57 30 50", "a<XY>", "a<XY>"},
  };
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.data);
    const EncodedSymbol e = CheckCode128Record(c.data, c.excluded, c.autoEncode, c.gs1);
    ASSERT_TRUE(e.valid);
    EXPECT_EQ(Values(e.symbolData), c.values);
    EXPECT_EQ(e.displayText, c.text);
    EXPECT_EQ(e.data, c.dataAfter);
  }
  EXPECT_EQ(CheckCode128Record("<CODE B>abc", "", false, false).checkText, " 90");
  EXPECT_EQ(CheckCode128Record("(01)04901234567894(17)060721(30)05(10)XYZ", "", true, true).checkText, "  4");
}

TEST(Code128Check, BadInputIsInvalidNeverCut) {
  std::string gs1Grown;  // 249 bytes that FNC1s would take past 255
  for (int i = 0; i < 49; ++i) gs1Grown += "(10)A";
  gs1Grown += "BBBB";
  ASSERT_EQ(gs1Grown.size(), 249u);
  std::string gtinGrown = "(01)0490123456789(10)";  // 249 bytes that grow to 250
  gtinGrown += std::string(249 - gtinGrown.size(), 'A');

  const CheckCase kCases[] = {
      {"abc", "", false, false, "", "", ""},                    // manual without a start
      {"<CODE B><CODE B>abc", "", false, false, "", "", ""},
      {"<CODE C>123", "", false, false, "", "", ""},            // a lone digit in set C
      {"<CODE C><SHIFT>12", "", false, false, "", "", ""},
      {"<CODE C>1A2", "", false, false, "", "", ""},
      {"<CODE C>12<XY>", "", false, false, "", "", ""},        // unknown tokens are text, not set C
      {"<CODE B><SOH>", "", false, false, "", "", ""},          // outside the set
      {"<CODE B>\xC3\xA9", "", false, false, "", "", ""},       // outside every set
      {"caf\xC3\xA9", "", true, false, "", "", ""},
      {"<CODE B>a\xFB" "b", "", false, false, "", "", ""},      // bytes that would read as FNC1
      {"a\xFB" "b", "", true, false, "", "", ""},
      {"a\xFF", "", true, false, "", "", ""},
      {"", "", true, false, "", "", ""},
      {"<GS>", "", true, false, "", "", ""},                    // nothing left after the tags
      {"0104901234567894", "", true, true, "", "", ""},         // GS1 without delimited AIs
      {"(10)AB(1234567)XY", "", true, true, "", "", ""},
      {std::string(250, 'A'), "", true, false, "", "", ""},     // 250 bytes
      {"<;note>" + std::string(243, 'A'), "", true, false, "", "", ""},  // even when tags shrink it
      {std::string(249, 'A'), "", true, false, "", "", ""},     // 250 internal bytes
      {gs1Grown, "", true, true, "", "", ""},
      {gtinGrown, "", true, true, "", "", ""},
  };
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(Notation(c.data));
    const EncodedSymbol e = CheckCode128Record(c.data, c.excluded, c.autoEncode, c.gs1);
    EXPECT_FALSE(e.valid);
    EXPECT_EQ(e.symbolData, "");
    EXPECT_EQ(e.checkText, "??");
  }
  EXPECT_TRUE(CheckCode128Record(std::string(248, 'A'), "", true, false).valid);
}

// ---- adapters over the global outputs

class Code128Adapters : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gVexaGlobals;
    globals_ = std::make_unique<VexaGlobals>();
    std::memset(globals_.get(), 0xAA, sizeof(VexaGlobals));
    gVexaGlobals = globals_.get();
  }
  void TearDown() override { gVexaGlobals = saved_; }
  static std::string Text(const unsigned char* lp) { return std::string(reinterpret_cast<const char*>(lp + 1), lp[0]); }
  static void Set(unsigned char* lp, const std::string& s) {
    lp[0] = static_cast<unsigned char>(s.size());
    std::memcpy(lp + 1, s.data(), s.size());
  }
  VexaGlobals* saved_ = nullptr;
  std::unique_ptr<VexaGlobals> globals_;
};

TEST_F(Code128Adapters, EncodeFillsTheGlobalOutputs) {
  unsigned char data[256];
  Set(data, Internal("[B]abc"));
  char check[4];
  ASSERT_EQ(EncodeCode128Data(data, "", check), 1);
  EXPECT_STREQ(check, " 90");
  EXPECT_EQ(Text(gVexaGlobals->displayText), "abc");
  EXPECT_EQ(Text(gVexaGlobals->secondaryText), "");
  EXPECT_EQ(Values(Text(gVexaGlobals->symbolData)), "104 65 66 67 90");

  Set(data, Internal("[C]123"));
  EXPECT_EQ(EncodeCode128Data(data, "", check), 0);
  EXPECT_STREQ(check, "??");
  EXPECT_EQ(gVexaGlobals->displayText[0], 0);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
}

TEST_F(Code128Adapters, OptimiseRewritesInPlaceWithinItsBuffers) {
  unsigned char data[256], corrected[256];
  char excluded[64] = "";
  Set(data, "(01)0490123456789(10)A");
  ASSERT_EQ(OptimizeCode128CodeSets(data, excluded, sizeof excluded, 1, 1, corrected), 1);
  EXPECT_EQ(Notation(Text(data)), "[C][FNC1](01)04901234567894(10[B])A");
  EXPECT_STREQ(excluded, "()");
  EXPECT_EQ(Text(corrected), "(01)04901234567894(10)A");

  // No room for the delimiter pair: refused rather than encoding brackets.
  char tight[3] = "x";
  Set(data, "(10)A");
  EXPECT_EQ(OptimizeCode128CodeSets(data, tight, sizeof tight, 1, 1, corrected), 0);
  EXPECT_STREQ(tight, "x");

  // 255 bytes that FNC1s would grow: refused, the data left as it was.
  std::string full;
  for (int i = 0; i < 51; ++i) full += "(10)A";
  Set(data, full);
  char list[64] = "";
  EXPECT_EQ(OptimizeCode128CodeSets(data, list, sizeof list, 1, 1, corrected), 0);
  EXPECT_EQ(Text(data), full);
}

}  // namespace
}  // namespace code128test
