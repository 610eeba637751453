// The benchmark programs' main: the runs, then every module a benchmark
// started is shut down before the program's statics go.
#include <benchmark/benchmark.h>

#include "support/BenchModule.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vexabench::ShutDownModules();
  return 0;
}
