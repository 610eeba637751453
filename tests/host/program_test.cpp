// The host program's command line and exit status, with the built module.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "HostFixture.h"

namespace {
using vexatest::RunHostProgram;
using vexatest::TempDir;

bool Has(const vexatest::HostRun& run, const std::string& text) {
  return std::any_of(run.transcript.begin(), run.transcript.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(HostProgram, ExitStatusTellsSuccessFailedExpectationAndUnusableScript) {
  TempDir profile;
  const std::vector<std::string> base = {"--profile", profile.path()};
  EXPECT_EQ(RunHostProgram(base, "menus\n").status, 0);
  auto failed = RunHostProgram(base, "expect-alert \"nothing was shown\"\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(Has(failed, "FAILED: line 1: no alert was shown"));
  auto unusable = RunHostProgram(base, "menus\nno-such-command\n");
  EXPECT_EQ(unusable.status, 2);
  EXPECT_TRUE(Has(unusable, "line 2: unknown command \"no-such-command\""));
  auto missingItem = RunHostProgram(base, "menu \"バーコードVEXA4\" \"No such kind\"\n");
  EXPECT_EQ(missingItem.status, 1);
}

TEST(HostProgram, AnUnusableModuleFolderIsExitStatus2) {
  TempDir profile, empty;
  auto run = RunHostProgram({"--profile", profile.path(), "--plugin-dir", empty.path()}, "menus\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Has(run, "no plug-in property list"));
}

TEST(HostProgram, StartupFailuresFromTheCommandLine) {
  TempDir profile;
  const struct {
    std::vector<std::string> args;
    const char* note;
  } cases[] = {
      {{"--host-version", "23"}, "start-up result: 'EPN ' (0x45504E20)"},
      {{"--withhold-suite", "AI Preference Suite"}, "suite missing: AI Preference Suite"},
      {{"--fail", "Plugins.SetPluginName:1"}, "injected failure: Plugins.SetPluginName"},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = {"--profile", profile.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = RunHostProgram(args, "start\nexpect-startup \"EPN \"\nmenus\n");
    EXPECT_EQ(run.status, 0) << c.note;
    EXPECT_TRUE(Has(run, c.note)) << c.note;
    EXPECT_FALSE(Has(run, "バーコードVEXA4")) << c.note;
  }
}

TEST(HostProgram, RefusesUnknownCallsSuitesAndNumbers) {
  TempDir profile;
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--fail", "Blocks.Alocate:1"}, "--fail: no suite call Blocks.Alocate"},
      {{"--withhold-suite", "AI Menuu Suite"}, "--withhold-suite: no suite AI Menuu Suite"},
      {{"--host-version", "2x"}, "--host-version needs a number"},
      {{"--host-version", "99999999999"}, "--host-version needs a number"},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = {"--profile", profile.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = RunHostProgram(args, "menus\n");
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_TRUE(Has(run, c.message)) << c.message;
  }
  // Decimal, never octal.
  auto run = RunHostProgram({"--profile", profile.path(), "--host-version", "023"}, "start\nexpect-startup \"EPN \"\n");
  EXPECT_EQ(run.status, 0);
  // The short suite name is accepted as well as the full one.
  EXPECT_EQ(RunHostProgram({"--profile", profile.path(), "--withhold-suite", "Menu"},
                           "start\nexpect-startup \"EPN \"\n").status,
            0);
}

// A script that cannot be read, and the build scripts called without what
// they need, say so before anything is built or installed.
TEST(HostProgram, UsageMistakesAreToldBeforeAnythingRuns) {
  TempDir dir;
  // Stand-ins for the tools the scripts build and install with: a script
  // that gets past its usage leaves a mark.
  const std::string stubs = dir.path() + "/stubs", mark = dir.path() + "/ran";
  std::filesystem::create_directories(stubs);
  for (const char* tool : {"cmake", "ninja", "apt-get", "sudo", "dpkg-query", "flock", "npm", "clang"}) {
    const std::string path = stubs + "/" + tool;
    std::ofstream(path) << "#!/bin/sh\necho " << tool << " >> '" << mark << "'\nexit 97\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  const std::string host = std::string(VEXA_BIN_DIR) + "/vexa4-host --profile '" + dir.path() + "/profile' ";
  const std::string scripts = std::string(VEXA_SOURCE_DIR) + "/scripts/";
  const struct {
    std::string command;
    int status;
    std::vector<std::string> said;
  } cases[] = {
      {host + "'" + dir.path() + "/none.vxs'", 2,
       {"vexa4-host: cannot read the script " + dir.path() + "/none.vxs: no such file or directory\n"}},
      {host + "'" + stubs + "'", 2, {"vexa4-host: cannot read the script " + stubs + ": is a directory\n"}},
      {scripts + "build.sh", 2, {"usage: scripts/build.sh DIR [cmake options...]"}},
      {scripts + "fuzz.sh --help", 0,
       {"usage: scripts/fuzz.sh [TARGET] [SECONDS]", "--merge [TARGET]", "targets: ", " host_script "}},
      {scripts + "fuzz.sh host_scrpt", 2, {"fuzz.sh: no target host_scrpt\n", "usage: ", "targets: ", " host_script "}},
      {scripts + "fuzz.sh --frobnicate", 2, {"fuzz.sh: unknown option --frobnicate\n", "targets: "}},
  };
  for (const auto& c : cases) {
    const std::string out = dir.path() + "/out.txt";
    const int st = std::system(("PATH='" + stubs + "':\"$PATH\" " + c.command + " >'" + out + "' 2>&1").c_str());
    EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, c.status) << c.command;
    std::ifstream in(out);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& part : c.said) EXPECT_NE(said.find(part), std::string::npos) << c.command << "\n" << said;
    EXPECT_FALSE(std::filesystem::exists(mark)) << c.command << " went on to build or install";
    std::filesystem::remove(mark);
  }
}

TEST(HostProgram, ListsItsCommandsAndInjectableCalls) {
  TempDir profile;
  auto run = RunHostProgram({"--profile", profile.path(), "--list-calls"}, "");
  // The script argument is ignored with --list-calls.
  EXPECT_TRUE(Has(run, "Blocks.AllocateBlock"));
  EXPECT_TRUE(Has(run, "Menu.AddMenuItem"));
}

}  // namespace
