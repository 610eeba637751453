// Data files: reading 10,000 records of a three-field comma-separated file
// one after the other, as the grid merge does, every field kept; and the
// same with a Shift-JIS file whose fields hold quoted commas.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/VexaGlobals.h"
#include "sdk/suites/CharacterEncoding.h"
#include "support/BenchModule.h"
#include "typesetting/MergeDataFile.h"
#include "vexawin_control.h"

namespace {

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

// The file as a Windows path; empty when it could not be written.
std::string WriteRecords(const std::string& name, const std::string& record) {
  // The C: drive exists once the host runs.
  if (!Module().ok()) return std::string();
  std::string drive;
  if (!VexaWin_ToLocalPath("C:\\", drive)) return std::string();
  std::filesystem::create_directories(drive + "/bench");
  std::ofstream out(drive + "/bench/" + name, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < 10000; ++i) out << i << record << "\r\n";
  return "C:\\bench\\" + name;
}

void ReadAll(benchmark::State& state, const std::string& path, int encoding) {
  if (!Module().ok() || path.empty()) {
    state.SkipWithError("no module or no file");
    return;
  }
  gVexaGlobals->dataFileEncoding = encoding;
  gVexaGlobals->dataFileHasBOM = 0;
  int64_t records = 0;
  for (auto _ : state) {
    MergeDataFile file;
    if (file.Open(path.c_str(), ',') != 0) {
      state.SkipWithError("cannot open");
      return;
    }
    MergeRecord r;
    do {
      if (file.ReadRecord(&r, nullptr) != 0) {
        state.SkipWithError("read failure");
        return;
      }
      ++records;
    } while (!r.endOfFile);
    benchmark::DoNotOptimize(r.fields.data());
  }
  state.SetItemsProcessed(records);
}

void BM_ReadTenThousandRecordsSequentially(benchmark::State& state) {
  static const std::string path = WriteRecords("plain.csv", ",Yamada Taro,Tokyo-to Chiyoda-ku 1-1");
  ReadAll(state, path, kEncodingUtf8);
}
BENCHMARK(BM_ReadTenThousandRecordsSequentially)->Unit(benchmark::kMillisecond);

void BM_ReadTenThousandQuotedShiftJisRecords(benchmark::State& state) {
  // 山田太郎 and "東京都, 千代田区" in Shift-JIS.
  static const std::string path =
      WriteRecords("sjis.csv", ",\x8E\x52\x93\x63\x91\xBE\x98\x59,\"\x93\x8C\x8B\x9E\x93\x73, \x90\xE7\x91\xE3\x93\x63\x8B\xE6\"");
  ReadAll(state, path, kEncodingShiftJis);
}
BENCHMARK(BM_ReadTenThousandQuotedShiftJisRecords)->Unit(benchmark::kMillisecond);

}  // namespace
