#include "document/Bitmaps.h"
#include "document/OutputFiles.h"
#include "document/PathNames.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

// Events are let through before each graphic, and the count is fixed at the start; a load
// that arrives meanwhile may shorten the list, so the position is checked every time. The
// bitmaps go out as one batch: a failed save keeps the ones before it and writes none after.
void ExtractGraphics(Document& document, UserInterface& ui) {
    CreateOutputLevels(document.paths(), document.paths().PictureFolder);
    const QString folder = document.paths().pictureOutputFolder();
    const int count = document.graphics().count();
    int position = 0;
    WriteOutputFiles([&]() -> std::optional<OutputFile> {
        for (; position < count; ++position) {
            ui.processPendingEvents();
            if (position >= document.graphics().count())
                break;
            const TGFX& graphic = document.graphics().at(position);
            if (HasNoPixel(graphic))
                continue;
            // A graphic whose bitmap cannot be made (too large) is reported on its own; the
            // graphics after it are still saved.
            QImage bitmap;
            if (!RunCommand(ui, [&] {
                    bitmap = MakeGraphicBitmap(graphic, document.palette().DisplayPalette());
                }))
                continue;
            ++position;
            return OutputFile{folder + GraphicBitmapName(graphic.ID), std::move(bitmap)};
        }
        return std::nullopt;
    });
}

} // namespace tessaline::commands
