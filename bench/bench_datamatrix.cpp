// Data Matrix from the raw data bytes to the module matrix: the encodation
// with the symbol choice, then the pads, check codewords, placement and
// regions. Two loads: 1,550 characters of text in the automatic scheme, and a
// 144x144 symbol. zint encodes the same data in the same run (its default
// minimal encodation, and FAST_MODE, its own annex P look-ahead). The
// "Geometry" pairs go on to what is drawn: our paths (a rectangle per dark
// module, placed on the page) against zint's vector output.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>

#include "barcode/twod/encoders/DataMatrix.h"
#include "barcode/twod/encoders/DataMatrixGeometry.h"

namespace {

// 1,550 characters of mixed text: capitals, lower case, digits, punctuation.
std::string Text1550() {
  const std::string sentence = "Lot 4912345678904, EXP 2025-12-31: Data Matrix ECC 200 / ISO/IEC 16022. ";
  std::string text;
  while (text.size() < 1550) text += sentence;
  text.resize(1550);
  return text;
}

// Data that fill 144x144 in the automatic scheme: 1,500 lower-case letters
// and digits alternating with capitals (ASCII), no digit pairs.
std::string Data144() {
  std::string text;
  for (int k = 0; k < 1500; ++k) text.push_back(static_cast<char>(k % 2 ? 'a' + k % 26 : 'A' + k % 26));
  return text;
}

bool OurMatrix(const std::string& data, int expectedIndex, benchmark::State& state) {
  DataMatrixSettings settings;  // square, automatic size and scheme
  const DataMatrixEncoding e =
      EncodeDataMatrix(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), settings);
  if (!e.fits || (expectedIndex >= 0 && e.symbolIndex != expectedIndex)) {
    state.SkipWithError("the data did not give the expected symbol");
    return false;
  }
  const DataMatrixSymbol s = MakeDataMatrixSymbol(e.symbolIndex, e.data.codewords.data(),
                                                  static_cast<int>(e.data.codewords.size()), e.data.finalMode);
  benchmark::DoNotOptimize(s.modules.dark.data());
  return s.result == 0;
}

// Data to placed geometry, as the kind's build makes it (without a caption).
bool OurGeometry(const std::string& data, benchmark::State& state) {
  const DataMatrixEncoding e =
      EncodeDataMatrix(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), {});
  if (!e.fits) {
    state.SkipWithError("the data did not fit");
    return false;
  }
  const DataMatrixSymbol s = MakeDataMatrixSymbol(e.symbolIndex, e.data.codewords.data(),
                                                  static_cast<int>(e.data.codewords.size()), e.data.finalMode);
  BarcodeGeometry g;
  const RealMatrix placement{1, 0, 0, 1, 100, 700};
  if (s.result != 0 || BuildDataMatrixGeometry(s.modules, DataMatrixGeometrySettings{}, nullptr, g, placement) != 0) {
    state.SkipWithError("the geometry was not built");
    return false;
  }
  benchmark::DoNotOptimize(g.paths[g.pathCount - 1].points[0].p.x);
  return true;
}

void OursGeometry(benchmark::State& state, const std::string& data) {
  for (auto _ : state)
    if (!OurGeometry(data, state)) break;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void ZintGeometry(benchmark::State& state, const std::string& data) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->input_mode = DATA_MODE;
    symbol->option_3 = DM_SQUARE;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                                     static_cast<int>(data.size()), 0);
    if (rc >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      ZBarcode_Delete(symbol);
      break;
    }
    benchmark::DoNotOptimize(symbol->vector);
    ZBarcode_Delete(symbol);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void Ours(benchmark::State& state, const std::string& data, int expectedIndex) {
  for (auto _ : state)
    if (!OurMatrix(data, expectedIndex, state)) break;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  const DataMatrixEncoding e =
      EncodeDataMatrix(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), {});
  if (e.symbolIndex >= 0)
    state.SetLabel(std::to_string(DataMatrixSymbolTable[e.symbolIndex][kDMSymbolRows]) + "x" +
                   std::to_string(DataMatrixSymbolTable[e.symbolIndex][kDMSymbolColumns]) + ", " +
                   std::to_string(e.data.codewords.size()) + " data codewords");
}

void Zint(benchmark::State& state, const std::string& data, int inputMode) {
  int last = 0;
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->input_mode = inputMode;
    symbol->option_3 = DM_SQUARE;
    const int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      ZBarcode_Delete(symbol);
      break;
    }
    benchmark::DoNotOptimize(symbol->encoded_data[0][0]);
    last = symbol->rows;
    ZBarcode_Delete(symbol);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(last) + "x" + std::to_string(last));
}

void BM_DataMatrix1550Auto_Ours(benchmark::State& state) { Ours(state, Text1550(), -1); }
void BM_DataMatrix1550Auto_Zint(benchmark::State& state) { Zint(state, Text1550(), DATA_MODE); }
void BM_DataMatrix1550Auto_ZintFast(benchmark::State& state) { Zint(state, Text1550(), DATA_MODE | FAST_MODE); }
void BM_DataMatrix144x144_Ours(benchmark::State& state) { Ours(state, Data144(), 23); }
void BM_DataMatrix144x144_Zint(benchmark::State& state) { Zint(state, Data144(), DATA_MODE); }
void BM_DataMatrix144x144_ZintFast(benchmark::State& state) { Zint(state, Data144(), DATA_MODE | FAST_MODE); }

void BM_DataMatrix1550AutoGeometry_Ours(benchmark::State& state) { OursGeometry(state, Text1550()); }
void BM_DataMatrix1550AutoGeometry_Zint(benchmark::State& state) { ZintGeometry(state, Text1550()); }
void BM_DataMatrix144x144Geometry_Ours(benchmark::State& state) { OursGeometry(state, Data144()); }
void BM_DataMatrix144x144Geometry_Zint(benchmark::State& state) { ZintGeometry(state, Data144()); }

BENCHMARK(BM_DataMatrix1550Auto_Ours);
BENCHMARK(BM_DataMatrix1550Auto_Zint);
BENCHMARK(BM_DataMatrix1550Auto_ZintFast);
BENCHMARK(BM_DataMatrix144x144_Ours);
BENCHMARK(BM_DataMatrix144x144_Zint);
BENCHMARK(BM_DataMatrix144x144_ZintFast);
BENCHMARK(BM_DataMatrix1550AutoGeometry_Ours);
BENCHMARK(BM_DataMatrix1550AutoGeometry_Zint);
BENCHMARK(BM_DataMatrix144x144Geometry_Ours);
BENCHMARK(BM_DataMatrix144x144Geometry_Zint);

}  // namespace
