#!/bin/sh
# Configures and builds Brix Facturation into build/ (Ninja, optimised with debug information).
# Arguments are handed to the configuration (CI gives -DBRIX_WERROR=ON).
#   scripts/build.sh [-DOPTION=VALUE...]
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build
