#!/bin/sh
# Starts the editor; without a display it runs under a virtual X server.
set -eu
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$@"
fi
echo "No display found: starting the editor under xvfb-run." >&2
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
