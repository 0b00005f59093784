#include "document/Bitmaps.h"
#include "document/FileAccess.h"
#include "document/PathNames.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

// Events are let through before each graphic, and the count is fixed at the start; a load
// that arrives meanwhile may shorten the list, so the position is checked every time.
void ExtractGraphics(Document& document, UserInterface& ui) {
    CreateOutputLevels(document.paths(), document.paths().PictureFolder);
    const QString folder = document.paths().pictureOutputFolder();
    const int count = document.graphics().count();
    int saved = 0;
    for (int position = 0; position < count; ++position) {
        ui.processPendingEvents();
        if (position >= document.graphics().count())
            break;
        const TGFX& graphic = document.graphics().at(position);
        if (HasNoPixel(graphic))
            continue;
        const std::uint32_t id = graphic.ID;
        // A graphic whose bitmap cannot be made (too large) is reported on its own; the
        // graphics after it are still saved.
        QImage bitmap;
        if (!RunCommand(ui, [&] {
                bitmap = MakeGraphicBitmap(graphic, document.palette().DisplayPalette());
            }))
            continue;
        SaveBitmap(folder + GraphicBitmapName(id), bitmap);
        ++saved;
    }
    ui.showStatus(BitmapsWrittenStatus(saved, folder));
}

} // namespace tessaline::commands
