// The Data Matrix panel played as a person uses it: symbols made from the
// panel, their modules read back from the document's rectangles and compared
// with zint's, decoded by ZXing-C++ and dmtxread; the status and size
// read-outs; GS1 data; what the lists, the shape and the number edits store;
// and what the panel does with data that cannot be a symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentScan.h"
#include "KindPanel.h"
#include "Scan.h"
#include "barcode/twod/DataMatrixCtrlr.h"
#include "core/SymbolGeometry.h"
#include "core/VexaGlobals.h"

namespace {

using vexatest::KindPanelTest;

enum : int {
  kSquare = 2253,
  kRectangle = 2254,
  kSquareSizes = 2208,
  kRectangleSizes = 2209,
  kScheme = 2211,
  kGS1 = 2255,
  kTextOutput = 2213,
  kAiHint = 2214,
  kData = 2256,
  kExcluded = 2216,
  kControlCode = 2217,
  kStatus = 2219,
  kReverse = 2222,
  kModuleSize = 2224,
  kSizeReadout = 2258,
  kCreate = 2232,
  kQuietZone = 2227,
  kPosition = 2245,
  kOffsetX = 2260,
  kOffsetY = 2262,
};

constexpr char kAutomatic[] = "自動判別（推奨: 最小）";
constexpr char kAutoScheme[] = "自動切換（推奨: 通常最高圧縮率）";

std::string Q(const std::string& text) { return vexatest::ScriptWord(text); }
std::string Choose(int id, const std::string& item) { return "choose " + std::to_string(id) + " " + Q(item); }
std::string Set(int id, const std::string& text) { return "set " + std::to_string(id) + " " + Q(text); }

std::string Sjis(const std::string& utf8) { return vexatest::EncodeText(utf8, "CP932"); }

// The symbol as drawn: its modules read back from the rectangles of the
// group (the background is the largest; the quiet zone left out).
std::vector<std::string> DrawnRows(const host::Art* group, double moduleSizeMm, int quietZone) {
  const double a = Pt(moduleSizeMm);
  std::vector<RealRect> rects;
  host::WalkArt(group->firstChild, [&](host::Art* art) {
    RealRect r{};
    if (art->kind == host::ArtKind::Path && host::ArtBounds(art, &r)) rects.push_back(r);
  });
  const RealRect* bg = nullptr;
  for (const RealRect& r : rects)
    if (bg == nullptr || (r.right - r.left) * (r.top - r.bottom) > (bg->right - bg->left) * (bg->top - bg->bottom))
      bg = &r;
  if (bg == nullptr) return {};
  const long columns = std::lround((bg->right - bg->left) / a) - 2 * quietZone;
  const long rows = std::lround((bg->top - bg->bottom) / a) - 2 * quietZone;
  if (rows <= 0 || columns <= 0) return {};
  std::vector<std::string> out(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '0'));
  for (const RealRect& r : rects) {
    if (&r == bg) continue;
    const long c = std::lround(((r.left + r.right) / 2 - bg->left) / a - 0.5) - quietZone;
    const long row = std::lround((bg->top - (r.top + r.bottom) / 2) / a - 0.5) - quietZone;
    if (c >= 0 && c < columns && row >= 0 && row < rows) out[static_cast<size_t>(row)][static_cast<size_t>(c)] = '1';
  }
  return out;
}

struct ZintLine {
  std::string data, scheme, size, command;
  std::vector<std::string> rows;
};
// zint_panel.txt: data, scheme item, size item, the command, rows.
std::vector<ZintLine> ZintFixture() {
  std::ifstream in(std::string(DMKIND_FIXTURES) + "/zint_panel.txt");
  std::vector<ZintLine> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream s(line);
    std::string field;
    while (std::getline(s, field, '\t')) f.push_back(field);
    if (f.size() != 5) continue;
    std::string dump = f[4];
    for (char& c : dump)
      if (c == '|') c = '\n';
    const std::vector<std::string> rows = vexatest::ZintDumpRows(dump);
    lines.push_back({f[0], f[1], f[2], f[3], {}});
    // The dump pads each row to whole hex digits.
    // Data Matrix sides are even: the top timing row ends in a light module.
    const size_t width = rows.empty() ? 0 : rows.front().find_last_of('1') + 2;
    for (const std::string& r : rows) lines.back().rows.push_back(r.substr(0, width));
  }
  return lines;
}

class DataMatrixPanel : public KindPanelTest {
 protected:
  DataMatrixPanel() : KindPanelTest("Data Matrix (ECC 200)") {}
  static Params_DataMatrix& Record() { return RecordAs<Params_DataMatrix>(); }
  // Builds from the panel, then reads the newest group's modules with both decoders.
  struct Made {
    std::vector<std::string> rows;
    vexatest::ZXingReading zxing;
    std::string dmtx;
  };
  Made MakeAndRead(const std::string& dmtxOptions = "") {
    Made m;
    EXPECT_EQ(Play("deselect\nclick 2232"), 0);
    const std::vector<host::Art*> groups = Groups();
    if (groups.empty()) return m;
    m.rows = DrawnRows(groups.front(), Record().moduleSize, Record().quietZone);
    const vexatest::GreyImage image = vexatest::RenderRows(m.rows, 4, 1, 4);
    m.zxing = vexatest::ReadWithZXing(image, "DataMatrix");
    m.dmtx = vexatest::ReadWithDmtxRead(image, dmtxOptions);
    return m;
  }
};

TEST_F(DataMatrixPanel, SampleDataIsC40In18x18ScansAndEqualsZint) {
  // 230 and eight C40 triples: 17 of the 18 data codewords of 18 x 18.
  EXPECT_EQ(Text(kStatus), " 94.4 % （サイズ: 18 x 18）");
  EXPECT_EQ(Text(kSizeReadout), "7.7616 x 7.7616");
  const Made m = MakeAndRead();
  ASSERT_EQ(m.rows.size(), 18u);
  const std::vector<ZintLine> zint = ZintFixture();
  ASSERT_FALSE(zint.empty());
  SCOPED_TRACE(zint[0].command);
  EXPECT_EQ(m.rows, zint[0].rows);
  EXPECT_EQ(m.zxing.text, kDataMatrixSampleData);
  EXPECT_EQ(m.zxing.symbologyIdentifier, "]d1");
  EXPECT_EQ(m.dmtx, kDataMatrixSampleData);
  // The first data codeword latches C40.
  const std::string codewords = vexatest::ReadWithDmtxRead(vexatest::RenderRows(m.rows, 4, 1, 4), "-c");
  EXPECT_EQ(codewords.substr(0, codewords.find('\n')), "d:230");
  // The caption is the data as typed.
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Texts(Groups()[0]), std::vector<std::string>{kDataMatrixSampleData});
  // The saved document reads the same.
  vexatest::TempDir dir;
  const vexatest::DocumentReading read = vexatest::SaveAndDecode(*h, dir.path(), "360 780 660 560", "DataMatrix", "-Sdisable");
  EXPECT_EQ(read.zxing, std::vector<std::string>{kDataMatrixSampleData});
}

TEST_F(DataMatrixPanel, FixedSchemesAndSizesEqualZint) {
  for (const ZintLine& z : ZintFixture()) {
    SCOPED_TRACE(z.command);
    const bool rectangle = z.size == "8 x 32";
    ASSERT_EQ(Play("deselect\ncheck " + std::to_string(rectangle ? kRectangle : kSquare) + " on\n" +
                   Choose(rectangle ? kRectangleSizes : kSquareSizes, z.size) + "\n" + Choose(kScheme, z.scheme) +
                   "\n" + Set(kData, z.data)),
              0);
    const Made m = MakeAndRead();
    EXPECT_EQ(m.rows, z.rows);
    EXPECT_EQ(m.zxing.text, z.data);
    EXPECT_EQ(m.dmtx, z.data);
  }
}

// Data of each kind, with each scheme at a fixed size of either shape, read
// back byte for byte (tokens typed into the panel stand for their bytes).
TEST_F(DataMatrixPanel, DataSchemeAndSizeTableDecodesToTheSameBytes) {
  const struct {
    const char* name;
    std::string typed, bytes, scheme, size;
    bool rectangle;
  } cases[] = {
      {"digits ASCII", "0123456789", "0123456789", "ASCII", "12 x 12", false},
      {"capitals C40", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "C40 / ASCII", "12 x 26", true},
      {"lower case Text", "data matrix text", "data matrix text", "テキスト / ASCII", "18 x 18", false},
      {"X12 with a token", "ABC*DEF>GHI<CR>JK", "ABC*DEF>GHI\rJK", "X12 / ASCII", "16 x 36", true},
      {"EDIFACT", "EDIFACT: +?'A1B2/C3", "EDIFACT: +?'A1B2/C3", "EDIFACT / ASCII", "20 x 20", false},
      {"kanji Base 256", "漢字テキスト<GS>", Sjis("漢字テキスト") + "\x1D", "Base 256", "16 x 48", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Play("deselect\ncheck " + std::to_string(c.rectangle ? kRectangle : kSquare) + " on\n" +
                   Choose(c.rectangle ? kRectangleSizes : kSquareSizes, c.size) + "\n" + Choose(kScheme, c.scheme) +
                   "\n" + Set(kData, c.typed)),
              0);
    ASSERT_NE(Text(kStatus), "?");
    EXPECT_NE(Text(kStatus).find("サイズ: " + c.size), std::string::npos) << Text(kStatus);
    const Made m = MakeAndRead();
    const int rows = std::atoi(c.size.c_str());
    ASSERT_EQ(m.rows.size(), static_cast<size_t>(rows));
    EXPECT_EQ(m.zxing.bytes, c.bytes);
    EXPECT_EQ(m.dmtx, c.bytes);
  }
}

TEST_F(DataMatrixPanel, GS1DataHasFNC1FirstAndGSSeparators) {
  ASSERT_EQ(Play("check 2255 on"), 0);
  // Without a delimiter no AI can be told from its data.
  EXPECT_EQ(Text(kStatus), "?");
  EXPECT_FALSE(Enabled(kCreate));
  EXPECT_FALSE(Enabled(kControlCode));
  EXPECT_TRUE(Enabled(kExcluded));
  EXPECT_TRUE(Enabled(kAiHint));
  // The GTIN's check digit is corrected in the data the panel shows.
  ASSERT_EQ(Play(Set(kData, "(01)04912345678901(10)ABC(21)123")), 0);
  EXPECT_EQ(Text(kData), "(01)04912345678904(10)ABC(21)123");
  const Made m = MakeAndRead("-G 29");
  EXPECT_EQ(m.zxing.symbologyIdentifier, "]d2");
  EXPECT_EQ(m.zxing.bytes, "0104912345678904" "10ABC\x1D" "21123");
  EXPECT_EQ(m.dmtx, "\x1D" "0104912345678904" "10ABC\x1D" "21123");
  ASSERT_EQ(Play("check 2255 off"), 0);
  EXPECT_TRUE(Enabled(kControlCode));
  EXPECT_FALSE(Enabled(kAiHint));
}

TEST_F(DataMatrixPanel, DataPastTheLargestSymbolShowsQuestionMark) {
  const struct {
    const char* name;
    bool rectangle;
    size_t digits;  // two digits make one codeword
    bool fits;
  } cases[] = {
      {"1,558 square codewords", false, 3116, true},
      {"1,559 square codewords", false, 3118, false},
      {"49 rectangle codewords", true, 98, true},
      {"50 rectangle codewords", true, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Play("deselect\ncheck " + std::to_string(c.rectangle ? kRectangle : kSquare) + " on\n" +
                   Choose(c.rectangle ? kRectangleSizes : kSquareSizes, kAutomatic) + "\n" +
                   Set(kData, std::string(c.digits, '7'))),
              0);
    EXPECT_EQ(Text(kStatus) != "?", c.fits) << Text(kStatus);
    EXPECT_EQ(Enabled(kCreate), c.fits);
    EXPECT_EQ(Text(kSizeReadout) != "?", c.fits);
  }
  EXPECT_EQ(Text(kStatus), "?");
  // A fixed size too small for the data is no symbol either.
  ASSERT_EQ(Play("check 2253 on\n" + Choose(kSquareSizes, "10 x 10") + "\n" + Set(kData, "0123456789")), 0);
  EXPECT_EQ(Text(kStatus), "?");
  EXPECT_EQ(Text(kSizeReadout), "?");
}

TEST_F(DataMatrixPanel, SeparatorItemsAndShapesKeepTheirChoices) {
  // "-" stands for the item after it.
  ASSERT_EQ(Play(Choose(kScheme, "-") + "\n" + Choose(kSquareSizes, "-")), 0);
  EXPECT_EQ(Record().scheme, 0);
  EXPECT_EQ(Record().squareSize, 0);
  EXPECT_EQ(static_cast<int>(Control(kScheme)->SendMessage(CB_GETCURSEL)), 2);
  // Each shape keeps its own size.
  ASSERT_EQ(Play(Choose(kScheme, kAutoScheme) + "\n" + Choose(kSquareSizes, "22 x 22") + "\ncheck 2254 on\n" +
                 Choose(kRectangleSizes, "12 x 36")),
            0);
  EXPECT_FALSE(Visible(kSquareSizes));
  EXPECT_TRUE(Visible(kRectangleSizes));
  EXPECT_EQ(Record().shape, 1);
  EXPECT_EQ(Record().rectangleSize, 3);
  ASSERT_EQ(Play("check 2253 on"), 0);
  EXPECT_EQ(Record().squareSize, 6);
  EXPECT_EQ(Record().rectangleSize, 3);
  EXPECT_NE(Text(kStatus).find("22 x 22"), std::string::npos);
  // Reselecting a barcode shows its own choices again.
  ASSERT_EQ(Play("click 2232\ndeselect\ncheck 2254 on\n" + Choose(kRectangleSizes, kAutomatic) + "\nselect-barcode 1"), 0);
  EXPECT_TRUE(Checked(kSquare));
  EXPECT_EQ(Record().squareSize, 6);
  EXPECT_EQ(Record().rectangleSize, 3);
}

TEST_F(DataMatrixPanel, NumberEditsRoundAndClamp) {
  const struct {
    const char* typed;
    int quietZone;
  } cases[] = {{"0", 1}, {"-3", 1}, {"150", 100}, {"2.5", 3}, {"7", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(Play(Set(kQuietZone, c.typed)), 0);
    EXPECT_EQ(Record().quietZone, c.quietZone);
    EXPECT_EQ(Text(kQuietZone), std::to_string(c.quietZone));
  }
  // (18 + 14) x 0.5 mm
  ASSERT_EQ(Play(Set(kModuleSize, "0.5")), 0);
  EXPECT_EQ(Text(kSizeReadout), "16 x 16");
  // A caption position starts without offsets.
  ASSERT_EQ(Play(Set(kOffsetX, "3") + "\n" + Set(kOffsetY, "-2")), 0);
  EXPECT_NE(Record().textOffsetX, 0);
  EXPECT_NE(Record().textOffsetY, 0);
  ASSERT_EQ(Play(Choose(kPosition, "右中央")), 0);
  EXPECT_EQ(Record().textAlignment, 10);
  EXPECT_EQ(Record().textOffsetX, 0);
  EXPECT_EQ(Record().textOffsetY, 0);
}

TEST_F(DataMatrixPanel, CaptionPositionAboveTheSymbol) {
  ASSERT_EQ(Play(Choose(kPosition, "上左") + "\nclick 2232"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  RealRect symbol{}, text{};
  bool first = true;
  host::WalkArt(Groups()[0]->firstChild, [&](host::Art* art) {
    RealRect r{};
    if (art->kind == host::ArtKind::Text) host::ArtBounds(art, &text);
    else if (art->kind == host::ArtKind::Path && host::ArtBounds(art, &r) && (first || r.top > symbol.top)) {
      symbol = r;
      first = false;
    }
  });
  EXPECT_EQ(Texts(Groups()[0]), std::vector<std::string>{kDataMatrixSampleData});
  // Above the quiet zone, starting at its inner edge.
  EXPECT_GE(text.bottom, symbol.top - 0.01);
  EXPECT_NEAR(text.left, symbol.left + Pt(2 * 0.3528), 1.0);
}

// Typing that rebuilds nothing (data that do not fit) must not swallow the
// user's next selection change.
TEST_F(DataMatrixPanel, TheSelectionSyncIsSkippedOnlyAfterARegeneration) {
  ASSERT_EQ(Play(Set(kData, "FIRST") + "\nclick 2232\ndeselect\n" + Set(kData, "SECOND") + "\nclick 2232\ndeselect"), 0);
  ASSERT_EQ(Groups().size(), 2u);
  ASSERT_EQ(Play("select-barcode 1"), 0);
  const std::string shown = Text(kData);
  ASSERT_EQ(Play(Set(kData, std::string(3200, '1'))), 0);
  EXPECT_EQ(Text(kStatus), "?");
  EXPECT_EQ(gVexaGlobals->skipNextSelectionSync, 0);
  ASSERT_EQ(Play("select-barcode 2"), 0);
  EXPECT_NE(Text(kData), std::string(3200, '1'));
  EXPECT_NE(Text(kData), shown);
  // A rebuild's own selection does not reload the panel while typing.
  ASSERT_EQ(Play(Set(kData, "TYPED LIVE")), 0);
  EXPECT_EQ(Text(kData), "TYPED LIVE");
  EXPECT_EQ(gVexaGlobals->skipNextSelectionSync, 0) << "the rebuild's notification took it";
}

}  // namespace
