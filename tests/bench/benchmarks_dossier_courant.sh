#!/bin/sh
# A benchmark run alone leaves the folder it is run from as it was. Every benchmark of every
# benchmark program given, as the program lists it (--benchmark_list_tests), is run alone (a filter
# that names it alone, as a user picks one), offscreen, once (a trial run: BRIX_BENCH_ESSAI and the
# least --benchmark_min_time), from a folder that holds a marker file: afterwards the folder must
# hold the marker, unchanged, and nothing else. A run must also end well (status 0, no benchmark
# reporting an error): run alone, a benchmark finds nothing another one made before it.
# The programs go BRIX_BENCH_VOIES at a time (default 2), the benchmarks of one program one after
# the other, each run under a time bound (BRIX_BENCH_BORNE seconds, default 600); each run's
# seconds and the time the whole check took are printed.
#
# Usage: benchmarks_dossier_courant.sh <retrait_temporaire> <benchmark program>...
set -eu

# The benchmarks of one program, from a folder of their own under $BRIX_VERIF (the check's folder):
# their report goes to standard output, the status is 1 when any failed.
if [ "${1:-}" = --programme ]; then
  programme=$2
  t=$BRIX_VERIF
  nom=$(basename "$programme")
  courant=$(mktemp -d "$t/courant.XXXXXX")
  marque=$courant/garde-moi.txt
  reference=$t/garde-moi.txt
  prepare() {
    mkdir -p "$courant"
    cp "$reference" "$marque"
  }
  prepare
  echecs=0
  echec() {
    echo "FAILED: $*"
    echecs=$((echecs + 1))
  }
  # The folder as it must be after each run: the marker alone, unchanged. Put back for the next.
  verifie() {  # what ran
    if [ ! -d "$courant" ]; then
      echec "$1: removed the folder it was run from"
    elif ! cmp -s "$reference" "$marque"; then
      echec "$1: the marker file of the folder it was run from is gone or changed"
    elif [ "$(ls -A "$courant")" != "garde-moi.txt" ]; then
      echec "$1: left in the folder it was run from: $(ls -A "$courant" | grep -vx garde-moi.txt | tr '\n' ' ')"
    fi
    if [ -d "$courant" ]; then "$BRIX_RETRAIT" "$courant" || true; fi
    prepare
  }
  # Runs the program from the folder, offscreen, under the bound.
  lance() {  # arguments...
    (cd "$courant" && exec env QT_QPA_PLATFORM=offscreen BRIX_BENCH_ESSAI=1 TMPDIR="$t/tmp" \
      XDG_RUNTIME_DIR="$t/run" timeout --kill-after=10 "$BRIX_BORNE" "$programme" "$@" </dev/null)
  }

  journal=$t/journaux/$nom
  if ! lance --benchmark_list_tests >"$journal.liste" 2>"$journal.liste.err"; then
    echec "$nom --benchmark_list_tests failed: $(tail -n 3 "$journal.liste.err" | tr '\n' ' ')"
  fi
  verifie "$nom --benchmark_list_tests"
  n=0
  while IFS= read -r benchmark; do
    [ -n "$benchmark" ] || continue
    n=$((n + 1))
    filtre="^$(printf '%s' "$benchmark" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$"
    code=0
    avant=$(date +%s.%N)
    lance "--benchmark_filter=$filtre" "--benchmark_min_time=$BRIX_MINIMUM" \
      >"$journal.$n.out" 2>"$journal.$n.err" || code=$?
    if [ $code -ne 0 ]; then
      echec "$nom $benchmark: ended with status $code: $(tail -n 3 "$journal.$n.err" | tr '\n' ' ')"
    elif grep -q 'ERROR OCCURRED' "$journal.$n.out" "$journal.$n.err"; then
      echec "$nom $benchmark: $(grep -h 'ERROR OCCURRED' "$journal.$n.out" "$journal.$n.err" | head -n 1)"
    elif ! grep -qF -- "$benchmark" "$journal.$n.out"; then
      echec "$nom $benchmark: did not run: $(head -c 300 "$journal.$n.out" | tr '\n' ' ')"
    fi
    awk -v a="$avant" -v b="$(date +%s.%N)" -v q="$nom $benchmark" 'BEGIN { printf "%s: %.1f s\n", q, b - a }'
    verifie "$nom $benchmark"
  done <"$journal.liste"
  "$BRIX_RETRAIT" "$courant"
  echo "$nom: $n benchmarks"
  [ $echecs -eq 0 ]
  exit
fi

retrait=$1
shift
[ $# -gt 0 ] || { echo "no benchmark program given" >&2; exit 1; }
t=$(mktemp -d "${TMPDIR:-/tmp}/brix-bench-courant.XXXXXX")
trap '"$retrait" "$t"' EXIT
trap 'exit 130' INT TERM
printf 'Ce fichier doit rester là.\r\n' >"$t/garde-moi.txt"
# The benchmarks' own temporary folders and the toolkit's runtime folder, private to this check.
mkdir -p "$t/tmp" "$t/run" "$t/journaux"
chmod 700 "$t/run"
BRIX_VERIF=$t
BRIX_RETRAIT=$retrait
BRIX_BORNE=${BRIX_BENCH_BORNE:-600}
export BRIX_VERIF BRIX_RETRAIT BRIX_BORNE

# The fewest iterations: Google Benchmark 1.8 and later take "1x" (one iteration), older ones a
# number of seconds (a run then stops after its first iteration). Asked from a folder of its own.
aide=$(mktemp -d "$t/courant.XXXXXX")
if (cd "$aide" && QT_QPA_PLATFORM=offscreen TMPDIR="$t/tmp" "$1" --help </dev/null 2>&1) |
  grep -q '<integer>x'; then
  BRIX_MINIMUM=1x
else
  BRIX_MINIMUM=0.000001
fi
export BRIX_MINIMUM
[ -z "$(ls -A "$aide")" ] || { echo "FAILED: $1 --help left files in the folder it ran from" >&2; exit 1; }

debut=$(date +%s)
code=0
printf '%s\n' "$@" | xargs -P "${BRIX_BENCH_VOIES:-2}" -I '{}' sh "$0" --programme '{}' >"$t/rapport" || code=$?
sort "$t/rapport"
echo "every benchmark run alone in $(($(date +%s) - debut)) s"
[ $code -eq 0 ] || { grep -c '^FAILED' "$t/rapport" | sed 's/$/ failure(s)/' >&2; exit 1; }
