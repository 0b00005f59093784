#!/bin/sh
# check-desktop-files.sh DATA_DIR: fails unless the desktop entry validates cleanly (hints
# are fine), opens FILE arguments, and names the type the MIME package gives to "*.GUI".
set -eu
data=$1
entry=$data/tessaline-editor.desktop
package=$data/tessaline-editor.xml
status=0

command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is missing (scripts/setup.sh installs it)" >&2; exit 1; }
command -v update-mime-database >/dev/null || { echo "update-mime-database is missing (shared-mime-info)" >&2; exit 1; }

report=$(desktop-file-validate "$entry" 2>&1 || true)
if printf '%s\n' "$report" | grep -E 'error:|warning:' >&2; then
  status=1
fi
grep -qx 'Exec=tessaline-editor %f' "$entry" || { echo "Exec does not pass the file" >&2; status=1; }
grep -qx 'MimeType=application/x-tessaline-section;' "$entry" || { echo "MimeType missing" >&2; status=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$package" "$scratch/mime/packages/"
if ! update-mime-database "$scratch/mime" >/dev/null 2>&1; then
  echo "update-mime-database refuses $package" >&2
  status=1
elif ! grep -q ':application/x-tessaline-section:\*\.gui$' "$scratch/mime/globs2"; then
  echo "*.GUI does not map to application/x-tessaline-section" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "Desktop entry and MIME package are valid."
exit "$status"
