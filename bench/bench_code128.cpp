// Code 128 (40 mixed characters, automatic sets), GS1-128 (the kind's
// default data) and Code 93 (30 characters): the encoding stage from the
// typed data to symbol values and element widths, beside libzint encoding
// the same data to its module rows in the same run; and Code 128 and GS1-128
// from the record's data to the filled geometry, beside libzint's encoding
// to its vector output.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/BenchModule.h"
#include "barcode/linear/Code128Units.h"
#include "barcode/linear/encoders/Code128.h"
#include "barcode/linear/encoders/Code128Symbol.h"
#include "barcode/linear/encoders/Code93.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

const std::string kCode128Data = "Order 2024-06/15 ref: AB-1234567 (x9) ok";
const std::string kGs1Data = "(01)04901234567894(17)060721(30)05(10)XYZ";
const std::string kCode93Data = "The quick brown fox jumps 0123";

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

// A record of the kind's defaults holding data; false (the benchmark
// skipped) when the module did not start.
bool TypedRecord(benchmark::State& state, const std::string& data, bool gs1, Params_CODE128* r) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return false;
  }
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  code128::FillDefaults(r);
  StoreLengthPrefixed(r->data, data);
  r->gs1Mode = gs1;
  return true;
}

// The kind's data check on a record, then the element widths.
void EncodeTyped(benchmark::State& state, const std::string& data, bool gs1) {
  Params_CODE128 r;
  if (!TypedRecord(state, data, gs1, &r)) return;
  char check[4];
  for (auto _ : state) {
    if (!code128::CheckData(&r, check)) {
      state.SkipWithError("the data check failed");
      break;
    }
    std::vector<int> widths = Code128Elements(LengthPrefixedView(gVexaGlobals->symbolData));
    benchmark::DoNotOptimize(widths.data());
  }
}

void BM_Code128_Mixed40(benchmark::State& state) { EncodeTyped(state, kCode128Data, false); }
BENCHMARK(BM_Code128_Mixed40);

void BM_GS1_128_Default(benchmark::State& state) { EncodeTyped(state, kGs1Data, true); }
BENCHMARK(BM_GS1_128_Default);

void BM_Code93_30(benchmark::State& state) {
  for (auto _ : state) {
    const EncodedSymbol e = CheckCode93Data(kCode93Data, "");
    std::vector<int> widths = Code93Elements(e.symbolData);
    benchmark::DoNotOptimize(widths.data());
  }
}
BENCHMARK(BM_Code93_30);

// libzint: a symbol made, encoded and freed, as one encode of ours.
void RunZint(benchmark::State& state, int symbology, int inputMode, const std::string& data) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->input_mode = inputMode;
    const int status =
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (status >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      ZBarcode_Delete(symbol);
      break;
    }
    benchmark::DoNotOptimize(symbol->encoded_data[0][0]);
    ZBarcode_Delete(symbol);
  }
}

void BM_Zint_Code128_Mixed40(benchmark::State& state) { RunZint(state, BARCODE_CODE128, DATA_MODE, kCode128Data); }
BENCHMARK(BM_Zint_Code128_Mixed40);

void BM_Zint_GS1_128_Default(benchmark::State& state) {
  RunZint(state, BARCODE_GS1_128, GS1_MODE | GS1PARENS_MODE, kGs1Data);
}
BENCHMARK(BM_Zint_GS1_128_Default);

void BM_Zint_Code93_30(benchmark::State& state) { RunZint(state, BARCODE_CODE93, DATA_MODE, kCode93Data); }
BENCHMARK(BM_Zint_Code93_30);

// The record's data check and the builder into geometry allocated once
// (3 paths a symbol character and 5 more, one text line).
void DataToGeometry(benchmark::State& state, const std::string& data, bool gs1) {
  Params_CODE128 r;
  if (!TypedRecord(state, data, gs1, &r)) return;
  char check[4];
  if (!code128::CheckData(&r, check)) {
    state.SkipWithError("the data check failed");
    return;
  }
  const int values = gVexaGlobals->symbolData[0];
  BarcodeGeometry g;
  g.pathCount = 3 * values + 5;
  g.textCount = 1;
  if (g.AllocatePaths() != 0 || g.AllocateTexts() != 0) {
    state.SkipWithError("allocation failed");
    return;
  }
  for (auto _ : state) {
    g.pathCount = 3 * values + 5;
    g.textCount = 1;
    if (!code128::CheckData(&r, check) || BuildCode128Symbol(r, g, RealMatrix{1, 0, 0, 1, 400, 680}) != 0) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].points[1].p);
  }
}

void BM_Code128_Mixed40_DataToGeometry(benchmark::State& state) { DataToGeometry(state, kCode128Data, false); }
BENCHMARK(BM_Code128_Mixed40_DataToGeometry);

void BM_GS1_128_Default_DataToGeometry(benchmark::State& state) { DataToGeometry(state, kGs1Data, true); }
BENCHMARK(BM_GS1_128_Default_DataToGeometry);

void RunZintVector(benchmark::State& state, int symbology, int inputMode, const std::string& data) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->input_mode = inputMode;
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(symbol, 0);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(symbol->vector);
    ZBarcode_Delete(symbol);
  }
}

void BM_Zint_Code128_Mixed40_Vector(benchmark::State& state) {
  RunZintVector(state, BARCODE_CODE128, DATA_MODE, kCode128Data);
}
BENCHMARK(BM_Zint_Code128_Mixed40_Vector);

void BM_Zint_GS1_128_Default_Vector(benchmark::State& state) {
  RunZintVector(state, BARCODE_GS1_128, GS1_MODE | GS1PARENS_MODE, kGs1Data);
}
BENCHMARK(BM_Zint_GS1_128_Default_Vector);

}  // namespace
