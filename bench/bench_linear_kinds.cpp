// The encoding stage of NW-7, Code 93 and Code 11, from the data to the
// elements the symbol builder draws, with libzint encoding the same data to
// its module rows in the same run; and NW-7 and Code 93 from the record's data
// to the filled geometry, beside libzint's encoding to its vector output.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/BenchModule.h"
#include "barcode/linear/Code93Units.h"
#include "barcode/linear/NW7Units.h"
#include "barcode/linear/encoders/Code11.h"
#include "barcode/linear/encoders/Code93.h"
#include "barcode/linear/encoders/Code93Symbol.h"
#include "barcode/linear/encoders/NW7.h"
#include "barcode/linear/encoders/NW7Symbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

// 30 characters each: NW-7 framed by its start and stop, with the modulus 16
// character; Code 93 with lower case and a control code typed as a token (the
// tag is read as part of the stage); Code 11 with C and K.
const char kNW7[] = "A40156-2718$28:18/28.45+90451B";
const char kCode93Typed[] = "Order 4711/b: Size M<TAB>ok-99.xyz";
const char kCode93Plain[] = "Order 4711/b: Size M\tok-99.xyz";
const char kCode11[] = "0123456789-0123456789-01234567";

void Zint(benchmark::State& state, int symbology, int option2, const char* data, bool vector) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_2 = option2;
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data), static_cast<int>(std::strlen(data)));
    if (vector && rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(symbol, 0);
    benchmark::DoNotOptimize(rc);
    ZBarcode_Delete(symbol);
  }
}

void BM_NW7(benchmark::State& state) {
  for (auto _ : state) {
    const EncodedSymbol s = EncodeNW7(kNW7, kCheckDigitAppend, static_cast<int16_t>(NW7CheckKind::kMod16), "");
    benchmark::DoNotOptimize(NW7Elements(s.symbolData));
  }
}
BENCHMARK(BM_NW7);
// --vers=1: the modulus 16 character.
void BM_NW7_Zint(benchmark::State& state) { Zint(state, BARCODE_CODABAR, 1, kNW7, false); }
BENCHMARK(BM_NW7_Zint);

void BM_Code93(benchmark::State& state) {
  for (auto _ : state) {
    const EncodedSymbol s = CheckCode93Data(kCode93Typed, "");
    benchmark::DoNotOptimize(Code93Elements(s.symbolData));
  }
}
BENCHMARK(BM_Code93);
void BM_Code93_Zint(benchmark::State& state) { Zint(state, BARCODE_CODE93, 0, kCode93Plain, false); }
BENCHMARK(BM_Code93_Zint);

void BM_Code11(benchmark::State& state) {
  for (auto _ : state) {
    const EncodedSymbol s = EncodeCode11(kCode11, kCheckDigitAppend, static_cast<int16_t>(Code11CheckKind::kCAndK));
    benchmark::DoNotOptimize(Code11Elements(s.symbolData));
  }
}
BENCHMARK(BM_Code11);
// No --vers: C and K.
void BM_Code11_Zint(benchmark::State& state) { Zint(state, BARCODE_CODE11, 0, kCode11, false); }
BENCHMARK(BM_Code11_Zint);

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

// The record's data check and the builder into geometry allocated once.
template <typename Record>
void DataToGeometry(benchmark::State& state, Record& r, int (*check)(Record*, char*), int perChar, int besides,
                    ResultCode (*build)(const Record&, BarcodeGeometry&, const RealMatrix&)) {
  char text[8];
  if (!check(&r, text)) {
    state.SkipWithError("the data check failed");
    return;
  }
  const int characters = gVexaGlobals->symbolData[0];
  BarcodeGeometry g;
  g.pathCount = perChar * characters + besides;
  g.textCount = gVexaGlobals->displayText[0];
  if (g.AllocatePaths() != 0 || g.AllocateTexts() != 0) {
    state.SkipWithError("allocation failed");
    return;
  }
  for (auto _ : state) {
    g.pathCount = perChar * characters + besides;
    g.textCount = gVexaGlobals->displayText[0];
    if (!check(&r, text) || build(r, g, RealMatrix{1, 0, 0, 1, 400, 680}) != 0) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].points[1].p);
  }
}

void BM_NW7_DataToGeometry(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_NW7 r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  nw7::FillDefaults(&r);
  StoreLengthPrefixed(r.data, kNW7);
  r.startChar = r.stopChar = 0;
  r.checkDigitMode = kCheckDigitAppend;
  r.checkDigitKind = static_cast<int16_t>(NW7CheckKind::kMod16);
  DataToGeometry<Params_NW7>(state, r, &nw7::CheckData, 4, 1, &BuildNW7Symbol);
}
BENCHMARK(BM_NW7_DataToGeometry);
void BM_NW7_ZintVector(benchmark::State& state) { Zint(state, BARCODE_CODABAR, 1, kNW7, true); }
BENCHMARK(BM_NW7_ZintVector);

void BM_Code93_DataToGeometry(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_CODE93 r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  code93::FillDefaults(&r);
  StoreLengthPrefixed(r.data, kCode93Typed);
  DataToGeometry<Params_CODE93>(state, r, &code93::CheckData, 3, 8, &BuildCode93Symbol);
}
BENCHMARK(BM_Code93_DataToGeometry);
void BM_Code93_ZintVector(benchmark::State& state) { Zint(state, BARCODE_CODE93, 0, kCode93Plain, true); }
BENCHMARK(BM_Code93_ZintVector);

}  // namespace
