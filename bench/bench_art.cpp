// BuildBarcodeArt of a 40-path symbol with its text into the stand-in
// document, replacing the barcode of the previous iteration as a panel's
// regeneration does. The module runs in an in-process host.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "Documents.h"
#include "support/BenchModule.h"
#include "core/ArtBuilder.h"
#include "core/VexaGlobals.h"

namespace {
vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(true);
  return module;
}

// A background, 38 bars and a bar of the add-on, with three text items.
void FillGeometry(BarcodeGeometry& g) {
  g.pathCount = 40;
  g.AllocatePaths();
  const double x0 = 400, y0 = 680, module = 0.935;
  auto set = [](PathInfo& p, std::initializer_list<RealPoint> points, double width) {
    p.pointCount = 0;
    for (const RealPoint& q : points) p.points[p.pointCount++].p = q;
    p.strokeWidth = width;
  };
  set(g.paths[0], {{x0, y0}, {x0 + 110, y0}, {x0 + 110, y0 - 70}, {x0, y0 - 70}}, 0);
  g.paths[0].closed = 1;
  for (int i = 1; i < 40; ++i) {
    const double x = x0 + 10 + i * 2.5 * module;
    set(g.paths[i], {{x, y0 - 2}, {x, y0 - 60}}, (i % 3 + 1) * module - 0.02);
  }
  g.textCount = 3;
  g.AllocateTexts();
  const char* texts[3] = {"4", "912345", "678904"};
  for (int i = 0; i < 3; ++i) {
    TextInfo& t = g.texts[i];
    t.x = x0 + 5 + i * 35;
    t.y = y0 - 68;
    t.transform = RealMatrix{1, 0, 0, 1, 0, 0};
    t.fontIndex = 2;
    t.size = 8.7;
    t.justification = 0;
    t.tracking = 0;
    t.horizontalScale = 100;
    t.text[0] = static_cast<unsigned char>(std::strlen(texts[i]));
    std::memcpy(t.text + 1, texts[i], t.text[0]);
  }
}

void BM_BuildBarcodeArt(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  BarcodeGeometry g;
  FillGeometry(g);
  gVexaGlobals->barcodeKind = 0;
  gVexaGlobals->replacedBarcodeArt = nullptr;
  for (auto _ : state) {
    host::NotificationHold hold;
    if (BuildBarcodeArt(nullptr, g, 0, 1, 0, 0) != 0) {
      state.SkipWithError("the build failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * g.pathCount);
}
BENCHMARK(BM_BuildBarcodeArt)->Unit(benchmark::kMicrosecond);

}  // namespace
