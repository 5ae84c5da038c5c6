#!/bin/sh
# Installs the Debian packages that building, running and testing Brix Facturation need, when one
# is missing. Runs as root, or through sudo. (Xvfb and libxtst6: the tests that click with a real
# pointer start an X server of their own.) "clang" is the release's own clang (clang 14 on
# Debian 12, the fuzzing build's compiler): CI checks that it accepts the program's sources.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-charts-dev qt6-translations-l10n libqt6opengl6-dev libgl-dev
libfreexl-dev fonts-urw-base35 fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
libgtest-dev libgmock-dev libbenchmark-dev libhpdf-dev
qpdf poppler-utils xvfb libxtst6 xauth xdg-utils cups printer-driver-cups-pdf wfrench
file dpkg-dev
clang"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
