#!/bin/sh
# Runs every test executable of a build folder whole, each in one process: once in its own order
# (with a second copy of test_app running at the same time), then shuffled with each seed given
# and every test run twice in the same process (--gtest_repeat=2), so that a test that depends on
# what an earlier test of its executable left behind, on a value a module kept from its first run,
# or on a copy of itself not running beside it fails here (ctest runs each test in a process of
# its own and cannot see it). Every run has a temporary folder (TMPDIR) whose path is
# BRIX_TESTS_TMPDIR_LONGUEUR characters long (default 100), so that no test depends on a short
# one. The shuffled runs each have a temporary folder of their own, which must be empty when the
# run ends: a test that leaves a file or a folder behind fails here.
# GoogleTest shuffles each repetition with the next seed: seed 1 runs the orders of seeds 1 and 2,
# so a second seed given as 2 would only run the order of 2 again.
#   scripts/tests-entiers.sh [BUILD [SEED...]]      (defaults: build, seed 1)
# The executables run side by side, as many at once as there are processors, each run under a
# time bound (BRIX_TESTS_BORNE seconds, default 1200); each run writes its output to a log of its
# own under BUILD/tests-entiers/. The failures and the last lines of each failing run's log are
# printed, and the script then fails. The time each mode took is printed.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
graines=${*:-1}
borne=${BRIX_TESTS_BORNE:-1200}
longueur=${BRIX_TESTS_TMPDIR_LONGUEUR:-100}
logs="$build/tests-entiers"
rm -rf "$logs"
mkdir -p "$logs"

executables=$(find "$build" -maxdepth 1 -type f -perm -u+x -name 'test_*' | sort)
[ -n "$executables" ] || { echo "no test executable in $build" >&2; exit 1; }

# The long temporary folders: a folder of the script's own, and in it, for each run, a folder
# whose name brings the path to the length asked for. The whole runs share one (two copies of
# test_app meet there); each shuffled run has its own.
racine=$(mktemp -d "${TMPDIR:-/tmp}/tests-entiers.XXXXXX") || exit 1
trap 'rm -rf "$racine"' EXIT
echo "tests-entiers: TMPDIR of $longueur characters"

# One run: EXECUTABLE MODE, MODE "whole", "copy" (the same, beside the whole run) or a seed.
cat >"$logs/run.sh" <<'EOF'
#!/bin/sh
exe=$1 mode=$2 logs=$3 borne=$4 racine=$5 longueur=$6
nom=$(basename "$exe")
case $mode in
  whole | copy) set -- ; dossier=$racine/tous ;;
  *) set -- --gtest_shuffle --gtest_random_seed="$mode" --gtest_repeat=2 ; dossier=$racine/$nom.$mode ;;
esac
reste=$((longueur - ${#dossier} - 1))
[ "$reste" -ge 1 ] || reste=1
tmp="$dossier/$(printf "%${reste}s" '' | tr ' ' 'd')"
mkdir -p "$tmp" || { echo "$nom $mode mkdir" >>"$logs/failures"; exit; }
TMPDIR=$tmp QT_QPA_PLATFORM=offscreen timeout -k 10 "$borne" "$exe" "$@" >"$logs/$nom.$mode.log" 2>&1
code=$?
[ $code -eq 0 ] || echo "$nom $mode $code" >>"$logs/failures"
case $mode in
  whole | copy) ;;
  *)
    # What the run left in its own temporary folder.
    reste=$(find "$tmp" -mindepth 1 -maxdepth 1 | head -n 5)
    if [ -n "$reste" ]; then
      printf 'tests-entiers: %s left in its temporary folder:\n%s\n' "$nom" "$reste" >>"$logs/$nom.$mode.log"
      echo "$nom $mode left-files" >>"$logs/failures"
    fi
    ;;
esac
EOF
chmod +x "$logs/run.sh"

for mode in whole $graines; do
  debut=$(date +%s)
  {
    # The two copies of test_app first, so that they start together.
    if [ "$mode" = whole ] && [ -x "$build/test_app" ]; then
      printf '%s\n%s\n%s\n%s\n%s\n%s\n' "$build/test_app" copy "$logs" "$borne" "$racine" "$longueur"
    fi
    for exe in $executables; do printf '%s\n%s\n%s\n%s\n%s\n%s\n' "$exe" "$mode" "$logs" "$borne" "$racine" "$longueur"; done
  } | xargs -d '\n' -n 6 -P "$(nproc)" "$logs/run.sh"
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
