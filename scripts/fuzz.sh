#!/usr/bin/env bash
# fuzz.sh [TARGET] [SECONDS]: builds the libFuzzer programs of fuzz/ with clang
# (address and undefined sanitizers) into build/fuzz and runs each target (or
# TARGET alone) for SECONDS (default 60), adding the new inputs it finds to
# fuzz/corpus/TARGET/. A crash stops with the input that caused it in
# build/fuzz/crashes/TARGET/ and a non-zero status; add that input to the
# corpus once the fault is mended, so that the normal test run replays it.
# Afterwards, `scripts/fuzz.sh --merge [TARGET]` keeps the corpus minimal
# (the seed-* files, regression inputs among them, always stay).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The targets and the usage come first: a mistyped word must not cost a build.
all_targets=()
for f in "$root"/fuzz/*_fuzz.cpp; do all_targets+=("$(basename "$f" _fuzz.cpp)"); done
usage() {
  echo "usage: scripts/fuzz.sh [TARGET] [SECONDS]   run every target (or TARGET) for SECONDS each (default 60)"
  echo "       scripts/fuzz.sh --merge [TARGET]     shrink every corpus (or TARGET's) to the inputs reaching new edges"
  echo "targets: ${all_targets[*]}"
}
merge=0
case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  --merge) merge=1; shift ;;
  -*) echo "fuzz.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
esac
only=${1:-}
seconds=${2:-60}
if [ $# -gt 2 ] || { [ $merge -eq 1 ] && [ $# -gt 1 ]; }; then usage >&2; exit 2; fi
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a number" >&2; usage >&2; exit 2;; esac
targets=()
for name in "${all_targets[@]}"; do
  [ -z "$only" ] || [ "$only" = "$name" ] && targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no target $only" >&2
  usage >&2
  exit 2
fi

# clang and its libFuzzer runtime, from Debian packages, when missing.
missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
"$root/scripts/setup.sh"

build="$root/build/fuzz"
# The machine is shared: two compile jobs at most.
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=2
# Runs for different targets may go side by side; one of them builds at a time.
mkdir -p "$build"
exec 9>"$build/.build-lock"
flock 9
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_FUZZ=ON \
  -DVEXA_BUILD_TESTS=OFF -DVEXA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target vexa_fuzzers
flock -u 9

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for name in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/$name"
  program="$build/bin/${name}_fuzz"
  mkdir -p "$corpus"
  if [ $merge -eq 1 ]; then
    # Keeps the seeds (the regression inputs among them) and, of the inputs
    # found later, those that reach an edge nothing before them reached. Hit
    # counts are left out: counted, they keep some thousands more inputs
    # across the targets, which a run finds again in seconds.
    echo "== $name: minimising the corpus"
    fresh=$(mktemp -d)
    cp "$corpus"/seed-* "$fresh"/ 2>/dev/null || true
    if ! (cd "$build/bin" && "$program" -merge=1 -use_counters=0 "$fresh" "$corpus" >"$build/$name-merge.log" 2>&1); then
      echo "   FAILED: the corpus stays as it was; see $build/$name-merge.log" >&2
      rm -rf "$fresh"
      status=1
      continue
    fi
    rm -f "$corpus"/*
    cp "$fresh"/* "$corpus"/ 2>/dev/null || true
    rm -rf "$fresh"
    continue
  fi
  crashes="$build/crashes/$name"
  mkdir -p "$crashes"
  echo "== $name: ${seconds} s"
  if ! (cd "$build/bin" && "$program" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
          -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" >"$build/$name.log" 2>&1); then
    echo "   FAILED: see $build/$name.log and the input in $crashes/" >&2
    status=1
  else
    echo "   ok: $(grep -c . <(ls "$corpus")) inputs in fuzz/corpus/$name ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$') runs)"
  fi
done
exit $status
