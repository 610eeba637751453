// The grid merge: every page of a 10-field data file on a 4 x 5 grid, the
// document taken back to its template after each page as the all-pages run
// does (no files saved), for 2,500 to 10,000 records: the time per record
// stays the same and the memory does not grow with the records. Then the
// whole all-pages run of 300 records on a 2 x 5 grid: 30 pages filled, saved
// and copied next to the template.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Documents.h"
#include "Host.h"
#include "Script.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"
#include "sdk/suites/CharacterEncoding.h"
#include "support/BenchModule.h"
#include "typesetting/BatchRun.h"
#include "typesetting/GridMerge.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/MergeDataFile.h"
#include "vexawin_control.h"

namespace {

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

bool Play(const std::string& script) {
  std::vector<host::ScriptLine> lines;
  std::string error;
  if (!host::ParseScript(script, &lines, &error)) return false;
  return host::PlayScript(Module().host(), lines, false) == 0;
}

// A data file of records x 10 fields on the host's drive C; its Windows path.
std::string WriteData(const std::string& name, int records) {
  std::string drive;
  if (!VexaWin_ToLocalPath("C:\\", drive)) return std::string();
  std::filesystem::create_directories(drive + "/bench");
  std::ofstream out(drive + "/bench/" + name, std::ios::binary | std::ios::trunc);
  for (int r = 1; r <= records; ++r) {
    for (int f = 1; f <= 10; ++f) out << (f > 1 ? "," : "") << "field" << f << "-" << r;
    out << "\n";
  }
  return "C:\\bench\\" + name;
}

// A new document whose ten point texts are tagged for fields 1 to 10 and
// selected: one cell's template.
bool NewTemplate() {
  std::string script = "new-document 1000 800\n";
  for (int f = 1; f <= 10; ++f) {
    script += "add-point-text 10 " + std::to_string(790 - 12 * f) + " T" + std::to_string(f) + "\n";
    script += "set-tag 1.1 QLT_kwdrp_Assign_L " + std::to_string(f) + "\n";
  }
  return Play(script + "select-all");
}

void UseData(const std::string& path) {
  VexaGlobals* g = gVexaGlobals;
  std::snprintf(g->layoutDataFilePath, sizeof g->layoutDataFilePath, "%s", path.c_str());
  g->layoutDelimiter = kDelimiterComma;
  g->dataFileEncoding = kEncodingUtf8;
  g->dataFileHasBOM = 0;
  g->layoutRecord = 1;
  std::strcpy(g->activeAssignTagKey, "QLT_kwdrp_Assign_L");
}

Params_Lay Grid(int16_t columns, int16_t rows) {
  Params_Lay grid{};
  grid.columns = columns;
  grid.rows = rows;
  grid.totalWidth = 900;
  grid.totalHeight = 700;
  return grid;
}

long PeakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_GridMergePagesOf10Fields(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string path = Module().ok() ? WriteData("grid" + std::to_string(records) + ".csv", records) : "";
  if (path.empty() || !NewTemplate()) {
    state.SkipWithError("no module, data file or template");
    return;
  }
  const Params_Lay grid = Grid(4, 5);
  int64_t pages = 0;
  size_t mostArt = 0;
  const long peakBefore = PeakKilobytes();
  for (auto _ : state) {
    UseData(path);
    ResultCode failed = 0;
    Module().host().RunTopLevel([&] {
      GridBatchFiller filler;
      BatchInfo info{};
      info.pageCount = (records + 19) / 20;
      bool nothing = true;
      if ((failed = filler.Begin(grid, info, &nothing)) != 0 || nothing) return;
      DocumentHandle doc = nullptr;
      sAIDocument->GetCurrentDocument(&doc);
      for (bool ended = false; !ended;) {
        DocumentMarkHandle mark = nullptr;
        if ((failed = sAIContext->MarkDocumentState(&mark)) != 0) break;
        gBatchPageNumber = static_cast<int32_t>(pages % 1000) + 1;
        if ((failed = filler.FillPage(grid, 0, &ended)) != 0) break;
        mostArt = std::max(mostArt, host::CurrentDocument()->arts.size());
        if ((failed = sAIContext->ReturnDocumentState(mark, doc)) != 0) break;
        ++pages;
      }
      gBatchPageNumber = -1;
      filler.End();
    });
    if (failed != 0 || gVexaGlobals->layoutRecord != records + 1) {
      state.SkipWithError("the merge failed or stopped early");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * records);
  state.SetComplexityN(records);
  state.counters["pages"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
  // Objects alive on a filled page and the growth of the process's peak
  // memory: both stay the same whatever the number of records.
  state.counters["mostArt"] = static_cast<double>(mostArt);
  state.counters["peakGrowthKB"] = static_cast<double>(PeakKilobytes() - peakBefore);
  host::CloseDocument(host::CurrentDocument());
}
BENCHMARK(BM_GridMergePagesOf10Fields)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A typesetting mode that only holds the grid and the batch settings.
class BenchMode : public KumihanCtrlr {
 public:
  ResultCode Run(int16_t) override { return 0; }
};

void BM_AllPagesOf300RecordsOn2x5(benchmark::State& state) {
  const std::string path = Module().ok() ? WriteData("all300.csv", 300) : "";
  std::string drive;  // where the pages go
  if (path.empty() || !VexaWin_ToLocalPath("C:\\bench", drive) || !NewTemplate() ||
      !Play("save-as C:\\bench\\name.ai native")) {
    state.SkipWithError("no module, data file or template");
    return;
  }
  Params_Lay grid = Grid(2, 5);
  std::unique_ptr<BenchMode> mode;
  Module().host().RunTopLevel([&] { mode.reset(new BenchMode()); });
  mode->gridParams = &grid;
  for (auto _ : state) {
    state.PauseTiming();
    UseData(path);
    // The warning before the run answered, the plan counted.
    bool ready = Play("answer ok\nselect-all");
    ResultCode r = -1;
    Module().host().RunTopLevel([&] { r = CountBatchPages(grid, &mode->batchInfo); });
    state.ResumeTiming();
    if (!ready || r != 0) {
      state.SkipWithError("the plan was refused");
      break;
    }
    GridBatchFiller filler;
    Module().host().RunTopLevel([&] { r = RunAllPages(*mode, filler); });
    state.PauseTiming();
    int made = 0;
    for (const auto& e : std::filesystem::directory_iterator(drive)) {
      const std::string name = e.path().filename().string();
      if (name[0] == '#') {
        ++made;
        std::filesystem::remove(e.path());
      }
    }
    state.ResumeTiming();
    if (r != kResultEndOfFile || made != 30) {
      state.SkipWithError(("the run did not make 30 pages: " + std::to_string(r)).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 300);
  state.counters["pages"] = 30;
  Module().host().RunTopLevel([&] { mode.reset(); });
  host::CloseDocument(host::CurrentDocument());
}
BENCHMARK(BM_AllPagesOf300RecordsOn2x5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
