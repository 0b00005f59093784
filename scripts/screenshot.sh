#!/bin/sh
# Saves a picture of the editor window with a firmware image or section file loaded.
#   scripts/screenshot.sh FILE OUT.png [Information|Graphics|Edition|About|Gallery] [BUILD_DIR]
# The page defaults to Graphics and the build folder to "build". Without a display the
# editor runs under a virtual X server.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 FILE OUT.png [Information|Graphics|Edition|About|Gallery] [BUILD_DIR]" >&2
  exit 2
fi
file=$1
out=$2
page=${3:-Graphics}
build=${4:-build}
tool="$build/bin/tessaline-screenshot"
if [ ! -x "$tool" ]; then
  echo "$tool is missing: build the project first (make build)" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$tool" "$file" "$out" "$page"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "$tool" "$file" "$out" "$page"
