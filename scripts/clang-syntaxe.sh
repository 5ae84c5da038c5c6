#!/bin/sh
# Checks that clang accepts the program's sources, as the fuzzing build compiles them: each source
# of the program (not its tests nor its benchmarks) listed in BUILD/compile_commands.json is parsed
# with clang -fsyntax-only and the flags of its own compile command, several at a time. Needs a
# configured and built BUILD folder (the moc files its sources include). clang++-14 is the
# fuzzing build's compiler where it exists (Debian 12); elsewhere the system's clang++.
#   scripts/clang-syntaxe.sh [BUILD]
set -e
cd "$(dirname "$0")/.."
SOURCES=$(pwd)
BUILD=$(cd "${1:-build}" && pwd)
if [ -z "$CLANGXX" ]; then
  CLANGXX=clang++
  command -v clang++-14 >/dev/null && CLANGXX=clang++-14
fi
command -v "$CLANGXX" >/dev/null || { echo "$CLANGXX is missing: scripts/install-deps.sh installs it" >&2; exit 1; }
[ -f "$BUILD/compile_commands.json" ] || { echo "$BUILD/compile_commands.json is missing: configure $BUILD first" >&2; exit 1; }

# One compile command a line (the JSON text unescaped: it is a shell command line), the object
# and compile options replaced by the syntax-only pass, one command per source. The check is of
# the syntax: gcc's warnings-as-errors (BRIX_WERROR) are left to gcc, clang's warnings only shown.
# The headers gcc precompiled for the tests (the fuzzing harnesses compiled into test_fuzz among
# them) are left out: clang cannot read gcc's precompiled form, and each source names its own.
commandes=$(mktemp)
trap 'rm -f "$commandes"' EXIT
sed -n 's/^  "command": "\(.*\)",$/\1/p' "$BUILD/compile_commands.json" |
  sed 's/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g' |
  sed -n "s# -o [^ ]* -c \($SOURCES/\(platform\|pdf\|core\|document\|backup\|spelling\|ui\|spelling_ui\|print\|lists\|payments\|docprint\|stats\|docs\|shell\|settings\|editor\|app\|fuzz\|tools\)/[^ ]*\)\$# -fsyntax-only \1#p" |
  sed "s#^[^ ]* #$CLANGXX #; s# -Werror\( \|\$\)# #g; s# -Wno-error=[^ ]*##g" |
  sed 's# -Winvalid-pch##; s# -include [^ ]*/cmake_pch\.hxx##' | awk '{ if (!vu[$NF]++) print }' >"$commandes"

total=$(wc -l <"$commandes")
[ "$total" -gt 0 ] || { echo "no source found in $BUILD/compile_commands.json" >&2; exit 1; }
echo "clang ($("$CLANGXX" --version | head -1)): $total sources"
# Each command runs in the build folder, as its paths expect; a refused source fails the check.
cd "$BUILD"
tr '\n' '\0' <"$commandes" | xargs -0 -n 1 -P "${JOBS:-$(nproc)}" sh -c 'eval "$1" || { echo "refused: ${1##* }" >&2; exit 1; }' sh
echo "clang accepts the $total sources"
