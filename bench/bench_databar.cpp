// GS1 DataBar Omnidirectional with a CC-A component, from the typed data to
// the geometry: the data checks of the linear symbol and of the composite
// data, the bit string, codewords, check words and rows, and the bars of the
// whole symbol; DataBar Limited and DataBar Expanded Stacked (4 segments a
// row) with a CC-B component the same way. zint encodes the same data in the
// same run.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <string>

#include "barcode/twod/encoders/DataBar.h"
#include "barcode/twod/encoders/DataBarExpanded.h"
#include "barcode/twod/encoders/DataBarLimited.h"

namespace {

const RealMatrix kIdentity{1, 0, 0, 1, 0, 0};

void BM_DataBarOmniCCA_Ours(benchmark::State& state) {
  DataBarOmniOptions options;
  options.variant = 5;
  int paths = 0;
  for (auto _ : state) {
    const EncodedSymbol linear = EncodeRSS14("(01)0490123456789");
    const CompositeData data = CheckCompositeData("(17)070401(10)A123456", "");
    const CompositeComponent cc = MakeCompositeComponent(
        EncodeCCBits(data.elementString, true, CompositeColumnCount(kCCLinearDataBar)));
    if (!linear.valid || cc.result != 0) {
      state.SkipWithError("the data did not encode");
      break;
    }
    BarcodeGeometry g;
    g.pathCount = RSS14PathCount(options, linear.symbolData, &cc);
    if (g.AllocatePaths() != 0 ||
        BuildRSS14Symbol(options, DataBarOmniTexts{linear.symbolData, linear.displayText, data.text}, &cc, g,
                         kIdentity) != 0) {
      state.SkipWithError("the geometry was not built");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].strokeWidth);
    paths = g.pathCount;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(paths) + " paths");
}

void BM_DataBarOmniCCA_Zint(benchmark::State& state) {
  const std::string data = "[17]070401[10]A123456";
  int rows = 0;
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DBAR_OMN_CC;
    symbol->option_1 = 1;  // CC-A
    std::snprintf(symbol->primary, sizeof symbol->primary, "%s", "0490123456789");
    const int rc =
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      ZBarcode_Delete(symbol);
      break;
    }
    benchmark::DoNotOptimize(symbol->encoded_data[0][0]);
    rows = symbol->rows;
    ZBarcode_Delete(symbol);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(rows) + " rows");
}

void BM_DataBarLimitedCCB_Ours(benchmark::State& state) {
  DataBarOmniOptions options;
  options.variant = 4;
  int paths = 0;
  for (auto _ : state) {
    const EncodedSymbol linear = EncodeRSSLimited("(01)1512345678901");
    const CompositeData data = CheckCompositeData("(17)070401(10)A123456", "");
    // The column count of DataBar Limited's components.
    const CompositeComponent cc = MakeCompositeComponent(EncodeCCBits(data.elementString, false, CompositeColumnCount(8)));
    if (!linear.valid || cc.result != 0) {
      state.SkipWithError("the data did not encode");
      break;
    }
    BarcodeGeometry g;
    g.pathCount = RSSLimitedPathCount(options, linear.symbolData, &cc);
    if (g.AllocatePaths() != 0 ||
        BuildRSSLimitedSymbol(options, DataBarOmniTexts{linear.symbolData, linear.displayText, data.text}, &cc, g,
                              kIdentity) != 0) {
      state.SkipWithError("the geometry was not built");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].strokeWidth);
    paths = g.pathCount;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(paths) + " paths");
}

void BM_DataBarLimitedCCB_Zint(benchmark::State& state) {
  const std::string data = "[17]070401[10]A123456";
  int rows = 0;
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DBAR_LTD_CC;
    symbol->option_1 = 2;  // CC-B
    std::snprintf(symbol->primary, sizeof symbol->primary, "%s", "1512345678901");
    const int rc =
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      ZBarcode_Delete(symbol);
      break;
    }
    benchmark::DoNotOptimize(symbol->encoded_data[0][0]);
    rows = symbol->rows;
    ZBarcode_Delete(symbol);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(rows) + " rows");
}

void BM_DataBarExpandedStackedCCB_Ours(benchmark::State& state) {
  DataBarOmniOptions options;
  options.variant = 7;
  options.segmentsPerRow = 4;
  int paths = 0;
  for (auto _ : state) {
    const RSSExpandedEncoding linear =
        EncodeRSSExpanded("(01)04901234567894(3103)001750(11)070401", true, true, "");
    const CompositeData data = CheckCompositeData("(17)070401(10)A123456", "");
    const CompositeComponent cc =
        MakeCompositeComponent(EncodeCCBits(data.elementString, false, CompositeColumnCount(kCCLinearExpandedStacked)));
    if (!linear.valid || cc.result != 0) {
      state.SkipWithError("the data did not encode");
      break;
    }
    BarcodeGeometry g;
    g.pathCount = RSSExpandedPathCount(options, linear.bits, &cc);
    if (g.AllocatePaths() != 0 ||
        BuildRSSExpandedSymbol(options, linear.bits, DataBarOmniTexts{linear.symbolData, linear.text, data.text}, &cc,
                               g, kIdentity) != 0) {
      state.SkipWithError("the geometry was not built");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].strokeWidth);
    paths = g.pathCount;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(paths) + " paths");
}

void BM_DataBarExpandedStackedCCB_Zint(benchmark::State& state) {
  const std::string data = "[17]070401[10]A123456";
  int rows = 0;
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DBAR_EXPSTK_CC;
    symbol->option_1 = 2;  // CC-B
    symbol->option_2 = 2;  // two segment pairs a row
    std::snprintf(symbol->primary, sizeof symbol->primary, "%s", "[01]04901234567894[3103]001750[11]070401");
    const int rc =
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      ZBarcode_Delete(symbol);
      break;
    }
    benchmark::DoNotOptimize(symbol->encoded_data[0][0]);
    rows = symbol->rows;
    ZBarcode_Delete(symbol);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(rows) + " rows");
}

BENCHMARK(BM_DataBarOmniCCA_Ours);
BENCHMARK(BM_DataBarOmniCCA_Zint);
BENCHMARK(BM_DataBarLimitedCCB_Ours);
BENCHMARK(BM_DataBarLimitedCCB_Zint);
BENCHMARK(BM_DataBarExpandedStackedCCB_Ours);
BENCHMARK(BM_DataBarExpandedStackedCCB_Zint);

}  // namespace
