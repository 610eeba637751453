// The script language and the host's command-line pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "Host.h"
#include "Script.h"

namespace {

TEST(ScriptWords, QuotesEscapesAndComments) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"menu \"バーコードVEXA4\" \"UPC A, アドオン\"", {"menu", "バーコードVEXA4", "UPC A, アドオン"}},
      {"  answer   ok  # a comment", {"answer", "ok"}},
      {"expect-alert \"a\\nb \\\"q\\\" \\\\\"", {"expect-alert", "a\nb \"q\" \\"}},
      {"echo \"\" x", {"echo", "", "x"}},
      {"# only a comment", {}},
      {"set 1001 \"#not a comment\"", {"set", "1001", "#not a comment"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(host::SplitWords(c.line, &words, &error)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  std::vector<std::string> words;
  std::string error;
  EXPECT_FALSE(host::SplitWords("menu \"unclosed", &words, &error));
}

TEST(ScriptParse, NamesTheLineOfAnUnusableCommand) {
  std::vector<host::ScriptLine> lines;
  std::string error;
  EXPECT_FALSE(host::ParseScript("menus\n\nfrobnicate 1\n", &lines, &error));
  EXPECT_EQ(error, "line 3: unknown command \"frobnicate\"");
  lines.clear();
  EXPECT_FALSE(host::ParseScript("answer\n", &lines, &error));
  EXPECT_EQ(error, "line 1: usage: answer ok|cancel|yes|no|dont-show");
  lines.clear();
  ASSERT_TRUE(host::ParseScript("\xEF\xBB\xBFmenus\n# x\nquit\n", &lines, &error)) << error;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].number, 3);
}

TEST(FaultSpecs, ParseNthCallKeyAndCode) {
  const struct {
    const char* text;
    bool ok;
    const char* call;
    int nth;
    const char* key;
    SPErr code;
  } cases[] = {
      {"Blocks.AllocateBlock:3", true, "Blocks.AllocateBlock", 3, "", FourCC("FAIL")},
      {"Blocks.AllocateBlock@TextBuffer2=-108", true, "Blocks.AllocateBlock", 0, "TextBuffer2", -108},
      {"Menu.AddMenuItem:1=DOC?", true, "Menu.AddMenuItem", 1, "", FourCC("DOC?")},
      {"Menu:1", false, "", 0, "", 0},
      {"Menu.AddMenuItem:0", false, "", 0, "", 0},
      {"Menu.AddMenuItem", false, "", 0, "", 0},
      {"Menu.AddMenuItem:x", false, "", 0, "", 0},
  };
  for (auto& c : cases) {
    host::FaultSpec spec;
    std::string error;
    ASSERT_EQ(host::ParseFaultSpec(c.text, &spec, &error), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(spec.call, c.call);
    EXPECT_EQ(spec.nth, c.nth);
    EXPECT_EQ(spec.key, c.key);
    EXPECT_EQ(spec.code, c.code);
  }
}

TEST(SuiteNames, ShortNamesUsedInCallNames) {
  EXPECT_EQ(host::ShortSuiteName("SP Blocks Suite"), "Blocks");
  EXPECT_EQ(host::ShortSuiteName("AI File Path Suite"), "FilePath");
  EXPECT_EQ(host::ShortSuiteName("SP Plug-ins Suite"), "Plugins");
  EXPECT_EQ(host::CodeText(FourCC("DOC?")), "'DOC?' (0x444F433F)");
  EXPECT_EQ(host::CodeText(-108), "-108");
}

}  // namespace

namespace {

// Every suite call the host's sources enter must be listed, or --fail would
// refuse a real call name.
TEST(SuiteCalls, EveryEnteredCallIsListed) {
  host::Options o;
  o.echo = false;
  o.profileDir = "/tmp";
  host::Host h(o);
  const std::vector<std::string> listed = h.CallNames();
  const std::string command = std::string("grep -rhoE 'HOST_ENTER\\(\"[A-Za-z]+\\.[A-Za-z0-9]+\"' '") + VEXA_SOURCE_DIR +
                              "/host/src' | sed 's/HOST_ENTER(\"//; s/\"//' | sort -u";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[256];
  int entered = 0;
  while (std::fgets(line, sizeof line, p) != nullptr) {
    std::string call(line);
    while (!call.empty() && (call.back() == '\n' || call.back() == '\r')) call.pop_back();
    ++entered;
    EXPECT_NE(std::find(listed.begin(), listed.end(), call), listed.end()) << call << " is entered but not listed";
  }
  pclose(p);
  EXPECT_GT(entered, 100);
}

}  // namespace
