#include "document/Bitmaps.h"
#include "document/FileAccess.h"
#include "document/PathNames.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

QString ExtractPalette(Document& document) {
    const QImage sheet = MakePaletteSheet(document.palette().DisplayPalette());
    CreateOutputLevels(document.paths(), document.paths().PaletteFolder);
    const QString folder = document.paths().paletteOutputFolder();
    // Earlier sheets are never overwritten.
    int n = 0;
    while (FileExists(folder + PaletteSheetName(n)))
        ++n;
    const QString path = folder + PaletteSheetName(n);
    SaveBitmap(path, sheet);
    return path;
}

} // namespace tessaline::commands
