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

const char kCompositeData[] = "(17)070401(10)A123456";

// The composite data checked and encoded at the column count of the linear
// symbol's components.
CompositeComponent Component(bool ccA, int columns, CompositeData* data) {
  *data = CheckCompositeData(kCompositeData, "");
  return MakeCompositeComponent(EncodeCCBits(data->elementString, ccA, CompositeColumnCount(columns)));
}

// Per iteration: encode (false when the data did not encode), count the
// paths into g, build them (non-zero on failure).
template <class Encode, class Count, class Build>
void RunOurs(benchmark::State& state, Encode encode, Count count, Build build) {
  int paths = 0;
  for (auto _ : state) {
    if (!encode()) {
      state.SkipWithError("the data did not encode");
      break;
    }
    BarcodeGeometry g;
    g.pathCount = count();
    if (g.AllocatePaths() != 0 || build(g) != 0) {
      state.SkipWithError("the geometry was not built");
      break;
    }
    benchmark::DoNotOptimize(g.paths[g.pathCount - 1].strokeWidth);
    paths = g.pathCount;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(paths) + " paths");
}

// zint's composite symbology with component ccMode (1 CC-A, 2 CC-B) over
// the linear data primary; segmentPairs 0 leaves zint's default.
void RunZint(benchmark::State& state, int symbology, int ccMode, int segmentPairs, const char* primary) {
  const std::string data = "[17]070401[10]A123456";
  int rows = 0;
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_1 = ccMode;
    if (segmentPairs > 0) symbol->option_2 = segmentPairs;
    std::snprintf(symbol->primary, sizeof symbol->primary, "%s", primary);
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

void BM_DataBarOmniCCA_Ours(benchmark::State& state) {
  DataBarOmniOptions options;
  options.variant = 5;
  EncodedSymbol linear;
  CompositeData data;
  CompositeComponent cc;
  RunOurs(
      state,
      [&] {
        linear = EncodeRSS14("(01)0490123456789");
        cc = Component(true, kCCLinearDataBar, &data);
        return linear.valid && cc.result == 0;
      },
      [&] { return RSS14PathCount(options, linear.symbolData, &cc); },
      [&](BarcodeGeometry& g) {
        return BuildRSS14Symbol(options, DataBarOmniTexts{linear.symbolData, linear.displayText, data.text}, &cc, g,
                                kIdentity);
      });
}

void BM_DataBarOmniCCA_Zint(benchmark::State& state) { RunZint(state, BARCODE_DBAR_OMN_CC, 1, 0, "0490123456789"); }

void BM_DataBarLimitedCCB_Ours(benchmark::State& state) {
  DataBarOmniOptions options;
  options.variant = 4;
  EncodedSymbol linear;
  CompositeData data;
  CompositeComponent cc;
  RunOurs(
      state,
      [&] {
        linear = EncodeRSSLimited("(01)1512345678901");
        // The column count of DataBar Limited's components.
        cc = Component(false, 8, &data);
        return linear.valid && cc.result == 0;
      },
      [&] { return RSSLimitedPathCount(options, linear.symbolData, &cc); },
      [&](BarcodeGeometry& g) {
        return BuildRSSLimitedSymbol(options, DataBarOmniTexts{linear.symbolData, linear.displayText, data.text}, &cc,
                                     g, kIdentity);
      });
}

void BM_DataBarLimitedCCB_Zint(benchmark::State& state) { RunZint(state, BARCODE_DBAR_LTD_CC, 2, 0, "1512345678901"); }

void BM_DataBarExpandedStackedCCB_Ours(benchmark::State& state) {
  DataBarOmniOptions options;
  options.variant = 7;
  options.segmentsPerRow = 4;
  RSSExpandedEncoding linear;
  CompositeData data;
  CompositeComponent cc;
  RunOurs(
      state,
      [&] {
        linear = EncodeRSSExpanded("(01)04901234567894(3103)001750(11)070401", 4, true, "");
        cc = Component(false, kCCLinearExpandedStacked, &data);
        return linear.valid && cc.result == 0;
      },
      [&] { return RSSExpandedPathCount(options, linear.bits, &cc); },
      [&](BarcodeGeometry& g) {
        return BuildRSSExpandedSymbol(options, linear.bits, DataBarOmniTexts{linear.symbolData, linear.text, data.text},
                                      &cc, g, kIdentity);
      });
}

// Two segment pairs a row.
void BM_DataBarExpandedStackedCCB_Zint(benchmark::State& state) {
  RunZint(state, BARCODE_DBAR_EXPSTK_CC, 2, 2, "[01]04901234567894[3103]001750[11]070401");
}

BENCHMARK(BM_DataBarOmniCCA_Ours);
BENCHMARK(BM_DataBarOmniCCA_Zint);
BENCHMARK(BM_DataBarLimitedCCB_Ours);
BENCHMARK(BM_DataBarLimitedCCB_Zint);
BENCHMARK(BM_DataBarExpandedStackedCCB_Ours);
BENCHMARK(BM_DataBarExpandedStackedCCB_Zint);

}  // namespace
