// Interleaved 2 of 5 (30 digits), MSI (30 digits) and ITF-14 from the
// record's data to the filled geometry, beside libzint encoding the same data
// to its vector output in the same run.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>

#include "support/BenchModule.h"
#include "barcode/linear/ITFUnits.h"
#include "barcode/linear/TOFUnits.h"
#include "barcode/linear/encoders/CheckDigitMode.h"
#include "barcode/linear/encoders/ITFSymbol.h"
#include "barcode/linear/encoders/TwoOfFiveSymbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

const char kDigits[] = "123456789012345678901234567890";  // 30 digits
const char kITF14[] = "1490123456789";

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

// The record's data check and the builder into geometry allocated once (as
// many paths and text items as the longest build needs).
void RunTof(benchmark::State& state, const TOFKind& kind, int16_t mode, int16_t checkKind) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_TOF r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  tof::FillDefaults(kind, &r);
  StoreLengthPrefixed(r.data, kDigits);
  r.checkDigitMode = mode;
  r.checkDigitKind = checkKind;
  char check[3];
  if (!tof::CheckData(kind, &r, check)) {
    state.SkipWithError("the data check failed");
    return;
  }
  const int paths = TOFPathCount(kind, r, PublishedSymbolTexts().symbolData);
  BarcodeGeometry g;
  g.pathCount = paths;
  g.textCount = gVexaGlobals->displayText[0];
  if (g.AllocatePaths() != 0 || g.AllocateTexts() != 0) {
    state.SkipWithError("allocation failed");
    return;
  }
  const int texts = g.textCount;
  for (auto _ : state) {
    g.pathCount = paths;
    g.textCount = texts;
    if (!tof::CheckData(kind, &r, check) ||
        BuildTOFSymbol(kind, r, PublishedSymbolTexts(), g, RealMatrix{1, 0, 0, 1, 400, 680}) != 0) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].points[1].p);
  }
}

void RunZintVector(benchmark::State& state, int symbology, int option2, const char* data) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_2 = option2;
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data), static_cast<int>(std::strlen(data)));
    if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(symbol, 0);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(symbol->vector);
    ZBarcode_Delete(symbol);
  }
}

// With a modulus 10 (weights 3, 1) check digit, as zint's --vers=1.
void BM_Interleaved2of5_DataToGeometry(benchmark::State& state) {
  RunTof(state, kInterleaved2of5Kind, kCheckDigitAppend, 2);
}
BENCHMARK(BM_Interleaved2of5_DataToGeometry);

void BM_Interleaved2of5_ZintVector(benchmark::State& state) { RunZintVector(state, BARCODE_C25INTER, 1, kDigits); }
BENCHMARK(BM_Interleaved2of5_ZintVector);

// Two modulus 10 check digits, as zint's --vers=2.
void BM_MSIPlessey_DataToGeometry(benchmark::State& state) { RunTof(state, kMSIPlesseyKind, kCheckDigitAppend, 1); }
BENCHMARK(BM_MSIPlessey_DataToGeometry);

void BM_MSIPlessey_ZintVector(benchmark::State& state) { RunZintVector(state, BARCODE_MSI_PLESSEY, 2, kDigits); }
BENCHMARK(BM_MSIPlessey_ZintVector);

void BM_ITF14_DataToGeometry(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_ITF r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  itf::FillDefaults(&r);
  StoreLengthPrefixed(r.data, kITF14);
  char check[2];
  if (!itf::CheckData(&r, check)) {
    state.SkipWithError("the data check failed");
    return;
  }
  BarcodeGeometry g;
  g.pathCount = ITFPathCount(r);
  g.textCount = gVexaGlobals->displayText[0];
  if (g.AllocatePaths() != 0 || g.AllocateTexts() != 0) {
    state.SkipWithError("allocation failed");
    return;
  }
  const int paths = g.pathCount, texts = g.textCount;
  for (auto _ : state) {
    g.pathCount = paths;
    g.textCount = texts;
    if (!itf::CheckData(&r, check) || BuildITFSymbol(r, g, RealMatrix{1, 0, 0, 1, 400, 680}) != 0) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].points[1].p);
  }
}
BENCHMARK(BM_ITF14_DataToGeometry);

void BM_ITF14_ZintVector(benchmark::State& state) { RunZintVector(state, BARCODE_ITF14, 0, kITF14); }
BENCHMARK(BM_ITF14_ZintVector);

}  // namespace
