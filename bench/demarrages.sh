#!/bin/sh
# The start of the program on the largest data folder (32,767 clients and articles, a journal of
# 60,000 rows) timed from outside on a display of its own, beside other desktop programs of
# accounts and invoices started the same way: from the fork to the last paint on the screen
# (bench_externe), the runs of the programs interleaved so that the machine's load weighs on each
# alike. Each program has a home folder of its own, kept from run to run after one start not
# counted; a program that is not installed is left out.
#
#   bench/demarrages.sh [-b build-folder] [-c other-build-folder] [-n runs] [program ...]
#
# program: brix (always), and by default whichever of kraft, gnucash and kmymoney are installed.
# -c: the program of another build folder too, as "brix-ref", on a copy of the same data folder
# (a change timed before and after, in the same run).
set -eu

racine=$(cd "$(dirname "$0")/.." && pwd)
build="$racine/build"
essais=7
reference=""
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build=$2; shift 2 ;;
    -c) reference=$(cd "$2" && pwd); shift 2 ;;
    -n) essais=$2; shift 2 ;;
    *) break ;;
  esac
done
programmes="brix"
if [ -n "$reference" ]; then
  [ -x "$reference/brix" ] || { echo "no program in $reference" >&2; exit 1; }
  programmes="brix brix-ref"
fi
if [ $# -gt 0 ]; then
  programmes="$*"
  [ -z "$reference" ] || programmes="$programmes brix-ref"
else
  for p in kraft gnucash kmymoney; do
    command -v "$p" >/dev/null && programmes="$programmes $p"
  done
fi
for outil in Xvfb xdpyinfo; do
  command -v $outil >/dev/null || { echo "$outil is missing" >&2; exit 1; }
done
[ -x "$build/bench_externe" ] && [ -x "$build/bench_datagen" ] && [ -x "$build/brix" ] &&
  [ -x "$build/retrait_temporaire" ] ||
  { echo "build brix, bench_externe, bench_datagen and retrait_temporaire first" >&2; exit 1; }

dossier=$(mktemp -d "${TMPDIR:-/tmp}/brix-demarrages.XXXXXX")
serveur=""
trap '[ -z "$serveur" ] || kill "$serveur" 2>/dev/null || true; "$build/retrait_temporaire" "$dossier"' EXIT
trap 'exit 130' INT TERM

# A display of its own (as bench/run.sh finds one).
affichage=""
n=140
while [ -z "$affichage" ] && [ $n -lt 400 ]; do
  if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then n=$((n + 1)); continue; fi
  # A user's display goes on between two programs: not reset when its last client leaves (a
  # reset made the server build its keyboard map and memory again, paid by the next start).
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$dossier/xvfb.log" 2>&1 &
  serveur=$!
  attente=0
  while kill -0 "$serveur" 2>/dev/null && [ $attente -lt 200 ]; do
    if xdpyinfo -display ":$n" >/dev/null 2>&1; then affichage=$n; break; fi
    attente=$((attente + 1))
    sleep 0.05
  done
  if [ -z "$affichage" ]; then
    kill "$serveur" 2>/dev/null || true
    serveur=""
    n=$((n + 1))
  fi
done
[ -n "$affichage" ] || { echo "no display could be started" >&2; exit 1; }

# Each program's home; ours holds the largest data folder where a first start looks for it.
for p in $programmes; do
  mkdir -p "$dossier/$p/share" "$dossier/$p/config" "$dossier/$p/run"
  chmod 700 "$dossier/$p/run"
done
"$build/bench_datagen" "$dossier/brix/share/Brix" >/dev/null
[ -z "$reference" ] || cp -a "$dossier/brix/share/Brix" "$dossier/brix-ref/share/Brix"

lance() {  # program, runs: the runs' lines of bench_externe
  p=$1
  case "$p" in
    brix) commande="$build/brix" ;;
    brix-ref) commande="$reference/brix" ;;
    *) commande=$p ;;
  esac
  env -i PATH="$PATH" DISPLAY=":$affichage" QT_QPA_PLATFORM=xcb HOME="$dossier/$p" \
    XDG_DATA_HOME="$dossier/$p/share" XDG_CONFIG_HOME="$dossier/$p/config" \
    XDG_RUNTIME_DIR="$dossier/$p/run" LANG=C.UTF-8 \
    "$build/bench_externe" -n "$2" -q 1500 -t 60 -- $commande 2>>"$dossier/$p.err" || true
}

# Each start begins on a quiet machine and display: the display has answered everything the
# program before sent (the closing of its windows among it) and the machine has had half a second
# to finish with that program's end.
repos() {
  xdpyinfo -display ":$affichage" >/dev/null 2>&1 || true
  sleep 0.5
}

for p in $programmes; do lance "$p" 1 >/dev/null; repos; done  # the first start, not counted
r=0
while [ $r -lt "$essais" ]; do
  for p in $programmes; do
    lance "$p" 1 | sed -n 's/^run 1: \([0-9.]*\) ms$/\1/p' >>"$dossier/$p.ms"
    repos
  done
  r=$((r + 1))
done

python3 - "$dossier" $programmes <<'EOF'
import os, statistics, sys
dossier, programmes = sys.argv[1], sys.argv[2:]
def lit(p):
    try:
        with open(os.path.join(dossier, p + ".ms")) as f:
            return [float(l) for l in f if l.strip()]
    except OSError:
        return []
brix = statistics.median(lit("brix")) if lit("brix") else float("nan")
print(f"{'program':12} {'runs':>4} {'median ms':>10} {'min':>8} {'max':>8} {'x brix':>7}")
for p in programmes:
    t = lit(p)
    if not t:
        print(f"{p:12} {0:4} {'no paint':>10}")
        continue
    m = statistics.median(t)
    print(f"{p:12} {len(t):4} {m:10.1f} {min(t):8.1f} {max(t):8.1f} {m / brix:7.2f}")
EOF
