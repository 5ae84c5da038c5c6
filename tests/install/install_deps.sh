#!/bin/sh
# scripts/install-deps.sh counts a package as installed the way apt does: a package of that name
# installed, or an installed package that provides the name (on Debian 13 `libqt6opengl6-dev` is
# only a name that `qt6-base-dev` provides). It calls apt only when something is really missing,
# as root directly or else through sudo; a user who is neither root nor has sudo is told in French
# which packages are missing and why they cannot be installed, and the script fails.
#
# The script runs with a PATH of its own: stand-ins for dpkg-query (answering from a table of
# installed packages), apt-get and sudo (recording their calls) and id, and the real text tools.
#
# Usage: install_deps.sh <source folder> <retrait_temporaire>
set -eu

src=$(realpath "$1")
retrait=$2
script=$src/scripts/install-deps.sh
t=$(mktemp -d "${TMPDIR:-/tmp}/brix-install-deps.XXXXXX")
trap '"$retrait" "$t"' EXIT
echecs=0
echec() {
  echo "FAILED: $*" >&2
  echecs=$((echecs + 1))
}

# The packages the script installs, as it lists them.
liste=$(sed -n '/^PACKAGES="/,/"$/p' "$script" | sed 's/^PACKAGES="//; s/"$//' | tr -s ' \n' '  ')
[ -n "$liste" ] || { echo "FAILED: no package list in $script" >&2; exit 1; }

mkdir "$t/outils"
for outil in sh grep sed awk tr cat sort head cut env; do
  chemin=$(command -v "$outil") && ln -s "$chemin" "$t/outils/$outil"
done

# dpkg-query -W [-f=FORMAT | --showformat=FORMAT] [NAME...]: one line of the table
# (name, status, provides, tab-separated) a package, as dpkg prints them.
cat >"$t/outils/dpkg-query" <<'EOF'
#!/bin/sh
format='${binary:Package}\t${Version}\n'
noms=""
for a in "$@"; do
  case $a in
    -W | --show) ;;
    -f=* | --showformat=*) format=${a#*=} ;;
    -*) echo "dpkg-query (stand-in): unknown option $a" >&2; exit 2 ;;
    *) noms="$noms $a" ;;
  esac
done
awk -F '\t' -v fmt="$format" -v noms="$noms" '
BEGIN { n = split(noms, voulu, " "); for (i = 1; i <= n; i++) demande[voulu[i]] = 1 }
n == 0 || ($1 in demande) {
  vu[$1] = 1; s = fmt; out = ""
  while (match(s, /\$\{[^}]*\}/)) {
    champ = substr(s, RSTART + 2, RLENGTH - 3); v = ""
    if (champ == "Package" || champ == "binary:Package") v = $1
    else if (champ == "Status") v = $2
    else if (champ == "db:Status-Status") { split($2, mots, " "); v = mots[3] }
    else if (champ == "Provides") v = $3
    out = out substr(s, 1, RSTART - 1) v; s = substr(s, RSTART + RLENGTH)
  }
  out = out s; gsub(/\\n/, "\n", out); gsub(/\\t/, "\t", out); printf "%s", out
}
END {
  for (i = 1; i <= n; i++)
    if (!(voulu[i] in vu)) { print "dpkg-query: no packages found matching " voulu[i] > "/dev/stderr"; rc = 1 }
  exit rc
}' "$FAUX_DPKG"
EOF
cat >"$t/outils/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $* (DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-})" >>"$FAUX_APPELS"
EOF
cat >"$t/outils/id" <<'EOF'
#!/bin/sh
[ "$1" = -u ] && echo "$FAUX_UID"
EOF
# sudo keeps nothing of the caller's environment but PATH, as its env_reset does.
cat >"$t/sudo" <<'EOF'
#!/bin/sh
echo "sudo $*" >>"$FAUX_APPELS"
exec env -i PATH="$PATH" FAUX_APPELS="$FAUX_APPELS" FAUX_DPKG="$FAUX_DPKG" FAUX_UID=0 "$@"
EOF
chmod +x "$t/outils/dpkg-query" "$t/outils/apt-get" "$t/outils/id" "$t/sudo"

# The table of a machine where every listed package is installed, but for those named in $1
# (space-separated), then the lines of $2 (name|status|provides), "|" made tabs.
table() {
  for p in $liste; do
    case " $1 " in *" $p "*) continue ;; esac
    printf '%s\tinstall ok installed\t\n' "$p"
  done
  printf '%s' "$2" | tr '|' '\t'
}
QT13='qt6-base-dev|install ok installed|libqt6opengl6-dev (= 6.8.2+dfsg-9), qt6-base-abi (= 6.8.2)
'
# Debian 13: libqt6opengl6-dev is no package of its own, qt6-base-dev provides it.
table "libqt6opengl6-dev" "$QT13" >"$t/deb13"
# Debian 12: libqt6opengl6-dev is a package of its own.
table "" "" >"$t/deb12"
# Debian 13 without libgtest-dev; a removed package that provided it does not stand for it.
table "libqt6opengl6-dev libgtest-dev" "${QT13}vieux-gtest|deinstall ok config-files|libgtest-dev
" >"$t/deb13-gtest"
# Debian 13 without Qt: the name qt6-base-dev provides is missing too.
table "libqt6opengl6-dev qt6-base-dev" "" >"$t/deb13-qt"

INSTALLE="install -y --no-install-recommends"
# name | table | uid | sudo | exit status | calls (";"-separated) | what stderr says
cas='Debian 13, all installed, user without sudo|deb13|1000|non|0||
Debian 13, all installed, root|deb13|0|non|0||
Debian 12, all installed, user without sudo|deb12|1000|non|0||
Debian 12, all installed, user with sudo|deb12|1000|oui|0||
one missing, root|deb13-gtest|0|non|0|apt-get update (DEBIAN_FRONTEND=);apt-get '"$INSTALLE"' libgtest-dev (DEBIAN_FRONTEND=noninteractive)|
one missing, user with sudo|deb13-gtest|1000|oui|0|sudo apt-get update;apt-get update (DEBIAN_FRONTEND=);sudo env DEBIAN_FRONTEND=noninteractive apt-get '"$INSTALLE"' libgtest-dev;apt-get '"$INSTALLE"' libgtest-dev (DEBIAN_FRONTEND=noninteractive)|
one missing, user without sudo|deb13-gtest|1000|non|1||Paquets manquants : libgtest-dev
Qt missing, user without sudo|deb13-qt|1000|non|1||Paquets manquants : qt6-base-dev libqt6opengl6-dev
Qt missing, root|deb13-qt|0|non|0|apt-get update (DEBIAN_FRONTEND=);apt-get '"$INSTALLE"' qt6-base-dev libqt6opengl6-dev (DEBIAN_FRONTEND=noninteractive)|'

printf '%s\n' "$cas" >"$t/cas"
while IFS='|' read -r nom fichier uid sudo rc_attendu appels message; do
  rm -f "$t/appels" "$t/outils/sudo"
  : >"$t/appels"
  [ "$sudo" = oui ] && cp "$t/sudo" "$t/outils/sudo"
  rc=0
  env -i PATH="$t/outils" FAUX_DPKG="$t/$fichier" FAUX_UID="$uid" FAUX_APPELS="$t/appels" \
    "$t/outils/sh" "$script" >"$t/sortie" 2>"$t/erreurs" </dev/null || rc=$?
  [ "$rc" -eq "$rc_attendu" ] || echec "$nom: exit status $rc, expected $rc_attendu ($(cat "$t/erreurs"))"
  attendu=$(printf '%s' "$appels" | tr ';' '\n')
  [ "$(cat "$t/appels")" = "$attendu" ] ||
    echec "$nom: calls
$(cat "$t/appels")
expected
$attendu"
  if [ -n "$message" ]; then
    grep -qF "$message" "$t/erreurs" || echec "$nom: stderr does not say « $message »: $(cat "$t/erreurs")"
    grep -q "root" "$t/erreurs" && grep -q "sudo" "$t/erreurs" ||
      echec "$nom: stderr does not say why (root, sudo): $(cat "$t/erreurs")"
  fi
done <"$t/cas"

[ "$echecs" -eq 0 ] || exit 1
echo "install-deps.sh: every case passed"
