#include "document/Bitmaps.h"
#include "document/FileAccess.h"
#include "document/FileError.h"
#include "document/PathNames.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

// Graphics "Extract" with palette PNGs for bitmaps: the same folder, the same order, the same
// events let through and the same position check, each graphic that fails reported on its own.
void ExtractIndexedGraphics(Document& document, UserInterface& ui) {
    CreateOutputLevels(document.paths(), document.paths().PictureFolder);
    const QString folder = document.paths().pictureOutputFolder();
    const int count = document.graphics().count();
    for (int position = 0; position < count; ++position) {
        ui.processPendingEvents();
        if (position >= document.graphics().count())
            break;
        const TGFX& graphic = document.graphics().at(position);
        if (HasNoPixel(graphic))
            continue;
        const QString path = folder + GraphicPngName(graphic.ID);
        Bytes png;
        if (!RunCommand(ui, [&] {
                // Any file can be loaded, one of these pictures too; it is never replaced.
                if (IsSameFile(path, document.paths().ReadFilePath))
                    ThrowFileError(QStringLiteral("Cannot write"), path,
                                   QStringLiteral("it is the file being read"));
                png = MakeGraphicPng(graphic, document.palette());
            }))
            continue;
        WriteFileAtomically(path, png);
    }
}

} // namespace tessaline::commands
