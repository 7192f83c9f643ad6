#!/usr/bin/env bash
# fuzz.sh [seconds] [target...]: builds the fuzz targets (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz and runs
# each for that many seconds (6 by default) over its seed corpus. With no
# target named, every target runs, MOLVANE_JOBS of them at a time. Inputs a
# run finds go to build-fuzz/fuzz/found/<target>/; a crash leaves its input
# in build-fuzz/fuzz/crashes/<target>/ and the script fails. Running out of
# memory or time is counted but does not fail the run: the known cases are
# in the libraries (see the README's fuzzing section).
#
# A longer run of one target (ten minutes):
#   scripts/fuzz.sh 600 png
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-6}"
shift || true
build="${MOLVANE_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${MOLVANE_JOBS:-$(nproc)}"
rss="${MOLVANE_FUZZ_RSS_MB:-1536}"  # memory a target may use, in MB
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMOLVANE_FUZZ=ON -DMOLVANE_TESTS=OFF \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(png jpeg pvr alpha_merge zip_member byte_stream utf16_text lua_chunk atlas counter
           ogg_sample ogg_stream cmx object_file profile)
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
work="$build/fuzz"

run_one() {
  local t="$1"
  mkdir -p "$work/found/$t" "$work/crashes/$t" "$work/logs"
  if (cd "$work/crashes/$t" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" \
        -fork=1 -ignore_ooms=1 -ignore_timeouts=1 \
        -rss_limit_mb="$rss" -malloc_limit_mb="$((rss * 2 / 3))" -timeout=20 -max_len=131072 \
        -print_final_stats=1 "$work/found/$t" "$work/corpus/$t") >"$work/logs/$t.log" 2>&1; then
    echo "fuzz_$t: no crash ($(grep -c 'out-of-memory' "$work/logs/$t.log" || true) out of memory," \
         "$(grep -c 'ERROR: libFuzzer: timeout' "$work/logs/$t.log" || true) timeouts)"
  else
    echo "fuzz_$t: FAILED (input in $work/crashes/$t, log $work/logs/$t.log)"
    tail -40 "$work/logs/$t.log"
    return 1
  fi
}

status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
