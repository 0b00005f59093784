#include "document/Bitmaps.h"
#include "document/FileAccess.h"
#include "document/PathNames.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

QString ExtractPalette(Document& document) {
    const QImage sheet = MakePaletteSheet(document.palette().DisplayPalette());
    CreateOutputLevels(document.paths(), document.paths().PaletteFolder);
    const QString folder = document.paths().paletteOutputFolder();
    // Earlier sheets are never overwritten; a link of a sheet's name, dangling or not, counts
    // as a sheet.
    int n = 0;
    while (NameTaken(folder + PaletteSheetName(n)))
        ++n;
    const QString path = folder + PaletteSheetName(n);
    SaveBitmap(path, sheet);
    document.showStatus(WroteStatus(path));
    return path;
}

} // namespace tessaline::commands
