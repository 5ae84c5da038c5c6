#!/bin/sh
# An installed tree works on its own: `cmake --install` into a temporary prefix, the tree moved
# elsewhere, then the program started from the PATH, offscreen, in an empty home, with the
# source and build folders hidden (an empty folder mounted over each in a mount namespace of
# its own). Its first start must fetch the interface-language file from the installed files and
# make the word list, and print no word of the tests; a start without any display says why in
# French. The installed tree must hold every shipped file, the menu entry, the icon and the
# manual page, and the program must hold no path of the source or build folder. The network and
# chart modules are installed under the architecture's library folder; the program itself links
# neither Qt Network nor Qt Charts, and fetches its first files through the installed network
# module; the statistics window opened from the installed bin folder (build/stats_installe
# copied there) draws its chart with the installed chart module.
#
# Usage: installed_tree.sh <build folder> <source folder>
# Exit 77 (skipped) when no mount namespace can be made to hide the folders.
set -eu

build=$(realpath "$1")
src=$(realpath "$2")
t=$(mktemp -d "${TMPDIR:-/tmp}/brix-installe.XXXXXX")
pid=""
fin() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  "$build/retrait_temporaire" "$t"
}
trap fin EXIT
echec() {
  echo "FAILED: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$t/prefix" >"$t/install.log" || {
  cat "$t/install.log" >&2
  echec "cmake --install"
}
# Nothing in the tree may depend on where it was installed.
mv "$t/prefix" "$t/ailleurs"
prefix=$t/ailleurs
data=$prefix/share/brix

# Every shipped file is installed, unchanged.
(cd "$src/resources/server" && find . -type f) | while read -r f; do
  cmp -s "$src/resources/server/$f" "$data/server/$f" || echec "share/brix/server/$f"
done
for f in Helvetica Helvetica-Bold Helvetica-Oblique Helvetica-BoldOblique Courier Courier-Bold \
         Courier-Oblique Courier-BoldOblique Times-Roman Times-Bold Times-Italic \
         Times-BoldItalic Symbol ZapfDingbats; do
  [ -s "$data/fonts/$f.afm" ] || echec "share/brix/fonts/$f.afm"
done
[ -x "$prefix/bin/brix" ] || echec "bin/brix"
[ -s "$prefix/share/applications/brix.desktop" ] || echec "share/applications/brix.desktop"
[ -s "$prefix/share/icons/hicolor/scalable/apps/brix.svg" ] || echec "the scalable icon"
for s in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${s}x$s/apps/brix.png
  # A PNG of the size its folder names: signature, then the width and height of IHDR.
  [ "$(od -An -tx1 -j0 -N8 "$png" | tr -d ' \n')" = 89504e470d0a1a0a ] || echec "$png is no PNG"
  [ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')" = \
    "0 0 $((s / 256)) $((s % 256)) 0 0 $((s / 256)) $((s % 256))" ] || echec "$png is not $s px"
done
# The modules are code of this architecture: under its library folder, none among the data files.
modules=$(ls -d "$prefix"/lib/*/brix/modules 2>/dev/null | head -n 1)
[ -n "$modules" ] || echec "no lib/<architecture>/brix/modules"
for m in reseau graphique; do
  [ -s "$modules/libbrix_$m.so" ] || echec "lib/<architecture>/brix/modules/libbrix_$m.so"
done
[ ! -e "$data/modules" ] || echec "modules among the data files of share/brix"
# The manual page, compressed.
gzip -t "$prefix/share/man/man1/brix.1.gz" || echec "share/man/man1/brix.1.gz"
# What the modules are for is not loaded by the program's start.
if readelf -d "$prefix/bin/brix" | grep -E 'NEEDED.*(Qt6Network|Qt6Charts)'; then
  echec "bin/brix links Qt Network or Qt Charts"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/brix.desktop" || echec "desktop-file-validate"
fi

# No folder of the build is written in the program (its debugging information aside).
strip -o "$t/brix.nu" "$prefix/bin/brix"
for d in "$src" "$build"; do
  if grep -q -F -a "$d" "$t/brix.nu"; then echec "the program holds the path $d"; fi
done

# The first start, with the source and build folders hidden.
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
  cache="unshare --mount"
elif unshare --mount --map-root-user true 2>/dev/null; then
  cache="unshare --mount --map-root-user"
else
  echo "no mount namespace: the source folder cannot be hidden" >&2
  exit 77
fi
home=$t/home
mkdir -p "$home/.local/share" "$home/.config" "$home/run"
chmod 700 "$home/run"
cache_dossiers() {  # command ...: run with the source and build folders hidden
  # shellcheck disable=SC2086
  $cache sh -c '
  for d in "$1" "$2"; do
    [ -d "$d" ] || continue
    mount -t tmpfs -o ro,size=4k brix-cache "$d" || exit 3
  done
  shift 2
  exec "$@"' sh "$src" "$build" "$@"
}
$cache sh -c '
  for d in "$1" "$2"; do
    [ -d "$d" ] || continue
    mount -t tmpfs -o ro,size=4k brix-cache "$d" || exit 3
  done
  shift 2
  exec "$@"' sh "$src" "$build" \
  env -i PATH="$prefix/bin:/usr/local/bin:/usr/bin:/bin" HOME="$home" \
  XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
  brix >"$t/brix.log" 2>&1 &
pid=$!

dossier=$home/.local/share/Brix
attente=0
until [ -s "$dossier/LangueF.ini" ] && [ -s "$dossier/Data/dico.txt" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$t/brix.log" >&2
    wait "$pid" && rc=0 || rc=$?
    pid=""
    [ "$rc" -eq 3 ] && echec "the source folder could not be hidden"
    echec "the program ended (status $rc) before its first start was done"
  fi
  attente=$((attente + 1))
  [ "$attente" -le 1200 ] || echec "no data folder after 120 s"
  sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || {
  cat "$t/brix.log" >&2
  echec "the program ended after its first start"
}
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""

cmp -s "$dossier/LangueF.ini" "$data/server/LangueF.ini" ||
  echec "the language file is not the installed one"
# What the program wrote to the terminal is the user's: no word of the tests.
if grep -i -E 'scripted|Dialogs:' "$t/brix.log"; then echec "test wording on the terminal"; fi

# Without any display the program says why, in French, and ends.
if env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$home" XDG_DATA_HOME="$home/.local/share" \
  XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 \
  brix >"$t/sans.log" 2>&1; then
  echec "a start without a display went on"
fi
grep -q "aucun affichage graphique" "$t/sans.log" || {
  cat "$t/sans.log" >&2
  echec "a start without a display does not say why"
}

# The statistics window, opened from the installed bin folder, draws its chart.
cp "$build/stats_installe" "$prefix/bin/stats_installe"
cache_dossiers env -i PATH="$prefix/bin:/usr/local/bin:/usr/bin:/bin" HOME="$home" \
  XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
  stats_installe >"$t/stats.log" 2>&1 || {
  cat "$t/stats.log" >&2
  echec "the statistics window of the installed tree has no chart"
}
rm "$prefix/bin/stats_installe"
echo "installed tree: started from $prefix/bin, found its files and modules"
