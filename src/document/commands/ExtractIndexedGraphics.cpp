#include "document/Bitmaps.h"
#include "document/FileAccess.h"
#include "document/FileError.h"
#include "document/GraphicFiles.h"
#include "document/PathNames.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

// Graphics "Extract" with palette PNGs for bitmaps: the same folder, the same order, the same
// events let through and the same position check, each graphic that fails reported on its own.
void ExtractIndexedGraphics(Document& document, Prompts& ui) {
    const GraphicFilesWritten written = WriteGraphicFiles(
        document, ui, [](const TGFX& graphic) { return GraphicPngName(graphic.ID); },
        [&](const TGFX& graphic, const QString& folder) {
            const QString path = folder + GraphicPngName(graphic.ID);
            // Any file can be loaded, one of these pictures too; it is never replaced.
            if (IsSameFile(path, document.paths().ReadFilePath))
                ThrowFileError(QStringLiteral("Cannot write"), path,
                               QStringLiteral("it is the file being read"));
            return OutputFile{path, MakeGraphicPng(graphic, document.palette())};
        });
    if (!written.Declined)
        document.showStatus(
            WithStaleTemporaries(PalettePngsWrittenStatus(written.Count, written.Folder),
                                 written.StaleTemporariesRemoved));
}

} // namespace tessaline::commands
