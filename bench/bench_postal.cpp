// The postal kinds from the record's data to the filled geometry (the data
// check and the symbol builder, as a build runs them), beside libzint
// encoding the same data to its vector output.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>

#include "support/BenchModule.h"
#include "barcode/postal/PostalUnits.h"
#include "barcode/postal/encoders/Postal.h"
#include "barcode/postal/encoders/PostalSymbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

const char kJapanPost[] = "2630023-13-2-503-112";  // 20 characters
const char kPostNet[] = "12345-6789-01";            // 11 digits

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

void DataToGeometry(benchmark::State& state, const PostalKind& kind, const char* data) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_POST r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  postal::FillDefaults(kind, &r);
  StoreLengthPrefixed(r.data, data);
  char check[kPostalCheckBytes];
  if (!postal::CheckData(kind, &r, check)) {
    state.SkipWithError("the data check failed");
    return;
  }
  const int32_t paths = kind.pathCount(gVexaGlobals->symbolData[0]);
  BarcodeGeometry g;
  g.pathCount = paths;
  if (g.AllocatePaths() != 0) {
    state.SkipWithError("allocation failed");
    return;
  }
  for (auto _ : state) {
    g.pathCount = paths;
    if (!postal::CheckData(kind, &r, check) || kind.build(r, g, RealMatrix{1, 0, 0, 1, 400, 680}) != 0) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].points[1].p);
  }
}

void ZintVector(benchmark::State& state, int symbology, const char* data) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data), static_cast<int>(std::strlen(data)));
    if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(symbol, 0);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(symbol->vector);
    ZBarcode_Delete(symbol);
  }
}

void BM_JapanPost_DataToGeometry(benchmark::State& state) { DataToGeometry(state, kJapanPostKind, kJapanPost); }
BENCHMARK(BM_JapanPost_DataToGeometry);
void BM_JapanPost_ZintVector(benchmark::State& state) { ZintVector(state, BARCODE_JAPANPOST, kJapanPost); }
BENCHMARK(BM_JapanPost_ZintVector);

void BM_PostNet_DataToGeometry(benchmark::State& state) { DataToGeometry(state, kPostNetKind, kPostNet); }
BENCHMARK(BM_PostNet_DataToGeometry);
// zint takes the digits alone.
void BM_PostNet_ZintVector(benchmark::State& state) { ZintVector(state, BARCODE_POSTNET, "12345678901"); }
BENCHMARK(BM_PostNet_ZintVector);

}  // namespace
