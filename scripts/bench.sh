#!/usr/bin/env bash
# Builds and runs the benchmarks: scripts/bench.sh [name ...] (default: every
# bench/*.cpp), e.g. scripts/bench.sh store. Google Benchmark flags after "--".
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$wurzel/scripts/pakete.sh"
bau="$wurzel/build-bench"
cmake -S "$wurzel" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DTESSRA_TESTS=OFF -DTESSRA_BENCH=ON >/dev/null
namen=(); flags=()
while [[ $# -gt 0 ]]; do
  if [[ "$1" == "--" ]]; then shift; flags=("$@"); break; fi
  namen+=("$1"); shift
done
if [[ ${#namen[@]} -eq 0 ]]; then
  for f in "$wurzel"/bench/*.cpp; do namen+=("$(basename "$f" .cpp)"); done
fi
for n in "${namen[@]}"; do
  cmake --build "$bau" -j4 --target "bench_$n"
  "$bau/bench/bench_$n" "${flags[@]+"${flags[@]}"}"
done
