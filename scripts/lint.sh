#!/bin/sh
# The static checks of `make lint`, both over the whole tree, failing on any finding:
# clang-format --dry-run on every C++ file (.clang-format), then clang-tidy (.clang-tidy) on
# every source file the build compiles, <jobs> files at a time.
#   scripts/lint.sh <build dir> <jobs>
# The build folder need only be configured: clang-tidy reads its compile_commands.json.
set -eu

build=$1
jobs=$2
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "lint: no $database; configure the build first" >&2
  exit 1
fi

sources=$(find src tests fuzz bench generators samples \( -name '*.cpp' -o -name '*.h' \) \
  -not -path 'fuzz/corpus/*' | LC_ALL=C sort)
status=0

echo "clang-format: $(echo "$sources" | wc -l) files"
echo "$sources" | xargs clang-format --dry-run -Werror || status=1

# Each compiled source once, however many targets compile it. The heaviest, the widget
# tests, go first, so that the last files to start are short ones.
compiled=$(for f in $(echo "$sources" | grep '\.cpp$'); do
  if grep -qF "\"file\": \"$root/$f\"" "$database"; then echo "$f"; fi
done | awk '{ print (/^tests\/ui\// ? 0 : 1), $0 }' | LC_ALL=C sort -s -k1,1 | cut -d' ' -f2)
echo "clang-tidy: $(echo "$compiled" | wc -l) files, $jobs at a time"
# clang-tidy counts the warnings it suppressed in Qt's and the standard headers on stderr;
# only the findings are shown.
log="$build/clang-tidy.log"
echo "$compiled" | xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=1
grep -v '^[0-9]* warnings\{0,1\} generated\.$' "$log" || true

if [ "$status" -eq 0 ]; then echo "lint: clean"; else echo "lint: findings above" >&2; fi
exit "$status"
