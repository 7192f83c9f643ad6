#!/usr/bin/env bash
# build.sh <build folder> [cmake options...]: configures and builds the project
# (MOLVANE_JOBS sets the number of parallel jobs; all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
cmake -S "$root" -B "$dir" -G Ninja "$@"
cmake --build "$dir" -j "${MOLVANE_JOBS:-$(nproc)}"
