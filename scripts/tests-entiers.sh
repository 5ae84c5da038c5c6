#!/bin/sh
# Runs every test executable of a build folder whole, each in one process: once in its own order,
# then shuffled with each seed given, so that a test that depends on what an earlier test of its
# executable left behind fails here (ctest runs each test in a process of its own and cannot see
# it).
#   scripts/tests-entiers.sh [BUILD [SEED...]]      (defaults: build, seeds 1 and 2)
# The executables run side by side, as many at once as there are processors, each run under a
# time bound (BRIX_TESTS_BORNE seconds, default 1200); each run writes its output to a log of its
# own under BUILD/tests-entiers/. The failures and the last lines of each failing run's log are
# printed, and the script then fails. The time each mode took is printed.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
graines=${*:-1 2}
borne=${BRIX_TESTS_BORNE:-1200}
logs="$build/tests-entiers"
rm -rf "$logs"
mkdir -p "$logs"

executables=$(find "$build" -maxdepth 1 -type f -perm -u+x -name 'test_*' | sort)
[ -n "$executables" ] || { echo "no test executable in $build" >&2; exit 1; }

# One run: EXECUTABLE MODE, MODE "whole" or a seed.
cat >"$logs/run.sh" <<'EOF'
#!/bin/sh
exe=$1 mode=$2 logs=$3 borne=$4
nom=$(basename "$exe")
if [ "$mode" = whole ]; then set --; else set -- --gtest_shuffle --gtest_random_seed="$mode"; fi
QT_QPA_PLATFORM=offscreen timeout -k 10 "$borne" "$exe" "$@" >"$logs/$nom.$mode.log" 2>&1
code=$?
[ $code -eq 0 ] || echo "$nom $mode $code" >>"$logs/failures"
EOF
chmod +x "$logs/run.sh"

for mode in whole $graines; do
  debut=$(date +%s)
  for exe in $executables; do printf '%s\n%s\n%s\n%s\n' "$exe" "$mode" "$logs" "$borne"; done |
    xargs -d '\n' -n 4 -P "$(nproc)" "$logs/run.sh"
  echo "tests-entiers: $mode: $(($(date +%s) - debut)) s"
done

[ -s "$logs/failures" ] || exit 0
while read -r nom mode code; do
  echo "===== $nom ($mode): status $code ($logs/$nom.$mode.log; its failures and its last lines)"
  grep -E -A20 '(Failure|\[  FAILED  \])$' "$logs/$nom.$mode.log" | head -n 400
  echo "-----"
  tail -n 40 "$logs/$nom.$mode.log"
done <"$logs/failures"
echo "tests-entiers: failed runs (executable, mode, status):"
sed 's/^/  /' "$logs/failures"
exit 1
