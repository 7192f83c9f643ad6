#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on its bundled data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build"
exec ./molvane "$@"
