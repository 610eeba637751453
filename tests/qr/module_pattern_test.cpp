// Whole symbols against the reference encoders: module for module equal to
// zint's (mask forced, fixtures/qr.txt and microqr.txt) and to qrencode's
// (our mask set to the one qrencode chose, read from its format information);
// the mask we choose beside the one zint chooses (fixtures/qr_automask.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The request of a line of qr.txt or qr_automask.txt (mask -1: chosen).
QRSymbolRequest RequestOf(const qrtest::FixtureLine& f) {
  QRSymbolRequest q;
  q.version = std::stoi(f.fields[1]);
  q.level = std::stoi(f.fields[2]);
  q.mask = std::stoi(f.fields[3]);
  q.mode = std::stoi(f.fields[4]);
  q.header.structuredAppend = std::stoi(f.fields[5]);
  q.header.parity = static_cast<uint8_t>(std::stoi(f.fields[6]));
  q.eciDesignator = std::stoi(f.fields[7]);
  return q;
}

// A finished symbol with mask k in place of its own on the data modules. With
// formatted false the format and version areas are light, as they are when
// we score the masks; else mask k's format information is written.
std::vector<uint8_t> Remasked(const QRSymbolMatrix& m, int level, int k, bool formatted) {
  const int n = m.size;
  std::vector<uint8_t> out = m.modules;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      uint8_t& b = out[static_cast<size_t>(r * n + c)];
      if (!(b & 0x80)) {
        b ^= static_cast<uint8_t>(IsQRMaskedModule(m.mask, r, c) ^ IsQRMaskedModule(k, r, c));
      } else if ((b & kQRFunction) == kQRReserved && !formatted) {
        b = kQRReserved;
      }
    }
  if (formatted) PlaceQRFormatInfo(kQRModel2, (n - 17) / 4, level, k, out.data());
  return out;
}

// The penalty zint 2.11 chooses its mask by: the standard's four rules on the
// symbol with its format information, the finder-like rule counting dark,
// light, dark, dark, dark, light, dark with four light modules (or the edge)
// before or after it, 40 for each such place.
int ZintPenalty(const std::vector<uint8_t>& matrix, int n) {
  int score = 0;
  for (int line = 0; line < 2 * n; ++line) {
    const auto dark = [&](int k) {
      if (k < 0 || k >= n) return 0;
      return matrix[static_cast<size_t>(line < n ? line * n + k : k * n + line - n)] & kQRDark;
    };
    int run = 0, previous = -1;
    for (int k = 0; k <= n; ++k) {
      const int d = k < n ? dark(k) : -2;
      if (d == previous) {
        ++run;
        continue;
      }
      if (run >= 5) score += 3 + run - 5;
      run = 1;
      previous = d;
    }
    for (int k = 0; k + 7 <= n; ++k) {
      static const int kFinder[7] = {1, 0, 1, 1, 1, 0, 1};
      bool found = true;
      for (int t = 0; t < 7 && found; ++t) found = dark(k + t) == kFinder[t];
      if (!found) continue;
      bool before = true, after = true;
      for (int t = 1; t <= 4; ++t) {
        before = before && !dark(k - t);
        after = after && !dark(k + 6 + t);
      }
      if (before || after) score += 40;
    }
  }
  long darkCount = 0;
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n; ++j) {
      const auto at = [&](int r, int c) { return matrix[static_cast<size_t>(r * n + c)] & kQRDark; };
      if (at(i, j) == at(i, j + 1) && at(i, j) == at(i + 1, j) && at(i, j) == at(i + 1, j + 1)) score += 3;
    }
  for (uint8_t b : matrix) darkCount += b & kQRDark;
  const long total = static_cast<long>(n) * n;
  return score + 10 * static_cast<int>(10 * std::labs(total - 2 * darkCount) / total);
}

// The mask of the lowest penalty, the lower one on a tie.
template <typename Penalty>
int LowestPenaltyMask(Penalty penalty) {
  int best = 0, bestScore = penalty(0);
  for (int k = 1; k < 8; ++k) {
    const int score = penalty(k);
    if (score < bestScore) {
      best = k;
      bestScore = score;
    }
  }
  return best;
}

TEST(QRModulePatterns, TheMaskWeChooseBesideZintsChoice) {
  // zint scores with the format information written and takes the
  // finder-like pattern with four light modules beside it; we score before
  // the format information and take it with one light module on each side.
  // Where the two rules pick the same mask the symbols are equal whole;
  // where they do not, each rule's lowest penalty is the mask its encoder
  // took, and the symbols differ in nothing else.
  const auto lines = ReadFixture("qr_automask.txt", 9);
  ASSERT_GE(lines.size(), 20u);
  for (const auto& f : lines) {
    SCOPED_TRACE(f.fields[0] + ": " + f.command.substr(0, 120));
    QRSymbolRequest q = RequestOf(f);
    const std::string data = FromHex(f.fields[8]);
    QRSymbolMatrix ours;
    ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &ours), 0);
    const std::vector<std::string> zint = ZintRows(f.output, ours.size);
    const int n = ours.size;
    EXPECT_EQ(ours.mask, LowestPenaltyMask([&](int k) { return ScoreQRMask(Remasked(ours, q.level, k, false).data(), n); }));
    const int theirs = QRMaskOf(zint);
    EXPECT_EQ(theirs, LowestPenaltyMask([&](int k) { return ZintPenalty(Remasked(ours, q.level, k, true), n); }));
    if (ours.mask == theirs) {
      EXPECT_EQ(Rows(ours), zint);
    } else {
      q.mask = theirs;
      QRSymbolMatrix forced;
      ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &forced), 0);
      EXPECT_EQ(Rows(forced), zint);
    }
  }
}

TEST(QRModulePatterns, EqualZintWithTheMaskForced) {
  const auto lines = ReadFixture("qr.txt", 9);
  ASSERT_GE(lines.size(), 20u);
  for (const auto& f : lines) {
    SCOPED_TRACE(f.fields[0] + ": " + f.command.substr(0, 120));
    const QRSymbolRequest q = RequestOf(f);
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
