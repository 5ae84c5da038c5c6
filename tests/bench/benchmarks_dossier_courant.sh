#!/bin/sh
# A benchmark run alone leaves the folder it is run from as it was. Every benchmark of every
# benchmark program given, as the program lists it (--benchmark_list_tests), is run alone (a filter
# that names it alone, as a user picks one), offscreen, with the fewest iterations it allows, from
# a folder that holds a marker file: afterwards the folder must hold the marker, unchanged, and
# nothing else. A run must also end well (status 0, no benchmark reporting an error): run alone, a
# benchmark finds nothing another one made before it. The runs go one after the other, each under
# a time bound (BRIX_BENCH_BORNE seconds, default 600); the time the whole check took is printed.
#
# Usage: benchmarks_dossier_courant.sh <retrait_temporaire> <benchmark program>...
set -eu

retrait=$1
shift
[ $# -gt 0 ] || { echo "no benchmark program given" >&2; exit 1; }
borne=${BRIX_BENCH_BORNE:-600}
t=$(mktemp -d "${TMPDIR:-/tmp}/brix-bench-courant.XXXXXX")
trap '"$retrait" "$t"' EXIT
trap 'exit 130' INT TERM

courant=$t/courant
marque=$courant/garde-moi.txt
reference=$t/garde-moi.txt
printf 'Ce fichier doit rester là.\r\n' >"$reference"
# The benchmarks' own temporary folders and the toolkit's runtime folder, private to this check.
mkdir -p "$t/tmp" "$t/run" "$t/journaux"
chmod 700 "$t/run"
prepare() {
  mkdir -p "$courant"
  cp "$reference" "$marque"
}
prepare

echecs=0
echec() {
  echo "FAILED: $*" >&2
  echecs=$((echecs + 1))
}

# The folder as it must be after each run: the marker alone, unchanged. Put back for the next run.
verifie() {  # what ran
  if [ ! -d "$courant" ]; then
    echec "$1: removed the folder it was run from"
  elif ! cmp -s "$reference" "$marque"; then
    echec "$1: the marker file of the folder it was run from is gone or changed"
  elif [ "$(ls -A "$courant")" != "garde-moi.txt" ]; then
    echec "$1: left in the folder it was run from: $(ls -A "$courant" | grep -vx garde-moi.txt | tr '\n' ' ')"
  fi
  if [ -d "$courant" ]; then "$retrait" "$courant" || true; fi
  prepare
}

# Runs a benchmark program from the folder, offscreen, under the bound.
lance() {  # program arguments...
  (cd "$courant" && exec env QT_QPA_PLATFORM=offscreen BRIX_BENCH_ESSAI=1 TMPDIR="$t/tmp" XDG_RUNTIME_DIR="$t/run" \
    timeout --kill-after=10 "$borne" "$@" </dev/null)
}

# The fewest iterations: Google Benchmark 1.8 and later take "1x" (one iteration), older ones a
# number of seconds (a run then stops after its first iteration).
if lance "$1" --help 2>&1 | grep -q '<integer>x'; then
  minimum=1x
else
  minimum=0.000001
fi
verifie "$(basename "$1") --help"

debut=$(date +%s)
n=0
for programme in "$@"; do
  nom=$(basename "$programme")
  liste=$t/journaux/$nom.liste
  if ! lance "$programme" --benchmark_list_tests >"$liste" 2>"$liste.err"; then
    echec "$nom --benchmark_list_tests failed (see $(tail -n 3 "$liste.err"))"
  fi
  verifie "$nom --benchmark_list_tests"
  while IFS= read -r benchmark; do
    [ -n "$benchmark" ] || continue
    n=$((n + 1))
    filtre="^$(printf '%s' "$benchmark" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$"
    journal=$t/journaux/$nom.$n
    code=0
    avant=$(date +%s.%N)
    lance "$programme" "--benchmark_filter=$filtre" "--benchmark_min_time=$minimum" \
      >"$journal.out" 2>"$journal.err" || code=$?
    if [ $code -ne 0 ]; then
      echec "$nom $benchmark: ended with status $code: $(tail -n 3 "$journal.err" | tr '\n' ' ')"
    elif grep -q 'ERROR OCCURRED' "$journal.out" "$journal.err"; then
      echec "$nom $benchmark: $(grep -h 'ERROR OCCURRED' "$journal.out" "$journal.err" | head -n 1)"
    elif ! grep -qF -- "$benchmark" "$journal.out"; then
      echec "$nom $benchmark: did not run (see its output: $(head -c 300 "$journal.out" | tr '\n' ' '))"
    fi
    awk -v a="$avant" -v b="$(date +%s.%N)" -v q="$nom $benchmark" 'BEGIN { printf "%s: %.1f s\n", q, b - a }'
    verifie "$nom $benchmark"
  done <"$liste"
done
echo "$n benchmarks run alone in $(($(date +%s) - debut)) s"
[ $echecs -eq 0 ] || { echo "$echecs failure(s)" >&2; exit 1; }
