#include "Code39KindSupport.h"

#include <algorithm>
#include <cstring>

#include "barcode/linear/Code39Units.h"
#include "barcode/linear/encoders/Code39Symbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace code39test {

vexatest::ModuleHost* Code39Test::host_ = nullptr;

void Code39Test::SetUpTestSuite() {
  host_ = new vexatest::ModuleHost();
  ASSERT_EQ(host_->Play("start\nnew-document"), 0);
}

void Code39Test::TearDownTestSuite() {
  EXPECT_EQ(host_->Quit(), std::vector<std::string>{});
  delete host_;
  host_ = nullptr;
}

std::unique_ptr<Params_CODE39> MakeRecord(const std::string& data) {
  auto r = std::make_unique<Params_CODE39>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  std::strcpy(r->presetFileName, "VEXA4_PST_CODE39.txt");
  code39::FillDefaults(r.get());
  r->font.size = 7.1;
  SetData(*r, data);
  return r;
}

void SetData(Params_CODE39& record, const std::string& data) { StoreLengthPrefixed(record.data, data); }

Built Build(Params_CODE39& r, const RealMatrix& placement) {
  Built b;
  char check[2] = "";
  b.valid = code39::CheckData(&r, check);
  b.checkText = check;
  if (!b.valid) return b;
  BarcodeGeometry& g = *b.geometry;
  g.pathCount = 5 * gVexaGlobals->symbolData[0] + 3;
  EXPECT_EQ(g.AllocatePaths(), 0);
  if (r.showText) {
    g.textCount = gVexaGlobals->displayText[0];
    EXPECT_EQ(g.AllocateTexts(), 0);
  }
  b.status = BuildCode39Symbol(r, g, placement);
  return b;
}

std::vector<double> Elements(const BarcodeGeometry& g, int first) {
  std::vector<std::pair<double, double>> bars;  // left, right
  for (int i = first; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    const double x = p.points[0].p.x;
    bars.emplace_back(x - p.strokeWidth / 2, x + p.strokeWidth / 2);
  }
  std::sort(bars.begin(), bars.end());
  std::vector<double> elements;
  for (size_t i = 0; i < bars.size(); ++i) {
    if (i > 0) elements.push_back(bars[i].first - bars[i - 1].second);
    elements.push_back(bars[i].second - bars[i].first);
  }
  return elements;
}

std::string ItemText(const TextInfo& item) { return std::string(reinterpret_cast<const char*>(item.text + 1), item.text[0]); }

void GeometryOfArt(host::Art* group, ArtGeometry* out) {
  host::WalkArt(group->firstChild, [&](host::Art* a) {
    if (a->kind != host::ArtKind::Path || !a->path || !a->path->style.strokePaint) return;
    if (a->path->style.stroke.width <= 0 || a->path->segments.size() < 2) return;
    out->points.push_back(a->path->segments);
    PathInfo p{};
    p.pointCount = static_cast<int32_t>(std::min<size_t>(a->path->segments.size(), 4));
    p.closed = a->path->closed ? 1 : 0;
    p.strokeWidth = a->path->style.stroke.width;
    out->paths.push_back(p);
  });
  for (size_t i = 0; i < out->paths.size(); ++i) out->paths[i].points = out->points[i].data();
  out->geometry.paths = out->paths.data();
  out->geometry.pathCount = static_cast<int32_t>(out->paths.size());
}

}  // namespace code39test
