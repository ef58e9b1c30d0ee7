#!/usr/bin/env bash
# Installs what is missing, builds the Qt-free test programs with the address
# and undefined-behaviour sanitizers (GCC) into build-sanitize/ and runs them.
# The first report of either sanitizer ends its program with a failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
"$root/scripts/install-deps.sh"

# GCC leaves float-cast-overflow out of "undefined"; a stored number too large
# for an int or a float is exactly what the readers must not narrow.
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 with line tables only: the build is most of the cost, and reports still name lines.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_CXX_FLAGS="-O1 -g1 $sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DDRAVENHOL_BUILD_WIDGETS=OFF -DDRAVENHOL_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Every test program this build made: without the windows, all of them are Qt-free.
programs=()
for program in "$build"/tests/*_tests; do
  [[ -x $program ]] && programs+=("$(basename "$program")")
done
if ((${#programs[@]} == 0)); then
  echo "No test programs in $build/tests"
  exit 1
fi
pids=()
for program in "${programs[@]}"; do
  "$build/tests/$program" --gtest_brief=1 > "$build/$program.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!programs[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${programs[$i]}: passed under the sanitizers"
  else
    echo "${programs[$i]}: FAILED under the sanitizers:"
    tail -n 60 "$build/${programs[$i]}.log"
    failed=1
  fi
done
exit "$failed"
