// Micro QR as a kind: the panel played as a person uses it, each version and
// level it makes equal to zint's symbol (fixtures/microqr_panel.txt, made by
// fixtures/make_microqr_fixtures.sh) and read back by zxing-wasm; the level
// list following the version; settings through tags, presets and "Last
// Setting"; and the record's readers on values from elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "KindPanel.h"
#include "QRKindSupport.h"
#include "Scan.h"
#include "barcode/twod/MicroQRCtrlr.h"
#include "barcode/twod/QRParams.h"
#include "core/ArtTags.h"
#include "core/StatusReporter.h"
#include "document/Model.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"
#include "vexawin_control.h"

namespace {

using qrkind::DrawnSymbol;
using qrkind::DrawnSymbols;
using qrkind::Sjis;

// The Micro QR panel's control ids. The script commands use these numbers directly: click 2026
// creates, click 2003 loads a file, check 2016 sets transparency, and focus 2011 is the data edit.
// The spin buttons are the edit's id + 1: 2030 for the quiet zone and 2019 for the module size.
enum : int {
  kLoadFile = 2003,
  kLevel = 2005,
  kVersion = 2007,
  kMode = 2009,
  kData = 2011,
  kControlCode = 2013,
  kStatus = 2015,
  kTransparent = 2016,
  kModuleSize = 2018,
  kSize = 2021,
  kMaskText = 2023,
  kCreate = 2026,
  kQuietZone = 2029,
  kCorrection = 2032,
  kLineEnd = 2035,
  kMask = 2037,
};

// The combo texts that Choose picks. Versions are indexed by version − 1 and levels by record
// level. Each level's label names the versions that offer it.
const char* const kVersionItems[] = {"M1 - 0~9", "M2 - 0~9, A~Z, SP$%*+-./:", "M3", "M4"};
const char* const kLevelItems[] = {"L (7%) - M2, M3, M4", "M (15%) - M2, M3, M4", "Q (25%) - M4"};

using qrkind::Choose;
using qrkind::Q;
using qrkind::Set;

// One line of fixtures/microqr_panel.txt.
struct PanelFixture {
  std::string name;
  // The fixture's version is 0 for automatic, or 1 to 4 for M1 to M4. The level is an index 0 to 2
  // into kLevelItems.
  int version = 0;  // 0: automatic
  int level = 0;
  std::string data, command;
  std::vector<std::string> rows;
};

// Reads tab-separated lines of six fields and skips empty lines and lines starting with '#'. A
// line with any other field count is dropped silently. A missing file gives an empty list, which
// the tests catch with their size assertions.
std::vector<PanelFixture> ReadPanelFixtures() {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/qrkind/fixtures/microqr_panel.txt");
  std::vector<PanelFixture> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, '\t')) f.push_back(field);
    if (f.size() != 6) continue;
    PanelFixture p;
    p.name = f[0];
    // std::stoi throws on a field that is not a number, which fails the test instead of skipping
    // the line.
    p.version = std::stoi(f[1]);
    p.level = std::stoi(f[2]);
    p.data = f[3];
    p.command = f[4];
    // The zint dump is stored on one line with ';' in place of its line breaks.
    std::string dump = f[5];
    for (char& c : dump)
      if (c == ';') c = '\n';
    // An automatic fixture is read as M1. The side is 2 × version + 9 modules, so M1 is 11 and M4
    // is 17.
    const int version = p.version > 0 ? p.version : 1;
    p.rows = vexatest::ZintDumpRows(dump, 2 * version + 9);
    out.push_back(p);
  }
  return out;
}

class MicroQRPanel : public vexatest::KindPanelTest {
 protected:
  MicroQRPanel() : KindPanelTest("マイクロQRコード") {}
  static Params_MicroQR& Record() { return RecordAs<Params_MicroQR>(); }
  static int ComboIndex(int id) { return static_cast<int>(Control(id)->SendMessage(CB_GETCURSEL)); }
  static int ComboCount(int id) { return static_cast<int>(Control(id)->SendMessage(CB_GETCOUNT)); }
  // The one symbol of the front barcode, read back from its rectangles.
  static DrawnSymbol Drawn() {
    const std::vector<DrawnSymbol> drawn =
        DrawnSymbols(Groups().front(), Record().moduleSize, Record().quietZone);
    // Anything other than exactly one symbol gives an empty DrawnSymbol. The row comparison then
    // fails instead of indexing an empty list.
    return drawn.size() == 1 ? drawn[0] : DrawnSymbol{};
  }
  // Maps the host's Windows path to a local file, creates its folders, and overwrites the file. It
  // returns the Windows path so the script can answer the file dialog with it.
  std::string PutFile(const std::string& windowsPath, const std::string& bytes) {
    std::string local;
    EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local));
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    std::ofstream(local, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return windowsPath;
  }
};

TEST_F(MicroQRPanel, TheDefaultIsM1WithoutLevelsEqualToZintAndDecodes) {
  const std::vector<PanelFixture> fixtures = ReadPanelFixtures();
  ASSERT_FALSE(fixtures.empty());
  // The "default" fixture must be the first line of the file.
  const PanelFixture& f = fixtures[0];
  ASSERT_EQ(f.name, "default");
  EXPECT_EQ(Text(kData), "12345");
  EXPECT_EQ(Text(kStatus), " 5 / 5 （型番: M1 ）");
  EXPECT_EQ(Text(kMaskText), " 自動判別");
  EXPECT_FALSE(Enabled(kLevel)) << "M1 detects errors only: no level to choose";
  EXPECT_TRUE(Enabled(kCreate));
  ASSERT_EQ(Play("click 2026"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Record().versionInUse, 1);
  const DrawnSymbol s = Drawn();
  EXPECT_EQ(s.rows, f.rows) << f.command;
  // The drawn rows are rendered to an image and read by an independent decoder, so the test checks
  // the symbol as well as its bit pattern.
  const auto read = vexatest::ReadWithZXingWasm(vexatest::RenderRows(s.rows), "MicroQRCode");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].format, "MicroQRCode");
  EXPECT_EQ(read[0].version, "M1");
  EXPECT_EQ(read[0].bytes, "12345");
}

TEST_F(MicroQRPanel, EachVersionAndLevelEqualsZintAndDecodes) {
  std::vector<PanelFixture> cases;
  for (const PanelFixture& f : ReadPanelFixtures())
    if (f.version > 0) cases.push_back(f);
  ASSERT_EQ(cases.size(), 7u);
  std::vector<vexatest::GreyImage> images;
  for (const PanelFixture& c : cases) {
    SCOPED_TRACE(c.name);
    // The version first: its level list then offers the level.
    ASSERT_EQ(Play("deselect\n" + Choose(kVersion, kVersionItems[c.version - 1]) + "\n" +
                   Choose(kLevel, kLevelItems[c.level]) + "\n" + Set(kData, c.data) + "\nclick 2026"),
              0);
    EXPECT_EQ(Record().versionInUse, c.version);
    EXPECT_EQ(Record().level, c.level);
    // Every fixed-version case has a level to choose, so the list stays enabled for all of them.
    EXPECT_TRUE(Enabled(kLevel));
    ASSERT_FALSE(Groups().empty()) << Text(kStatus);
    const DrawnSymbol s = Drawn();
    EXPECT_EQ(s.rows, c.rows) << c.command;
    images.push_back(vexatest::RenderRows(s.rows));
  }
  // All images are read in one call, which returns one list of readings per image in the same
  // order.
  const auto read = vexatest::ReadWithZXingWasm(images, "MicroQRCode");
  ASSERT_EQ(read.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_EQ(read[i].size(), 1u);
    EXPECT_EQ(read[i][0].version, "M" + std::to_string(cases[i].version));
    // Record levels 0, 1 and 2 read back as L, M and Q.
    EXPECT_EQ(read[i][0].ecLevel, std::string(1, "LMQ"[cases[i].level]));
    EXPECT_EQ(read[i][0].bytes, cases[i].data);
  }
}

TEST_F(MicroQRPanel, TheLevelListFollowsTheVersion) {
  // With the version still automatic, all three levels are offered.
  ASSERT_EQ(ComboCount(kLevel), 3);
  // M4 offers Q; back to M3 it goes and a Q selection becomes M.
  ASSERT_EQ(Play(Choose(kVersion, "M4") + "\n" + Choose(kLevel, kLevelItems[2])), 0);
  EXPECT_EQ(Record().level, 2);
  EXPECT_TRUE(Enabled(kLevel));
  ASSERT_EQ(Play(Choose(kVersion, "M3")), 0);
  EXPECT_EQ(ComboCount(kLevel), 2);
  // Q does not exist in M3, so the selection falls to M (index 1). Going back to M4 keeps M rather
  // than restoring Q.
  EXPECT_EQ(ComboIndex(kLevel), 1);
  EXPECT_EQ(Record().level, 1) << "a fixed version keeps only a level it has";
  ASSERT_EQ(Play(Choose(kVersion, "M4")), 0);
  EXPECT_EQ(ComboCount(kLevel), 3);
  EXPECT_EQ(ComboIndex(kLevel), 1);
  // M1 chosen: the list is disabled. The separator stands for the item after it.
  ASSERT_EQ(Play(Choose(kVersion, "-")), 0);
  // versionSetting holds version − 1, so M1 is 0; the settings test below records M4 as 3.
  EXPECT_EQ(Record().versionSetting, 0);
  EXPECT_FALSE(Enabled(kLevel));
  EXPECT_EQ(Record().level, 0);
  // Automatic with more data than M1 holds: M2 and its two levels.
  ASSERT_EQ(Play(Choose(kVersion, "自動判別（推奨: 最小）") + "\n" + Set(kData, "ABCDEF")), 0);
  EXPECT_EQ(Record().versionInUse, 2);
  EXPECT_TRUE(Enabled(kLevel));
  EXPECT_EQ(ComboCount(kLevel), 2);
}

TEST_F(MicroQRPanel, ReadOutsQuietZoneAndDataThatDoNotFit) {
  // (11 + 2 x 2) x 0.3528 mm.
  EXPECT_EQ(Text(kSize), "5.292 x 5.292");
  // A user mask shows its number in the mask text. Choosing the separator selects the item after
  // it, which puts mask 0 in the record.
  ASSERT_EQ(Play(Choose(kMask, "6")), 0);
  EXPECT_EQ(Record().mask, 6);
  EXPECT_EQ(Text(kMaskText), " 6 （ユーザ指定）");
  ASSERT_EQ(Play(Choose(kMask, "-")), 0);
  EXPECT_EQ(Record().mask, 0);
  const struct {
    const char* typed;
    int quiet;
  } quiet[] = {{"1", 2}, {"2.5", 3}, {"-3", 2}, {"150", 100}, {"letters", 2}};
  for (const auto& q : quiet) {
    ASSERT_EQ(Play(Set(kQuietZone, q.typed)), 0);
    EXPECT_EQ(Record().quietZone, q.quiet) << q.typed;
    EXPECT_EQ(Text(kQuietZone), std::to_string(q.quiet)) << q.typed;
  }
  // Each spin step changes the value by one step: the quiet zone goes from 4 to 5, and the module
  // size goes from 0.5 to 0.4 mm.
  ASSERT_EQ(Play(Set(kQuietZone, "4") + "\nspin 2030 up"), 0);
  EXPECT_EQ(Record().quietZone, 5);
  ASSERT_EQ(Play(Set(kModuleSize, "0.5") + "\nspin 2019 down"), 0);
  EXPECT_NEAR(Record().moduleSize, 0.4, 1e-12);
  // Too much for M4, and letters in numeric mode: "?" and nothing to make.
  for (const std::string& script :
       {Set(kData, std::string(40, '7')), Choose(kMode, "数字（半角 0~9）") + "\n" + Set(kData, "12A")}) {
    ASSERT_EQ(Play(script), 0);
    EXPECT_EQ(Text(kStatus), "?");
    EXPECT_EQ(Text(kMaskText), "?");
    EXPECT_EQ(Text(kSize), "?");
    EXPECT_FALSE(Enabled(kCreate));
    // With no version chosen, there is no level list to offer either.
    EXPECT_FALSE(Enabled(kLevel));
  }
}

TEST_F(MicroQRPanel, LineBreaksBecomeTokensAlsoInUTF8) {
  // Ctrl-Enter inserts a line break in the data edit, and tabbing away commits the text. The break
  // is stored as the <CR><LF> token.
  ASSERT_EQ(Play(Set(kData, "A") + "\nfocus 2011\nkey ctrl-enter\nkey tab"), 0);
  EXPECT_EQ(Text(kData), "A<CR><LF>");
  EXPECT_STREQ(Record().data, "A<CR><LF>");
  // In UTF-8 mode the record keeps the UTF-8 bytes as they are. With the <LF> line end, a break
  // becomes the single <LF> token.
  ASSERT_EQ(Play(Choose(kMode, "UTF-8") + "\n" + Choose(kLineEnd, "<LF>") + "\n" + Set(kData, "漢字\nü")), 0);
  EXPECT_EQ(Text(kData), "漢字<LF>ü");
  EXPECT_STREQ(Record().data, "漢字<LF>ü");
  // In Shift-JIS the record holds Shift-JIS; the panel shows UTF-8.
  ASSERT_EQ(Play(Choose(kMode, "Shift-JIS（推奨）") + "\n" + Set(kData, "点検\n1")), 0);
  EXPECT_EQ(Text(kData), "点検<LF>1");
  EXPECT_EQ(std::string(Record().data), Sjis("点検") + "<LF>1");
  // A control code from the list goes where the selection was.
  ASSERT_EQ(Play(Set(kData, "") + "\n" + Choose(kControlCode, "<HT> ( <TAB> )")), 0);
  EXPECT_EQ(Text(kData), "<HT>");
}

TEST_F(MicroQRPanel, DataReadFromAFile) {
  // The file's CR LF becomes a token. As with typed text, the record holds Shift-JIS while the
  // panel shows UTF-8.
  PutFile("C:\\data\\m.txt", "一\r\n2");
  ASSERT_EQ(Play("answer-file C:\\data\\m.txt\nclick 2003"), 0);
  EXPECT_EQ(Text(kData), "一<CR><LF>2");
  EXPECT_EQ(std::string(Record().data), Sjis("一") + "<CR><LF>2");
  // Seventy thousand bytes is more than the record holds. The load raises the "tLFs" error alert
  // and keeps the previous data.
  PutFile("C:\\data\\long.txt", std::string(70000, 'x'));
  ASSERT_EQ(Play("answer-file C:\\data\\long.txt\nclick 2003\nexpect-alert " + Q(ErrorAlertText(FourCC("tLFs")))), 0);
  EXPECT_EQ(std::string(Record().data), Sjis("一") + "<CR><LF>2");
  // Cancelling the file dialog leaves the data alone and raises no alert.
  ASSERT_EQ(Play("answer-file cancel\nclick 2003\nexpect-no-alert"), 0);
  EXPECT_EQ(std::string(Record().data), Sjis("一") + "<CR><LF>2");
}

TEST_F(MicroQRPanel, SettingsComeBackFromTheTagsAndLastSetting) {
  // Every setting is changed from its default before the barcode is created, so that restoring any
  // one of them can be told apart.
  ASSERT_EQ(Play("deselect\n" + Choose(kVersion, "M4") + "\n" + Choose(kLevel, kLevelItems[2]) + "\n" +
                 Choose(kMode, "8ビットバイト") + "\n" + Choose(kMask, "3") + "\n" + Choose(kLineEnd, "<LF>") + "\n" +
                 Set(kQuietZone, "6") + "\n" + Set(kModuleSize, "0.5") + "\n" + Set(kCorrection, "15") +
                 "\ncheck 2016 on\n" + Set(kData, "setting点") + "\nclick 2026"),
            0);
  const Params_MicroQR& r = Record();
  EXPECT_EQ(r.level, 2);
  // The numbers the record holds: M4 is version 3, "8ビットバイト" is mode 2, and <LF> is line end 1.
  EXPECT_EQ(r.versionSetting, 3);
  EXPECT_EQ(r.mode, 2);
  EXPECT_EQ(r.mask, 3);
  EXPECT_EQ(r.lineEnd, 1);
  EXPECT_EQ(r.quietZone, 6);
  EXPECT_EQ(r.moduleSize, 0.5);
  EXPECT_EQ(r.barWidthCorrection, 15);
  EXPECT_EQ(r.transparentBackground, 1);
  EXPECT_EQ(std::string(r.data), "setting" + Sjis("点"));
  EXPECT_EQ(Text(kStatus), " 9 / 9 （型番: M4 ）");
  // (17 + 12) x 0.5.
  EXPECT_EQ(Text(kSize), "14.5 x 14.5");
  // A snapshot of the panel as created. After other settings are chosen, it must come back from
  // the group's tags and from the last setting.
  const int combos[] = {kLevel, kVersion, kMode, kMask, kLineEnd};
  std::map<int, int> indexes;
  for (int id : combos) indexes[id] = ComboIndex(id);
  std::map<int, std::string> texts;
  for (int id : {kData, kQuietZone, kModuleSize, kCorrection, kStatus, kMaskText, kSize}) texts[id] = Text(id);
  ASSERT_EQ(Play("deselect\n" + Choose(kVersion, "自動判別（推奨: 最小）") + "\n" + Choose(kLevel, kLevelItems[0]) +
                 "\n" + Choose(kMask, "自動判別（推奨）") + "\n" + Set(kData, "1") + "\n" + Set(kQuietZone, "2") +
                 "\ncheck 2016 off"),
            0);
  // Selecting the barcode reloads the panel from the group, undoing the changes just made.
  ASSERT_EQ(Play("select-barcode 1"), 0);
  for (int id : combos) EXPECT_EQ(ComboIndex(id), indexes[id]) << id;
  for (const auto& [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
  EXPECT_EQ(Record().transparentBackground, 1);
  // The last settings survive a restart.
  ASSERT_EQ(Play("restart\nnew-document\n" + ChooseKind()), 0);
  for (int id : combos) EXPECT_EQ(ComboIndex(id), indexes[id]) << id;
  for (const auto& [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
}

class MicroQRRecord : public ::testing::Test {
 protected:
  // Starts the module with a document but no panel. TearDown then requires a quit that leaves no
  // messages behind, and no host failures.
  void SetUp() override { ASSERT_EQ(h.Play("start\nnew-document"), 0); }
  void TearDown() override {
    EXPECT_EQ(h.Quit(), std::vector<std::string>{});
    EXPECT_FALSE(h.host().Failed()) << (h.host().Failures().empty() ? "" : h.host().Failures().front());
  }
  // Zeroes the record, names its preset file, and lets FillDefaults set the rest. The notification
  // hold wraps the call as the other direct calls in this fixture do.
  static std::unique_ptr<Params_MicroQR> Defaults() {
    auto r = std::make_unique<Params_MicroQR>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    std::strcpy(r->presetFileName, "VEXA4_PST_MicroQR.txt");
    host::NotificationHold hold;
    microqr::FillDefaults(r.get());
    return r;
  }
  // A group with the marker and the given tags.
  static ArtHandle Tagged(const std::vector<std::pair<std::string, std::string>>& tags) {
    host::NotificationHold hold;
    ArtHandle g = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &g), kNoErr);
    EXPECT_EQ(host::SetTagValue(host::FindArt(g), "QLT_kwdrp_MicroQR__", "string", "VEXA4"), kNoErr);
    for (const auto& [k, v] : tags) EXPECT_EQ(host::SetTagValue(host::FindArt(g), k, "string", v), kNoErr);
    return g;
  }
  static ResultCode Read(ArtHandle g, Params_MicroQR* r) {
    host::NotificationHold hold;
    return microqr::ReadParamTags(g, r);
  }

  vexatest::ModuleHost h;
};

// Tags and preset lines of the same values give the same record.
struct OutsideCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> values;  // key, value
  int level, versionSetting, mode, quietZone, mask;
};

const OutsideCase kOutside[] = {
    {"in range", {{"B", "2"}, {"C", "3"}, {"E", "-1"}, {"I", "7"}, {"M", "7"}}, 2, 3, -1, 7, 7},
    {"version -1 and mask -1 are no settings", {{"C", "-1"}, {"M", "-1"}}, 0, -2, -2, 2, -2},
    {"past the ends", {{"B", "3"}, {"C", "4"}, {"E", "5"}, {"I", "1"}, {"M", "8"}}, 0, -2, -2, 2, -2},
    {"far out", {{"B", "-7"}, {"C", "-32768"}, {"E", "32767"}, {"I", "30000"}, {"M", "-3"}}, 0, -2, -2, 100, -2},
    {"Q in M2 becomes M", {{"B", "2"}, {"C", "1"}}, 1, 1, -2, 2, -2},
    {"a level in M1 becomes L", {{"B", "1"}, {"C", "0"}}, 0, 0, -2, 2, -2},
    {"Q kept while the version is automatic", {{"B", "2"}, {"C", "-2"}}, 2, -2, -2, 2, -2},
};

TEST_F(MicroQRRecord, ValuesFromOutsideReadIntoTheirSets) {
  for (const OutsideCase& c : kOutside) {
    SCOPED_TRACE(c.name);
    // Every key has a base value, so each case only overrides the fields it tests. H is the data,
    // "123" throughout.
    std::map<std::string, std::string> values = {{"B", "0"}, {"C", "-2"}, {"E", "-2"}, {"G", "0.500000"},
                                                 {"I", "2"}, {"K", "2"},  {"L", "0.000000"}, {"M", "-2"},
                                                 {"H", "123"}, {"N", "0"}};
    for (const auto& [k, v] : c.values) values[k] = v;
    std::vector<std::pair<std::string, std::string>> tags(values.begin(), values.end());
    auto fromTags = Defaults();
    ASSERT_EQ(Read(Tagged(tags), fromTags.get()), 0);
    // The same values as preset text: a "$" line naming the record, then one key-tab-value line
    // per field.
    std::string text = "$\tOutside\r\n";
    for (const auto& [k, v] : values) text += k + "\t" + v + "\r\n";
    auto fromPreset = Defaults();
    {
      host::NotificationHold hold;
      microqr::ReadPresetRecord(PresetRecordText{text}, fromPreset.get(), 0);
    }
    // Tags and presets must agree on every checked field.
    for (const Params_MicroQR* r : {fromTags.get(), fromPreset.get()}) {
      EXPECT_EQ(r->level, c.level);
      EXPECT_EQ(r->versionSetting, c.versionSetting);
      EXPECT_EQ(r->mode, c.mode);
      EXPECT_EQ(r->quietZone, c.quietZone);
      EXPECT_EQ(r->mask, c.mask);
      EXPECT_STREQ(r->data, "123");
    }
  }
}

TEST_F(MicroQRRecord, MissingTagsAndTheDefaultSetting) {
  const std::vector<std::pair<std::string, std::string>> all = {
      {"B", "1"}, {"C", "2"}, {"E", "0"}, {"G", "0.700000"}, {"I", "5"}, {"K", "0"}, {"L", "12.000000"},
      {"M", "3"}, {"H", "777"}, {"N", "1"}};
  auto without = [&](const std::string& key) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& t : all)
      if (t.first != key) out.push_back(t);
    return out;
  };
  // Without N: every other field read, the host's error returned.
  auto r = Defaults();
  // A missing N still lets every other field be read. The host's not-found code is returned, and
  // the transparency keeps its default of 0.
  EXPECT_EQ(Read(Tagged(without("N")), r.get()), kTagNotFoundErr);
  EXPECT_EQ(r->level, 1);
  EXPECT_EQ(r->mask, 3);
  EXPECT_EQ(r->barWidthCorrection, 12);
  EXPECT_STREQ(r->data, "777");
  EXPECT_EQ(r->transparentBackground, 0);
  // Without the data: the rest is read and "!rSc" tells.
  r = Defaults();
  // Missing data is reported as an incomplete restore. The default "12345" remains, while the
  // quiet zone and transparency are still read.
  EXPECT_EQ(Read(Tagged(without("H")), r.get()), kResultRestoreIncomplete);
  EXPECT_EQ(r->quietZone, 5);
  EXPECT_EQ(r->transparentBackground, 1);
  EXPECT_STREQ(r->data, "12345");
  // Without the correction and the mask: 0 and automatic.
  r = Defaults();
  // Non-default values are set first, to show that missing tags reset the correction and mask
  // rather than keeping what the record had.
  r->mask = 1;
  r->barWidthCorrection = 9;
  auto some = without("L");
  some.erase(std::find_if(some.begin(), some.end(), [](const auto& t) { return t.first == "M"; }));
  EXPECT_EQ(Read(Tagged(some), r.get()), 0);
  EXPECT_EQ(r->mask, -2);
  EXPECT_EQ(r->barWidthCorrection, 0);
  // "Default Setting" keeps the standard module whatever its record says.
  r = Defaults();
  {
    host::NotificationHold hold;
    // The "Default Setting" record ignores its G line: the module stays at the standard 0.3528 mm.
    microqr::ReadPresetRecord(PresetRecordText{"$\tDefault Setting\r\nG\t0.9\r\n"}, r.get(), -2);
  }
  EXPECT_EQ(r->moduleSize, 0.3528);
}

TEST_F(MicroQRRecord, DataFromOutsideStayWithinTheRecordAtWholeCharacters) {
  // A tag one kanji longer than the record holds, and real line breaks.
  const std::string kanji = Sjis("漢");
  std::string data;
  while (data.size() < kMicroQRDataBytes - 1) data += kanji;
  data = "x" + data;  // the last kanji now straddles the end
  auto r = Defaults();
  ASSERT_EQ(Read(Tagged({{"B", "0"}, {"C", "-2"}, {"E", "-2"}, {"G", "0.3528"}, {"I", "2"}, {"K", "2"}, {"H", data},
                         {"N", "0"}}),
                 r.get()),
            0);
  const size_t n = std::strlen(r->data);
  // The stored text fills the record to one byte short of its size, leaving room for the
  // terminator, and is a prefix of the tag.
  EXPECT_EQ(n, kMicroQRDataBytes - 1);
  EXPECT_EQ(std::string(r->data, n), data.substr(0, n));
  r = Defaults();
  ASSERT_EQ(Read(Tagged({{"B", "0"}, {"C", "-2"}, {"E", "-2"}, {"G", "0.3528"}, {"I", "2"}, {"K", "1"},
                         {"H", "A\nB\x01"}, {"N", "0"}}),
                 r.get()),
            0);
  // A real line feed and a control byte coming from a tag are turned into tokens, just as typed
  // text is.
  EXPECT_STREQ(r->data, "A<LF>B<SOH>");
}

}  // namespace
