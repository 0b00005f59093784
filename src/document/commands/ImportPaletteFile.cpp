#include "document/PaletteFiles.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

void ImportPaletteFile(Document& document, Prompts& ui) {
    const auto path = ui.choosePaletteFileToRead();
    if (!path)
        return;
    ImportPaletteFileFrom(document, *path);
    document.drawSelectedGraphic();
}

// The whole file is read before any entry changes: a malformed one changes nothing.
void ImportPaletteFileFrom(Document& document, const QString& path) {
    document.importPaletteColours(LoadPaletteFile(path));
}

} // namespace tessaline::commands
