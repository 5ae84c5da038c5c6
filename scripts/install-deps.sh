#!/bin/sh
# Installs the Debian packages that building, running and testing Brix Facturation need, when one
# is missing. Runs as root, or through sudo. (Xvfb and libxtst6: the tests that click with a real
# pointer start an X server of their own.) "clang" is the release's own clang (clang 14 on
# Debian 12, the fuzzing build's compiler): CI checks that it accepts the program's sources.
#
# A name counts as installed as apt counts it: a package of that name is installed, or an
# installed package provides it (on Debian 13 `libqt6opengl6-dev` is only a name that
# `qt6-base-dev` provides). apt is called only when something is really missing; a user who is
# neither root nor has sudo is told which packages are missing, and the script fails.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-charts-dev qt6-translations-l10n libqt6opengl6-dev libgl-dev
libfreexl-dev fonts-urw-base35 fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
libgtest-dev libgmock-dev libbenchmark-dev libhpdf-dev
qpdf poppler-utils xvfb libxtst6 xauth xdg-utils cups printer-driver-cups-pdf wfrench
file dpkg-dev
clang"

# Every name installed packages stand for, one a line: their own names and the names they
# provide (without version nor architecture).
installes=$(dpkg-query -W -f='${db:Status-Status}\t${Package}\t${Provides}\n' 2>/dev/null |
  awk -F '\t' '$1 == "installed" {
    print $2
    n = split($3, noms, ",")
    for (i = 1; i <= n; i++) {
      nom = noms[i]; sub(/^ +/, "", nom); sub(/[ :(].*$/, "", nom)
      if (nom != "") print nom
    }
  }')
missing=""
for p in $PACKAGES; do
  printf '%s\n' "$installes" | grep -qxF "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Paquets manquants :$missing" >&2
    echo "Ils ne peuvent pas être installés : ce script n'est pas lancé en tant que root et sudo n'est pas installé. Relancez-le en tant que root (ou installez ces paquets avec apt-get install)." >&2
    exit 1
  fi
  SUDO=sudo
fi
# sudo passes no variable of the caller's environment: the installation's is set behind it.
$SUDO apt-get update &&
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing || {
  echo "Les paquets manquants n'ont pas pu être installés :$missing" >&2
  exit 1
}
