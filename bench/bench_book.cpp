// The book code from its typed ISBN and price code to a filled geometry: the
// data check (both parts, both JAN-13 symbols) and the builder (60 bars, the
// 26 digits in the standard format and the ISBN text). Beside it, libzint
// encodes the same two JAN-13 symbols into vector geometry in the same run.
// The module runs in an in-process host for its globals, fonts and block
// allocator.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>

#include "barcode/eanupc/BOOKParams.h"
#include "barcode/eanupc/BOOKUnits.h"
#include "barcode/eanupc/encoders/BookEncoders.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "support/BenchModule.h"

namespace {

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

// The kind's built-in values: ISBN 4-77777-123, price code C2000 ¥1234E.
Params_BOOK Record() {
  Params_BOOK r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  book::FillDefaults(&r);
  r.isbnMode = 0;
  return r;
}

bool CheckAndBuild(Params_BOOK& r, BarcodeGeometry& g) {
  char check[kBookCheckBytes], upper[kBookDigitsBytes], lower[kBookDigitsBytes];
  if (!book::CheckData(&r, check, upper, lower)) return false;
  const BookTexts texts{LengthPrefixedView(gVexaGlobals->displayText), LengthPrefixedView(gVexaGlobals->symbolData)};
  return BuildBookSymbol(r, texts, g, RealMatrix{1, 0, 0, 1, 400, 680}) == 0;
}

// The geometry allocated once and filled again each time.
void BM_BookCode_CheckAndBuild(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_BOOK r = Record();
  BarcodeGeometry g;
  g.pathCount = BookPathCount(r);
  g.textCount = BookTextCount(r);
  if (g.AllocatePaths() != 0 || g.AllocateTexts() != 0) {
    state.SkipWithError("allocation failed");
    return;
  }
  for (auto _ : state) {
    g.pathCount = BookPathCount(r);
    g.textCount = BookTextCount(r);
    if (!CheckAndBuild(r, g)) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[60].points[1].p);
    benchmark::DoNotOptimize(g.texts[g.textCount - 1].x);
  }
}
BENCHMARK(BM_BookCode_CheckAndBuild);

// As the kind's build does it: sizing and allocating the geometry each time.
void BM_BookCode_CheckAllocateAndBuild(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_BOOK r = Record();
  for (auto _ : state) {
    BarcodeGeometry g;
    g.pathCount = BookPathCount(r);
    g.textCount = BookTextCount(r);
    if (g.AllocatePaths() != 0 || g.AllocateTexts() != 0 || !CheckAndBuild(r, g)) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[60].points[1].p);
  }
}
BENCHMARK(BM_BookCode_CheckAllocateAndBuild);

// The reference: zint encodes the same two JAN-13 (its own check digits)
// and lays each out as vector geometry with its human-readable text.
void BM_Zint_TwoEAN13(benchmark::State& state) {
  static const unsigned char* const kData[2] = {reinterpret_cast<const unsigned char*>("978477777123"),
                                                reinterpret_cast<const unsigned char*>("192200001234")};
  zint_symbol* symbol = ZBarcode_Create();
  if (symbol == nullptr) {
    state.SkipWithError("zint made no symbol");
    return;
  }
  for (auto _ : state) {
    for (const unsigned char* data : kData) {
      ZBarcode_Clear(symbol);
      symbol->symbology = BARCODE_EANX;
      if (ZBarcode_Encode_and_Buffer_Vector(symbol, data, 12, 0) >= ZINT_ERROR) {
        state.SkipWithError(symbol->errtxt);
        break;
      }
      benchmark::DoNotOptimize(symbol->vector);
    }
  }
  ZBarcode_Delete(symbol);
}
BENCHMARK(BM_Zint_TwoEAN13);

}  // namespace
