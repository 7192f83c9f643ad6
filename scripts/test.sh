#!/usr/bin/env bash
# Installs what is missing, builds twice (a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in
# both. The normal build (in build-make/) uses CMake's default generator,
# Unix Makefiles, and the sanitizer build Ninja, so that the build stays
# right under both. Then it builds the fuzz targets and runs each for a few
# seconds. Tests run headless: windows use SDL's offscreen driver, sound
# SDL's dummy driver.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# LeakSanitizer reads a garbage dynamic-TLS range of the GL driver that SDL
# loads at run time and its tracer crashes at exit ("Tracer caught signal
# 11", "DTLS ... at 0x...d30"); not tracking dynamic TLS avoids it.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
jobs="${MOLVANE_JOBS:-$(nproc)}"

echo "== normal build (default generator)"
MOLVANE_GENERATOR=default "$root/scripts/build.sh" "$root/build-make" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$root/build-make" && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build (Ninja)"
MOLVANE_GENERATOR=Ninja "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOLVANE_SANITIZE=ON
# LeakSanitizer's tracer crashes at exit ("Tracer caught signal 11") while it
# stops the software GL driver's rasterizer threads, one per core; with two of
# them the leak check runs. Set here only, so an explicit value wins.
(cd "$root/build-asan" && LP_NUM_THREADS="${LP_NUM_THREADS:-2}" ctest --output-on-failure -j "$jobs")

echo "== fuzz build (each target a few seconds over its corpus)"
MOLVANE_JOBS="$jobs" "$root/scripts/fuzz.sh" "${MOLVANE_FUZZ_SECONDS:-6}"
