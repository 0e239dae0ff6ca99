#!/usr/bin/env bash
# Builds the native Linux tree (build/native) and the Windows x64 program
# (build/win64/SorvuKelm.exe). Extra arguments go to every cmake configure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SK_JOBS:-$(nproc)}

cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$root/build/native" -j"$jobs"

cmake -S "$root" -B "$root/build/win64" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@"
cmake --build "$root/build/win64" -j"$jobs"
