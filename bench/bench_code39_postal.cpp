// The encoding stage of Code 39 and of the Japan Post customer barcode, from
// the data to what the symbol builder draws (elements, bar kinds), with
// libzint encoding the same data to its module rows in the same run; and
// Code 39 from the record's data to the filled geometry, beside libzint's
// encoding to its vector output.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/BenchModule.h"
#include "barcode/linear/Code39Units.h"
#include "barcode/linear/encoders/Code39.h"
#include "barcode/linear/encoders/Code39Symbol.h"
#include "barcode/linear/encoders/Postal.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

// 30 characters of mixed case, punctuation and a control code, as typed into
// the panel (the tag is parsed as part of the stage); the check appended.
const char kCode39Typed[] = "Order 4711/b: Size M<TAB>ok-99.xyz";
const char kCode39Plain[] = "Order 4711/b: Size M\tok-99.xyz";
const char kJapanPost[] = "2630023-13-2-503-112";  // 20 characters

void BM_Code39FullAscii(benchmark::State& state) {
  for (auto _ : state) {
    const std::string data = ParseFullASCIITags(kCode39Typed);
    const EncodedSymbol s = EncodeCode39("*" + data + "*", true, kCheckDigitAppend, kCode39CheckMod43, "");
    benchmark::DoNotOptimize(Code39Elements(s.symbolData, 2, 5, 2));
  }
}
BENCHMARK(BM_Code39FullAscii);

// The panel's road: the length-prefixed adapter publishing into the shared state.
void BM_Code39FullAscii_Adapter(benchmark::State& state) {
  auto globals = std::make_unique<VexaGlobals>();
  gVexaGlobals = globals.get();
  unsigned char typed[256], framed[256];
  typed[0] = static_cast<unsigned char>(std::strlen(kCode39Typed));
  std::memcpy(typed + 1, kCode39Typed, typed[0]);
  char check[2];
  for (auto _ : state) {
    ParseFullASCIITags(typed, framed + 1);  // the parsed text lands behind the leading "*"
    const unsigned char n = framed[1];
    framed[0] = static_cast<unsigned char>(n + 2);
    framed[1] = '*';
    framed[n + 2] = '*';
    benchmark::DoNotOptimize(EncodeCode39Data(framed, 1, kCheckDigitAppend, kCode39CheckMod43, "", check));
  }
  gVexaGlobals = nullptr;
}
BENCHMARK(BM_Code39FullAscii_Adapter);

void BM_Code39FullAscii_Zint(benchmark::State& state) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_EXCODE39;
    symbol->option_2 = 1;  // the modulo-43 check
    const int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(kCode39Plain),
                                   static_cast<int>(std::strlen(kCode39Plain)));
    benchmark::DoNotOptimize(rc);
    ZBarcode_Delete(symbol);
  }
}
BENCHMARK(BM_Code39FullAscii_Zint);

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

// The record's data check and the builder into geometry allocated once
// (5 paths a character and the background, one text item a character).
void BM_Code39FullAscii_DataToGeometry(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_CODE39 r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  code39::FillDefaults(&r);
  StoreLengthPrefixed(r.data, kCode39Typed);
  r.fullASCII = 1;
  r.checkDigitMode = kCheckDigitAppend;
  char check[2];
  if (!code39::CheckData(&r, check)) {
    state.SkipWithError("the data check failed");
    return;
  }
  const int characters = gVexaGlobals->symbolData[0];
  BarcodeGeometry g;
  g.pathCount = 5 * characters + 1;
  g.textCount = gVexaGlobals->displayText[0];
  if (g.AllocatePaths() != 0 || g.AllocateTexts() != 0) {
    state.SkipWithError("allocation failed");
    return;
  }
  for (auto _ : state) {
    g.pathCount = 5 * characters + 1;
    g.textCount = gVexaGlobals->displayText[0];
    if (!code39::CheckData(&r, check) || BuildCode39Symbol(r, g, RealMatrix{1, 0, 0, 1, 400, 680}) != 0) {
      state.SkipWithError("build failed");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].points[1].p);
  }
}
BENCHMARK(BM_Code39FullAscii_DataToGeometry);

void BM_Code39FullAscii_ZintVector(benchmark::State& state) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_EXCODE39;
    symbol->option_2 = 1;  // the modulo-43 check
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(kCode39Plain),
                             static_cast<int>(std::strlen(kCode39Plain)));
    if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(symbol, 0);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(symbol->vector);
    ZBarcode_Delete(symbol);
  }
}
BENCHMARK(BM_Code39FullAscii_ZintVector);

void BM_JapanPost(benchmark::State& state) {
  for (auto _ : state) {
    const EncodedSymbol s = EncodeJapanPost(kJapanPost);
    benchmark::DoNotOptimize(JapanPostBars(s.symbolData));
  }
}
BENCHMARK(BM_JapanPost);

void BM_JapanPost_Zint(benchmark::State& state) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_JAPANPOST;
    const int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(kJapanPost),
                                   static_cast<int>(std::strlen(kJapanPost)));
    benchmark::DoNotOptimize(rc);
    ZBarcode_Delete(symbol);
  }
}
BENCHMARK(BM_JapanPost_Zint);

}  // namespace
