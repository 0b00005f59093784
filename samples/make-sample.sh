#!/bin/sh
# Rebuilds sample_firmware.bin from the project's own section generators.
# Usage: samples/make-sample.sh [BUILD_DIR]   (default: build, beside this folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-"$root/build"}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tessaline-make-sample -j "$(nproc 2>/dev/null || echo 2)"
"$build/bin/tessaline-make-sample" "$here/sample_firmware.bin"
