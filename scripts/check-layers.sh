#!/bin/sh
# Fails when a source file includes what its layer may not (see src/README.md):
#   formats/, image/  no Qt, and nothing of document/, ui/, cli/, app/
#   formats/          nothing of image/
#   document/         no QtWidgets, nothing of ui/, cli/, app/
#   ui/               nothing of cli/, app/
#   cli/              nothing of ui/, no QtWidgets
#   libzip (zip.h)    document/ only: mod packs are read and written there alone
#   libcrypto         document/ only: the SHA-256 of whole files is taken there alone
set -eu
cd "$(dirname "$0")/../src"
status=0

# forbid LAYER PATTERN WHAT: every include line of LAYER's files matching PATTERN is reported.
forbid() {
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" || true)
    if [ -n "$found" ]; then
        echo "$1/ may not include $3:" >&2
        echo "$found" >&2
        status=1
    fi
}

qt='Q[A-Za-z]+(\.h)?[>"]|Qt[A-Za-z]+/'
widgets='QtWidgets/|Q(Widget|MainWindow|Dialog|MessageBox|Label|PushButton|CheckBox|ListWidget|TabWidget|MenuBar|Menu|ColorDialog|FileDialog|GroupBox|Frame|StatusBar|ScrollArea|ScrollBar|Application|StyledItemDelegate|Layout|GridLayout|BoxLayout)[>"]'

forbid formats "$qt" "Qt"
forbid formats "image/|document/|ui/|cli/|app/" "a layer above it"
forbid image "$qt" "Qt"
forbid image "document/|ui/|cli/|app/" "a layer above it"
forbid document "$widgets" "QtWidgets"
forbid document "ui/|cli/|app/" "a layer above it"
forbid ui "cli/|app/" "the programs"
forbid cli "ui/|app/" "the window"
forbid cli "$widgets" "QtWidgets"

libzip='zip\.h[>"]|zipconf\.h[>"]'
forbid formats "$libzip" "libzip"
forbid image "$libzip" "libzip"
forbid ui "$libzip" "libzip"
forbid cli "$libzip" "libzip"
forbid app "$libzip" "libzip"

libcrypto='openssl/'
for layer in formats image ui cli app; do
    forbid "$layer" "$libcrypto" "libcrypto"
done

[ "$status" -eq 0 ] && echo "Layers: every include is allowed."
exit "$status"
