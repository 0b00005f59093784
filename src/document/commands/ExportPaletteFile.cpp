/*
 * Writes the palette, in its display and its raw form, to a file. ExportPaletteFile asks for the
 * path and ends without a message on cancel; ExportPaletteFileTo does the work for a known path,
 * and refuses the loaded file before anything is written.
 */
#include "document/FileAccess.h"
#include "document/FileError.h"
#include "document/PaletteFiles.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

void ExportPaletteFile(Document& document, Prompts& ui) {
    const auto path = ui.choosePaletteFileToWrite();
    if (!path)
        return;
    ExportPaletteFileTo(document, *path);
}

// A palette file in place of the loaded file would lose the firmware itself.
void ExportPaletteFileTo(Document& document, const QString& path) {
    if (IsSameFile(path, document.paths().ReadFilePath))
        ThrowFileError(QStringLiteral("Cannot write"), path,
                       QStringLiteral("it is the file being read"));
    SavePaletteFile(path, document.palette().DisplayPalette(), document.palette().RawPalette(),
                    document.paths().BaseName);
    document.showStatus(WroteStatus(path, QStringLiteral("%1 colours").arg(PaletteSize)));
}

} // namespace tessaline::commands
