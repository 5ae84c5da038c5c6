#!/bin/sh
# Runs the benchmarks of what a user sees on a display of their own: an Xvfb server started on a
# free display number (never :0) with the xcb platform, then the same benchmarks offscreen, and
# prints each figure under X with the offscreen one beside it.
#
#   bench/run.sh [-b build-folder] [-o results-folder] [--thp_off] [bench_name ...] [-- flags]
#
# bench_name: lines, documents, startup … (default: every benchmark of a window); the flags after
# "--" go to every benchmark (e.g. --benchmark_filter=Touche). --thp_off runs them with
# transparent huge pages off, as on a system where they are "never".
set -eu

racine=$(cd "$(dirname "$0")/.." && pwd)
build="$racine/build"
resultats=""
thp=""
noms=""
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build=$2; shift 2 ;;
    -o) resultats=$2; shift 2 ;;
    --thp_off) thp="--thp_off"; shift ;;
    --) shift; break ;;
    *) noms="$noms $1"; shift ;;
  esac
done
[ -n "$noms" ] || noms="startup lines documents dialogues gestion lists livraisons paiement miseenpage orthographe stats print journal tables"
[ -n "$resultats" ] || resultats=$(mktemp -d "${TMPDIR:-/tmp}/brix-bench.XXXXXX")
mkdir -p "$resultats"

command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

# A display number that no server holds.
affichage=""
n=90
while [ $n -lt 400 ]; do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    affichage=$n
    break
  fi
  n=$((n + 1))
done
[ -n "$affichage" ] || { echo "no free display number" >&2; exit 1; }

Xvfb ":$affichage" -screen 0 1600x1000x24 -nolisten tcp >"$resultats/xvfb.log" 2>&1 &
serveur=$!
trap 'kill "$serveur" 2>/dev/null || true' EXIT INT TERM
attente=0
while [ ! -e "/tmp/.X11-unix/X$affichage" ]; do
  attente=$((attente + 1))
  [ $attente -lt 100 ] || { echo "Xvfb did not start on :$affichage" >&2; exit 1; }
  kill -0 "$serveur" 2>/dev/null || { echo "Xvfb ended at once on :$affichage" >&2; exit 1; }
  sleep 0.1
done

# The toolkit's runtime folder, private to this run.
XDG_RUNTIME_DIR="$resultats/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR

# Each benchmark twice: on the display, then offscreen.
for nom in $noms; do
  programme="$build/bench_$nom"
  [ -x "$programme" ] || { echo "missing: $programme" >&2; continue; }
  for plateforme in xcb offscreen; do
    echo "== bench_$nom ($plateforme)" >&2
    DISPLAY=":$affichage" QT_QPA_PLATFORM=$plateforme "$programme" $thp \
      --benchmark_out="$resultats/$nom.$plateforme.json" --benchmark_out_format=json \
      "$@" >"$resultats/$nom.$plateforme.txt" || echo "bench_$nom failed ($plateforme)" >&2
  done
done

# The figures side by side: the real time of each run (mean when repeated), and the counters.
python3 - "$resultats" $noms <<'EOF'
import json, os, sys
dossier, noms = sys.argv[1], sys.argv[2:]
def lit(nom, plateforme):
    chemin = os.path.join(dossier, f"{nom}.{plateforme}.json")
    if not os.path.exists(chemin):
        return {}
    with open(chemin) as f:
        donnees = json.load(f)
    out = {}
    for b in donnees.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "mean":
            continue
        cle = b.get("run_name", b["name"])
        if b.get("run_type") == "iteration" and cle in out and "repetitions" in b:
            continue
        compteurs = {k: v for k, v in b.items() if k.endswith("_ms") or k.endswith("_MB")
                     or k.endswith("_growth") or k.endswith("_paints")}
        out[cle] = (b.get("real_time", 0.0), b.get("time_unit", "ns"), compteurs)
    return out
print(f"{'benchmark':70} {'X':>12} {'offscreen':>12}")
for nom in noms:
    x, off = lit(nom, "xcb"), lit(nom, "offscreen")
    for cle in x or off:
        tx, unite, cx = x.get(cle, (float("nan"), "", {}))
        to, _, co = off.get(cle, (float("nan"), "", {}))
        print(f"{cle:70} {tx:10.3f}{unite:>2} {to:10.3f}{unite:>2}")
        for k in cx:
            print(f"{'  ' + k:70} {cx[k]:12.3f} {co.get(k, float('nan')):12.3f}")
EOF
echo "results: $resultats" >&2
