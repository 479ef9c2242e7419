#!/usr/bin/env bash
# ./qor.sh demo [OUTDIR]   build (release) and run the bundled demo; writes demo.svg (and demo.png)
# ./qor.sh test            build (debug, with sanitizers) and run the whole test suite
# ./qor.sh bench           build (release) and run the benchmarks
set -eu
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

build() {  # preset
  ./scripts/install-deps
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

case "${1:-}" in
  demo)
    build release
    out="${2:-out/demo}"
    mkdir -p "$out"
    ./build/release/apps/qorhost/qorhost demo "$out"
    ;;
  test)
    build debug
    ctest --preset debug -j "$jobs"
    ;;
  bench)
    build release
    # Every program runs; those that check their own targets fail the whole run at the end when one is missed.
    failed=0
    for b in build/release/bench/*_bench; do
      [ -x "$b" ] || continue
      "$b" || { echo "$b: a target was missed" >&2; failed=1; }
    done
    exit "$failed"
    ;;
  *)
    echo "usage: ./qor.sh demo [OUTDIR] | test | bench" >&2; exit 2 ;;
esac
