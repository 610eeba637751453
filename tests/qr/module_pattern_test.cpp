// Whole symbols against the reference encoders: module for module equal to
// zint's (mask forced, fixtures/qr.txt and microqr.txt) and to qrencode's
// (our mask set to the one qrencode chose, read from its format information).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QRTestSupport.h"
#include "Scan.h"
#include "barcode/twod/encoders/MicroQR.h"
#include "barcode/twod/encoders/QRSymbol.h"

namespace {

using qrtest::Bytes;
using qrtest::FromHex;
using qrtest::ReadFixture;
using qrtest::Rows;

std::vector<std::string> ZintRows(std::string output, int size) {
  std::replace(output.begin(), output.end(), ';', '\n');
  return vexatest::ZintDumpRows(output, size);
}

// The mask a finished symbol carries in its format information.
int QRMaskOf(const std::vector<std::string>& rows) {
  const int n = static_cast<int>(rows.size());
  int bits = 0;
  const int columns[15] = {0, 1, 2, 3, 4, 5, 7, n - 8, n - 7, n - 6, n - 5, n - 4, n - 3, n - 2, n - 1};
  for (int c : columns) bits = (bits << 1) | (rows[8][static_cast<size_t>(c)] == '1');
  return ((bits ^ 0x5412) >> 10) & 7;
}
int MicroQRMaskOf(const std::vector<std::string>& rows) {
  int bits = 0;
  for (int k = 0; k < 8; ++k) bits |= (rows[static_cast<size_t>(k + 1)][8] == '1') << k;
  for (int k = 0; k < 7; ++k) bits |= (rows[8][static_cast<size_t>(7 - k)] == '1') << (8 + k);
  return ((bits ^ 0x4445) >> 10) & 3;
}

TEST(QRModulePatterns, EqualZintWithTheMaskForced) {
  const auto lines = ReadFixture("qr.txt", 9);
  ASSERT_GE(lines.size(), 20u);
  for (const auto& f : lines) {
    SCOPED_TRACE(f.fields[0] + ": " + f.command.substr(0, 120));
    QRSymbolRequest q;
    q.version = std::stoi(f.fields[1]);
    q.level = std::stoi(f.fields[2]);
    q.mask = std::stoi(f.fields[3]);
    q.mode = std::stoi(f.fields[4]);
    q.header.structuredAppend = std::stoi(f.fields[5]);
    q.header.parity = static_cast<uint8_t>(std::stoi(f.fields[6]));
    q.eciDesignator = std::stoi(f.fields[7]);
    const std::string data = FromHex(f.fields[8]);
    QRSymbolMatrix m;
    ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &m), 0);
    EXPECT_EQ(Rows(m), ZintRows(f.output, m.size));
  }
}

TEST(QRModulePatterns, EqualQrencodeWithItsMask) {
  const auto lines = ReadFixture("qrencode.txt", 6);
  ASSERT_GE(lines.size(), 9u);
  for (const auto& f : lines) {
    SCOPED_TRACE(f.fields[0] + ": " + f.command.substr(0, 120));
    std::string output = f.output;
    std::replace(output.begin(), output.end(), ';', '\n');
    const std::vector<std::string> theirs = qrtest::QrencodeRows(output);
    const bool micro = f.fields[1] == "1";
    const int version = std::stoi(f.fields[2]), level = std::stoi(f.fields[3]), mode = std::stoi(f.fields[4]);
    const std::string data = FromHex(f.fields[5]);
    QRSymbolMatrix m;
    if (micro) {
      MicroQRSymbolRequest q;
      q.version = version;
      q.level = level;
      q.mode = mode;
      q.mask = MicroQRMaskOf(theirs);
      ASSERT_EQ(BuildMicroQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &m), 0);
    } else {
      QRSymbolRequest q;
      q.version = version;
      q.level = level;
      q.mode = mode;
      q.mask = QRMaskOf(theirs);
      ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &m), 0);
    }
    EXPECT_EQ(Rows(m), theirs);
  }
}

TEST(MicroQRModulePatterns, EqualZint) {
  const auto lines = ReadFixture("microqr.txt", 6);
  ASSERT_GE(lines.size(), 16u);
  for (const auto& f : lines) {
    SCOPED_TRACE(f.fields[0] + ": " + f.command);
    const int version = std::stoi(f.fields[1]), level = std::stoi(f.fields[2]), mask = std::stoi(f.fields[3]);
    const std::string data = FromHex(f.fields[5]);
    MicroQRSymbolRequest q;
    q.level = level;
    q.mask = mask;  // -1: chosen by score, as zint chooses
    q.mode = std::stoi(f.fields[4]);
    q.version = version;
    if (version == 0) {
      // The automatic road: analysis in automatic mode picks version and mode.
      MicroQRAnalysisSettings s;
      s.level = level;
      MicroQRAnalysis a;
      ASSERT_EQ(AnalyzeMicroQRData(s, Bytes(data), static_cast<int>(data.size()), &a), 1);
      q.version = a.versionInUse;
      q.mode = a.chosenMode;
    }
    QRSymbolMatrix m;
    ASSERT_EQ(BuildMicroQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &m), 0);
    EXPECT_EQ(Rows(m), ZintRows(f.output, m.size));
  }
}

}  // namespace
