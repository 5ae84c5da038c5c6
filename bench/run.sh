#!/bin/sh
# Runs the benchmarks of what a user sees on a display of their own: an Xvfb server started on a
# free display number (never :0) with the xcb platform, then the same benchmarks offscreen, and
# prints each figure under X with the offscreen one beside it.
#
#   bench/run.sh [-b build-folder] [-o results-folder] [-t seconds] [--thp_off] [bench_name ...]
#                [-- flags]
#
# bench_name: lines, documents, startup … (default: every bench_* program of the build folder);
# the flags after "--" go to every benchmark (e.g. --benchmark_filter=Touche). --thp_off runs them
# with transparent huge pages off, as on a system where they are "never". -t bounds each run of a
# benchmark (default 900 s): a run still going then is ended and counts as failed.
#
# The exit status is 0 only when every benchmark ran to its end on both platforms and each gave
# figures without an error: a missing program, a crash, a run past its bound, a benchmark that
# reported an error (a result it checks was wrong, a dialog nobody answered) or printed no figure
# makes it 1, with the failures listed at the end.
set -eu

racine=$(cd "$(dirname "$0")/.." && pwd)
build="$racine/build"
resultats=""
thp=""
noms=""
borne=900
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build=$2; shift 2 ;;
    -o) resultats=$2; shift 2 ;;
    -t) borne=$2; shift 2 ;;
    --thp_off) thp="--thp_off"; shift ;;
    --) shift; break ;;
    *) noms="$noms $1"; shift ;;
  esac
done
if [ -z "$noms" ]; then
  # Every benchmark program built; the generator and the preview demonstration are tools.
  for programme in "$build"/bench_*; do
    # Programs only: the build's folders beside them (bench_*_autogen) are not benchmarks.
    [ -f "$programme" ] && [ -x "$programme" ] || continue
    nom=${programme##*/bench_}
    case "$nom" in datagen|previewdemo|externe) continue ;; esac
    noms="$noms $nom"
  done
fi
[ -n "$noms" ] || { echo "no benchmark program in $build" >&2; exit 1; }
[ -n "$resultats" ] || resultats=$(mktemp -d "${TMPDIR:-/tmp}/brix-bench.XXXXXX")
mkdir -p "$resultats"

command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
command -v xdpyinfo >/dev/null || { echo "xdpyinfo is missing (apt-get install x11-utils)" >&2; exit 1; }

# A display of its own: a number no server holds, and a server that answers there. Another
# server may take the number between the look and the start: the next number is tried then.
serveur=""
trap '[ -z "$serveur" ] || kill "$serveur" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
affichage=""
n=90
while [ -z "$affichage" ] && [ $n -lt 400 ]; do
  if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
    n=$((n + 1))
    continue
  fi
  # A user's display goes on between two programs: not reset when its last client leaves (a
  # reset made the server build its keyboard map and memory again, paid by the next start).
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$resultats/xvfb.log" 2>&1 &
  serveur=$!
  attente=0
  while kill -0 "$serveur" 2>/dev/null && [ $attente -lt 200 ]; do
    if xdpyinfo -display ":$n" >/dev/null 2>&1; then
      affichage=$n
      break
    fi
    attente=$((attente + 1))
    sleep 0.05
  done
  if [ -z "$affichage" ]; then
    kill "$serveur" 2>/dev/null || true
    wait "$serveur" 2>/dev/null || true
    serveur=""
    n=$((n + 1))
  fi
done
[ -n "$affichage" ] || { echo "no display could be started (see $resultats/xvfb.log)" >&2; exit 1; }
echo "display :$affichage" >&2

# The toolkit's runtime folder, private to this run.
XDG_RUNTIME_DIR="$resultats/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR

# Each benchmark twice: on the display, then offscreen. A run that ends badly is noted.
echecs="$resultats/echecs.txt"
: >"$echecs"
for nom in $noms; do
  programme="$build/bench_$nom"
  if [ ! -x "$programme" ]; then
    echo "bench_$nom: missing ($programme)" >>"$echecs"
    continue
  fi
  for plateforme in xcb offscreen; do
    echo "== bench_$nom ($plateforme)" >&2
    code=0
    DISPLAY=":$affichage" QT_QPA_PLATFORM=$plateforme \
      timeout --kill-after=10 "$borne" "$programme" $thp \
      --benchmark_out="$resultats/$nom.$plateforme.json" --benchmark_out_format=json \
      "$@" >"$resultats/$nom.$plateforme.txt" 2>"$resultats/$nom.$plateforme.err" || code=$?
    if [ $code -eq 124 ] || [ $code -eq 137 ]; then
      echo "bench_$nom ($plateforme): still running after $borne s, ended" >>"$echecs"
    elif [ $code -ne 0 ]; then
      echo "bench_$nom ($plateforme): ended with status $code (see $nom.$plateforme.err)" >>"$echecs"
    fi
  done
done

# The figures side by side: the real time of each run (mean when repeated), and the counters.
# A results file missing, unreadable or without figures, and a benchmark that reported an error,
# are failures too.
code=0
python3 - "$resultats" "$echecs" $noms <<'EOF' || code=$?
import json, math, os, sys
dossier, echecs, noms = sys.argv[1], sys.argv[2], sys.argv[3:]
erreurs = []
def lit(nom, plateforme):
    chemin = os.path.join(dossier, f"{nom}.{plateforme}.json")
    try:
        with open(chemin) as f:
            donnees = json.load(f)
    except (OSError, ValueError) as e:
        erreurs.append(f"bench_{nom} ({plateforme}): no readable results ({e.__class__.__name__})")
        return {}
    out = {}
    for b in donnees.get("benchmarks", []):
        cle = b.get("run_name", b.get("name", "?"))
        if b.get("error_occurred"):
            erreurs.append(f"bench_{nom} ({plateforme}) {cle}: {b.get('error_message', 'error')}")
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "mean":
            continue
        if b.get("run_type") == "iteration" and cle in out and "repetitions" in b:
            continue
        temps = b.get("real_time")
        if not isinstance(temps, (int, float)) or math.isnan(temps) or temps <= 0:
            erreurs.append(f"bench_{nom} ({plateforme}) {cle}: no figure")
            continue
        compteurs = {k: v for k, v in b.items() if k.endswith("_ms") or k.endswith("_MB")
                     or k.endswith("_growth") or k.endswith("_paints")}
        out[cle] = (temps, b.get("time_unit", "ns"), compteurs)
    if not out:
        erreurs.append(f"bench_{nom} ({plateforme}): no figure")
    return out
print(f"{'benchmark':70} {'X':>12} {'offscreen':>12}")
for nom in noms:
    x, off = lit(nom, "xcb"), lit(nom, "offscreen")
    for cle in list(x) + [k for k in off if k not in x]:
        tx, unite, cx = x.get(cle, (float("nan"), "", {}))
        to, unite_o, co = off.get(cle, (float("nan"), "", {}))
        unite = unite or unite_o
        print(f"{cle:70} {tx:10.3f}{unite:>2} {to:10.3f}{unite:>2}")
        for k in list(cx) + [k for k in co if k not in cx]:
            print(f"{'  ' + k:70} {cx.get(k, float('nan')):12.3f} {co.get(k, float('nan')):12.3f}")
with open(echecs) as f:
    erreurs = [l.rstrip("\n") for l in f if l.strip()] + erreurs
if erreurs:
    print("\nFAILED:", file=sys.stderr)
    for e in erreurs:
        print("  " + e, file=sys.stderr)
    sys.exit(1)
EOF
echo "results: $resultats" >&2
exit $code
