// The serial-number mode: one page of 1,000 numbered copies of a text frame
// and a QR Code (the table written, read back by the grid merge, every
// copy's frame filled and its QR Code built again).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Documents.h"
#include "Host.h"
#include "Script.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "support/BenchModule.h"
#include "typesetting/SerialBCCtrlr.h"

namespace {

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

// Plays script; "" when it played, else the host's last transcript line.
std::string Play(const std::string& script) {
  std::vector<host::ScriptLine> lines;
  std::string error;
  if (!host::ParseScript(script, &lines, &error)) return "unparsable: " + error;
  if (host::PlayScript(Module().host(), lines, false) == 0) return "";
  const std::vector<std::string> said = Module().host().transcript().Lines();
  std::string tail;
  for (size_t i = said.size() > 6 ? said.size() - 6 : 0; i < said.size(); ++i) tail += said[i] + " | ";
  return tail;
}

// A frame and a QR Code numbered by 1, in a grid of 25 x 40 cells of
// 60 x 60 pt, 1,000 rows in the table: one page holds every copy.
const char kTemplate[] =
    "new-document 2000 3000\n"
    "set-ruler-units 3\n"
    "menu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"\n"
    "set 1974 \"SERIAL-0001\"\n"
    "deselect\n"
    "click 2001\n"
    "add-point-text 10 2990 No.0001\n"
    "menu 組版VEXA4 連番オブジェクト配列\n"
    "select 1.1\n"
    "set typesetting:2085 1\n"
    "click typesetting:2089\n"
    "select-barcode 1\n"
    "set typesetting:2085 1\n"
    "click typesetting:2089\n"
    "set typesetting:2093 1000\n"
    "set typesetting:2067 60\n"
    "set typesetting:2069 60\n"
    "set typesetting:2071 10\n"
    "set typesetting:2073 10\n"
    "set typesetting:1850 25\n"
    "set typesetting:1852 40\n"
    "select-all";

void BM_SerialPageOf1000FramesAndQRCodes(benchmark::State& state) {
  if (!Module().ok()) {
    state.SkipWithError("no module");
    return;
  }
  size_t groups = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string failed = Play(kTemplate);
    if (!failed.empty()) {
      state.SkipWithError(("the template could not be made: " + failed).c_str());
      return;
    }
    state.ResumeTiming();
    if (!Play("click typesetting:2095").empty()) {
      state.SkipWithError("the run failed");
      return;
    }
    state.PauseTiming();
    groups = 0;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t != nullptr && t->value == "Parent") ++groups;
    });
    // Chosen again, the two panels hide: the next template shows them anew.
    Play("menu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"\nmenu 組版VEXA4 連番オブジェクト配列\nclose-document");
    state.ResumeTiming();
  }
  state.counters["barcodes"] = static_cast<double>(groups);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SerialPageOf1000FramesAndQRCodes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
