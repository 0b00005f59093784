#include "document/Bitmaps.h"
#include "document/GraphicFiles.h"
#include "document/PathNames.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

// A graphic whose bitmap cannot be made (too large) is reported on its own; the graphics after
// it are still saved.
void ExtractGraphics(Document& document, Prompts& ui) {
    const GraphicFilesWritten written = WriteGraphicFiles(
        document, ui, [](const TGFX& graphic) { return GraphicBitmapName(graphic.ID); },
        [&](const TGFX& graphic, const QString& folder) {
            return OutputFile{folder + GraphicBitmapName(graphic.ID),
                              MakeGraphicBitmap(graphic, document.palette().DisplayPalette())};
        });
    if (!written.Declined)
        document.showStatus(WithStaleTemporaries(
            BitmapsWrittenStatus(written.Count, written.Folder), written.StaleTemporariesRemoved));
}

} // namespace tessaline::commands
