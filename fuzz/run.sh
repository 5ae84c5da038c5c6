#!/bin/sh
# Builds the fuzzing harnesses with clang's libFuzzer into build-fuzz/ (instrumented with the
# address and undefined-behaviour sanitizers) and runs them, each for SECONDS (default 600),
# JOBS at a time (default 2). New inputs go to build-fuzz/corpus/<name>/, seeded from
# fuzz/corpus/<name>/; findings (crash-*, timeout-*, leak-*) to build-fuzz/findings/<name>/, and
# each run's log to build-fuzz/logs/<name>.log, whose last line gives the executions made.
# BUILD=0 runs the harnesses already built.
#   fuzz/run.sh [SECONDS] [HARNESS...]
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-600}
[ $# -gt 0 ] && shift
JOBS=${JOBS:-2}
# Every harness of fuzz/ unless some are named.
HARNESSES=${*:-$(ls fuzz/fuzz_*.cpp | sed 's#fuzz/fuzz_\(.*\)\.cpp#\1#')}
CXX=${CXX:-clang++-14}
CC=${CC:-clang-14}
command -v "$CXX" >/dev/null || { echo "clang++ is needed: apt-get install clang" >&2; exit 1; }

if [ "${BUILD:-1}" = 1 ]; then
CC=$CC CXX=$CXX cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRIX_BUILD_FUZZ=ON -DBRIX_BUILD_TESTS=OFF -DBRIX_BUILD_BENCH=OFF >/dev/null
targets=""
for h in $HARNESSES; do
  targets="$targets fuzz_$h"
  # The workbook and table harnesses need the program: it is the workbook-reading child.
  case $h in workbook|tables) targets="$targets brix" ;; esac
done
cmake --build build-fuzz -j "${BUILD_JOBS:-4}" --target $targets
fi

mkdir -p build-fuzz/logs
run_one() {
  h=$1
  mkdir -p "build-fuzz/corpus/$h" "build-fuzz/findings/$h"
  # Writes to a file descriptor are the child's answer; leaks in Qt's own caches are not ours.
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "build-fuzz/fuzz_$h" -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=4096 \
    -max_len=65536 -artifact_prefix="build-fuzz/findings/$h/" \
    "build-fuzz/corpus/$h" "fuzz/corpus/$h" >"build-fuzz/logs/$h.log" 2>&1 || true
  echo "$h: $(grep -E '^Done|^#[0-9]+.*(DONE|pulse)' "build-fuzz/logs/$h.log" | tail -1)" \
    "findings: $(ls "build-fuzz/findings/$h" | wc -l)"
}
running=0
for h in $HARNESSES; do
  run_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then wait; running=0; fi
done
wait
