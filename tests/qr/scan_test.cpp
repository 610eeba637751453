// Symbols made the whole way (analysis, then construction with the mask
// chosen by penalty) read back by independent decoders: ZXing-C++ (the
// library), ZBar, and zxing-wasm under Node, which also names the version and
// reads Micro QR.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRTestSupport.h"
#include "Scan.h"
#include "barcode/twod/encoders/MicroQR.h"
#include "barcode/twod/encoders/QRSymbol.h"

namespace {

using qrtest::Bytes;
using qrtest::Rows;

std::string Sjis(const char* utf8) { return vexatest::EncodeText(utf8, "SHIFT_JIS"); }
const char kLevels[] = "LMQH";

std::vector<QRSymbolMatrix> Build(const QRAnalysisSettings& s, const std::string& data, QRAnalysis* a) {
  std::vector<QRSymbolMatrix> symbols;
  EXPECT_EQ(AnalyzeQRData(s, Bytes(data), static_cast<int>(data.size()), a), 1);
  EXPECT_EQ(BuildQRSymbolMatrices(s, *a, Bytes(data), -1, &symbols), 0);
  return symbols;
}

vexatest::GreyImage Image(const QRSymbolMatrix& m, int px = 4) { return vexatest::RenderRows(Rows(m), px, 1, 4); }

TEST(QRScans, EachModeAndMixedDataReadBackWithZXingAndZBar) {
  const struct {
    const char* name;
    std::string data;
    int mode, level, version;  // version: what the analysis must choose
    bool zbar;                 // ZBar gives the bytes back unconverted
  } cases[] = {
      {"numeric", "01234567890123456789", kQRModeNumeric, 1, 1, true},
      {"alphanumeric", "HELLO WORLD $%*+-./:", kQRModeAlphanumeric, 2, 2, true},
      {"byte", "hello, world", kQRModeByte, 3, 2, true},  // 12 bytes: past 1-H's 7
      {"byte with control bytes", std::string("tab\tnul\0cr\r.", 12), kQRModeByte, 0, 1, false},
      {"kanji", Sjis("漢字モード点検"), kQRModeKanji, 0, 1, false},
      {"mixed: letters then digits", "ABC12345678", kQRModeAutomatic, 1, 1, true},
      {"mixed: byte, numeric, alphanumeric", "abc123456XYZ", kQRModeAutomatic, 1, 1, true},
      {"mixed with kanji", Sjis("品番ABC-12345678 数量0042個"), kQRModeMixed, 1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRAnalysisSettings s;
    s.mode = c.mode;
    s.level = c.level;
    QRAnalysis a;
    const std::vector<QRSymbolMatrix> symbols = Build(s, c.data, &a);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(a.versionInUse, c.version);
    const vexatest::GreyImage image = Image(symbols[0]);
    const vexatest::ZXingReading r = vexatest::ReadWithZXing(image, "QRCode");
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.bytes, c.data);
    EXPECT_EQ(r.ecLevel, std::string(1, kLevels[c.level]));
    EXPECT_FALSE(r.hasECI);
    if (c.zbar) {
      EXPECT_EQ(vexatest::ReadWithZBar(image, "-Sbinary", true), std::set<std::string>{c.data});
    }
  }
}

TEST(QRScans, VersionsAndLevelsReadBackWithTheirVersionAndLevel) {
  struct Case {
    int version, level;
    std::string data;
    vexatest::GreyImage image;
  };
  std::vector<Case> cases;
  for (int version : {1, 7, 10, 27, 40})
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::to_string(version) + "-" + kLevels[level]);
      QRAnalysisSettings s;
      s.versionSetting = version - 1;
      s.level = level;
      // About half the byte capacity, mixed text so that the segmentation works.
      std::string data;
      const int length = GetQRCodewordCount(2, kQRModel2, version, level) / 2;
      for (int i = 0; data.size() < static_cast<size_t>(length); ++i)
        data += i % 3 == 0 ? "QR CODE " : i % 3 == 1 ? "20240601 " : "mixed; ";
      data.resize(static_cast<size_t>(length));
      QRAnalysis a;
      const std::vector<QRSymbolMatrix> symbols = Build(s, data, &a);
      ASSERT_EQ(symbols.size(), 1u);
      ASSERT_EQ(symbols[0].size, GetQRSymbolSize(version));
      const vexatest::GreyImage image = Image(symbols[0], 3);
      const vexatest::ZXingReading r = vexatest::ReadWithZXing(image, "QRCode");
      ASSERT_TRUE(r.valid);
      EXPECT_EQ(r.bytes, data);
      EXPECT_EQ(r.ecLevel, std::string(1, kLevels[level]));
      cases.push_back(Case{version, level, data, image});
    }
  std::vector<vexatest::GreyImage> images;
  for (const Case& c : cases) images.push_back(c.image);
  const auto wasm = vexatest::ReadWithZXingWasm(images, "QRCode");
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::to_string(cases[i].version) + "-" + kLevels[cases[i].level]);
    ASSERT_EQ(wasm[i].size(), 1u);
    EXPECT_EQ(wasm[i][0].version, std::to_string(cases[i].version));
    EXPECT_EQ(wasm[i][0].ecLevel, std::string(1, kLevels[cases[i].level]));
    EXPECT_EQ(wasm[i][0].bytes, cases[i].data);
  }
}

TEST(QRScans, EveryVersionAndLevelDecodes) {
  // The block structure of every row of the table, as ZXing knows it.
  for (int version = 1; version <= 40; ++version)
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::to_string(version) + "-" + kLevels[level]);
      QRSymbolRequest q;
      q.version = version;
      q.level = level;
      q.mode = kQRModeByte;
      // A full symbol: all data codewords carry data (the header takes 2 or 3 bytes).
      const int length = GetQRCodewordCount(2, kQRModel2, version, level) - (version < 10 ? 2 : 3);
      std::string data;
      for (int i = 0; i < length; ++i) data.push_back(static_cast<char>(33 + (i * 37 + version * 11 + level) % 90));
      QRSymbolMatrix m;
      ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), length, &m), 0);
      const vexatest::ZXingReading r = vexatest::ReadWithZXing(Image(m, 3), "QRCode");
      ASSERT_TRUE(r.valid);
      EXPECT_EQ(r.bytes, data);
    }
}

TEST(QRScans, StructuredAppendOfThreeSymbols) {
  const std::string data = "STRUCTURED APPEND: ONE MESSAGE ACROSS THREE QR CODE SYMBOLS, 0123456789";
  QRAnalysisSettings s;
  s.partCount = 3;
  s.level = 1;
  QRAnalysis a;
  const std::vector<QRSymbolMatrix> symbols = Build(s, data, &a);
  ASSERT_EQ(symbols.size(), 3u);
  int parity = 0;
  for (char c : data) parity ^= static_cast<uint8_t>(c);
  std::string joined;
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    const vexatest::ZXingReading r = vexatest::ReadWithZXing(Image(symbols[static_cast<size_t>(t)]), "QRCode");
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.sequenceSize, 3);
    EXPECT_EQ(r.sequenceIndex, t);
    EXPECT_EQ(r.sequenceId, std::to_string(parity));
    joined += r.bytes;
  }
  EXPECT_EQ(joined, data);
}

TEST(QRScans, UTF8DataCarryECI26) {
  const std::string data = "Grüße, 世界 — UTF-8";
  QRAnalysisSettings s;
  s.mode = kQRModeUtf8;
  QRAnalysis a;
  const std::vector<QRSymbolMatrix> symbols = Build(s, data, &a);
  ASSERT_EQ(symbols.size(), 1u);
  const vexatest::ZXingReading r = vexatest::ReadWithZXing(Image(symbols[0]), "QRCode");
  ASSERT_TRUE(r.valid);
  EXPECT_TRUE(r.hasECI);
  EXPECT_EQ(r.text, data);
}

TEST(QRScans, GS1DataStartWithFNC1AndKeepALiteralPercent) {
  // Element strings as the GS1 data text gives them: AIs and data joined, GS
  // after a variable-length AI's data. A "%" in an alphanumeric segment goes
  // in as "%%" ("%" alone stands for FNC1 there). ZXing-C++ 1.4 drops what
  // follows a "%%" (it does so for zint's symbols too), so the content is
  // read with ZBar and zxing-wasm; ZXing-C++ gives the symbology identifier.
  const struct {
    std::string data;
    int mode;
  } cases[] = {
      {"0104912345678904" "10AB%12\x1d" "17251231", kQRModeAutomatic},
      {"10ABC%123", kQRModeAlphanumeric},
      {"10ABC%%%123", kQRModeAutomatic},
  };
  std::vector<vexatest::GreyImage> images;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    QRAnalysisSettings s;
    s.gs1 = true;
    s.mode = c.mode;
    QRAnalysis a;
    const std::vector<QRSymbolMatrix> symbols = Build(s, c.data, &a);
    ASSERT_EQ(symbols.size(), 1u);
    images.push_back(Image(symbols[0]));
    const vexatest::ZXingReading r = vexatest::ReadWithZXing(images.back(), "QRCode");
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.symbologyIdentifier, "]Q3");
    EXPECT_EQ(vexatest::ReadWithZBar(images.back(), "-Sbinary", true), std::set<std::string>{c.data});
  }
  const auto wasm = vexatest::ReadWithZXingWasm(images, "QRCode");
  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(cases[i].data);
    ASSERT_EQ(wasm[i].size(), 1u);
    EXPECT_EQ(wasm[i][0].symbologyIdentifier, "]Q3");
    EXPECT_EQ(wasm[i][0].bytes, cases[i].data);
  }
  // GS is not an alphanumeric character: such data never fit alphanumeric mode.
  QRAnalysisSettings s;
  s.gs1 = true;
  s.mode = kQRModeAlphanumeric;
  QRAnalysis a;
  const std::string withGs = "10AB\x1d" "17251231";
  EXPECT_EQ(AnalyzeQRData(s, Bytes(withGs), static_cast<int>(withGs.size()), &a), 0);
}

TEST(MicroQRScans, EveryVersionAndLevelReadsBackWithZXingWasm) {
  const struct {
    int version, level, mode;
    std::string data;
  } cases[] = {
      {1, 0, kQRModeNumeric, "12345"},
      {2, 0, kQRModeAlphanumeric, "AC-42"},
      {2, 1, kQRModeNumeric, "01234567"},
      {3, 0, kQRModeByte, "qr m3!"},
      {3, 1, kQRModeKanji, Sjis("点検")},
      {4, 0, kQRModeByte, "micro qr, m4"},
      {4, 1, kQRModeAlphanumeric, "MICRO QR M-FOUR"},
      {4, 2, kQRModeAutomatic, "QR 12345"},
  };
  std::vector<vexatest::GreyImage> images;
  for (const auto& c : cases) {
    SCOPED_TRACE("M" + std::to_string(c.version) + "-" + kLevels[c.level]);
    MicroQRAnalysisSettings s;
    s.versionSetting = c.version - 1;
    s.level = c.level;
    s.mode = c.mode;
    MicroQRAnalysis a;
    ASSERT_EQ(AnalyzeMicroQRData(s, Bytes(c.data), static_cast<int>(c.data.size()), &a), 1);
    MicroQRSymbolRequest q;
    q.version = a.versionInUse;
    q.level = a.level;
    q.mode = a.chosenMode;
    QRSymbolMatrix m;
    ASSERT_EQ(BuildMicroQRSymbolMatrix(q, Bytes(c.data), static_cast<int>(c.data.size()), &m), 0);
    images.push_back(Image(m));
  }
  const auto r = vexatest::ReadWithZXingWasm(images, "MicroQRCode");
  for (size_t i = 0; i < images.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE("M" + std::to_string(c.version) + "-" + kLevels[c.level]);
    ASSERT_EQ(r[i].size(), 1u);
    EXPECT_EQ(r[i][0].format, "MicroQRCode");
    EXPECT_EQ(r[i][0].version, "M" + std::to_string(c.version));
    if (c.version > 1) {
      EXPECT_EQ(r[i][0].ecLevel, std::string(1, kLevels[c.level]));
    }
    EXPECT_EQ(r[i][0].bytes, c.data);
  }
}

}  // namespace
