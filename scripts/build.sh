#!/usr/bin/env bash
# build.sh <build folder> [cmake options...]: configures and builds the project
# (MOLVANE_JOBS sets the number of parallel jobs; all cores by default).
# The generator is Ninja unless MOLVANE_GENERATOR names another one;
# MOLVANE_GENERATOR=default takes CMake's default generator (Unix Makefiles).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
generator="${MOLVANE_GENERATOR:-Ninja}"
if [ "$generator" = default ]; then
  cmake -S "$root" -B "$dir" "$@"
else
  cmake -S "$root" -B "$dir" -G "$generator" "$@"
fi
cmake --build "$dir" -j "${MOLVANE_JOBS:-$(nproc)}"
