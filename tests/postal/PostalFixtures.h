// Shared by the postal tests: zint's bar rows (fixtures/, with the command on
// each line) as one bar kind per bar, and the same read back from built
// bars, whether the builder's geometry or a barcode of the document.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EncoderFixtures.h"
#include "Scan.h"
#include "barcode/postal/encoders/Postal.h"
#include "core/BarcodeGeometry.h"

namespace postaltest {

struct Fixture {
  std::string data, command;
  std::vector<std::string> rows;
};
inline void PrintTo(const Fixture& f, std::ostream* os) { *os << f.command; }

// The output column holds zint's rows separated by " | ".
inline std::vector<Fixture> Load(const char* file, size_t rowCount) {
  std::vector<Fixture> out;
  for (const auto& l : vexatest::LoadFixtureLines(std::string(VEXA_SOURCE_DIR) + "/tests/postal/fixtures/" + file, 3)) {
    std::string dump = l[2];
    for (char& c : dump)
      if (c == '|') c = '\n';
    Fixture f{l[0], l[1], vexatest::ZintDumpRows(dump)};
    EXPECT_EQ(f.rows.size(), rowCount) << f.command;
    out.push_back(f);
  }
  return out;
}

// One bar every second module from the left; a bar's presence in each row.
// The rows are padded to whole nibbles: nothing dark may follow the last bar.
inline std::vector<std::vector<bool>> Columns(const std::vector<std::string>& rows, size_t bars) {
  std::vector<std::vector<bool>> columns(bars);
  for (const std::string& row : rows) {
    EXPECT_GE(row.size(), 2 * bars - 1);
    for (size_t b = 0; b < bars; ++b) {
      columns[b].push_back(2 * b < row.size() && row[2 * b] == '1');
      if (2 * b + 1 < row.size()) {
        EXPECT_EQ(row[2 * b + 1], '0') << "a space is dark";
      }
    }
    if (row.size() > 2 * bars - 1) {
      EXPECT_EQ(row.find('1', 2 * bars - 1), std::string::npos) << "bars beyond ours";
    }
  }
  return columns;
}

// zint's Japan Post rows (above the timing zone, the timing zone, below it)
// as bar kinds; a bar missing from the timing zone is kind 0.
inline std::vector<uint8_t> ZintJapanPostBars(const Fixture& f) {
  const auto columns = Columns(f.rows, kJapanPostBarCount);
  std::vector<uint8_t> kinds;
  for (const auto& c : columns) {
    if (c.size() != 3 || !c[1]) {
      kinds.push_back(0);
      continue;
    }
    kinds.push_back(c[0] && c[2] ? kJapanPostLong : c[0] ? kJapanPostAscender : c[2] ? kJapanPostDescender
                                                                                   : kJapanPostTiming);
  }
  return kinds;
}

// zint's PostNet rows (the upper part of the full bars, every bar): 1 full, 0 half.
inline std::vector<uint8_t> ZintPostNetBars(const Fixture& f, size_t bars) {
  const auto columns = Columns(f.rows, bars);
  std::vector<uint8_t> kinds;
  for (const auto& c : columns) kinds.push_back(c.size() == 2 && c[1] ? (c[0] ? 1 : 0) : 9);
  return kinds;
}

// A drawn bar: its centre, top and bottom (whatever way its two points run).
struct DrawnBar {
  double x, top, bottom, width;
};
// Every two-point stroked path of geometry, left to right.
inline std::vector<DrawnBar> DrawnBars(const BarcodeGeometry& g) {
  std::vector<DrawnBar> bars;
  for (int i = 0; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    if (p.pointCount != 2 || p.strokeWidth <= 0) continue;
    const RealPoint a = p.points[0].p, b = p.points[1].p;
    EXPECT_NEAR(a.x, b.x, 1e-9) << "a bar is upright";
    bars.push_back({a.x, std::max(a.y, b.y), std::min(a.y, b.y), p.strokeWidth});
  }
  std::sort(bars.begin(), bars.end(), [](const DrawnBar& l, const DrawnBar& r) { return l.x < r.x; });
  return bars;
}

// The four Japan Post bar kinds read from where each bar begins and ends:
// the long bars give the top and the bottom; a timing bar touches neither.
inline std::vector<uint8_t> JapanPostKindsOfBars(const std::vector<DrawnBar>& bars) {
  if (bars.empty()) return {};
  double top = bars[0].top, bottom = bars[0].bottom;
  for (const DrawnBar& b : bars) top = std::max(top, b.top), bottom = std::min(bottom, b.bottom);
  const double tolerance = (top - bottom) * 1e-6;
  std::vector<uint8_t> kinds;
  for (const DrawnBar& b : bars) {
    const bool up = std::fabs(b.top - top) < tolerance, down = std::fabs(b.bottom - bottom) < tolerance;
    kinds.push_back(up && down ? kJapanPostLong : up ? kJapanPostAscender : down ? kJapanPostDescender : kJapanPostTiming);
  }
  return kinds;
}

// PostNet: 1 for a bar reaching the top, 0 for a half bar; every bar must
// end on the bottom line.
inline std::vector<uint8_t> PostNetKindsOfBars(const std::vector<DrawnBar>& bars) {
  if (bars.empty()) return {};
  double top = bars[0].top, bottom = bars[0].bottom;
  for (const DrawnBar& b : bars) top = std::max(top, b.top), bottom = std::min(bottom, b.bottom);
  const double tolerance = (top - bottom) * 1e-6;
  std::vector<uint8_t> kinds;
  for (const DrawnBar& b : bars) {
    EXPECT_NEAR(b.bottom, bottom, tolerance) << "a bar above the bottom line at x " << b.x;
    kinds.push_back(std::fabs(b.top - top) < tolerance ? 1 : 0);
  }
  return kinds;
}

}  // namespace postaltest
