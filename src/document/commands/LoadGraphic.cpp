/*
 * Imports one picture chosen by the user and shows the result as a status text. LoadGraphicFrom
 * loads the picture before the import starts, and leaves showing the report to its caller.
 */
#include "document/PathNames.h"
#include "document/PictureFiles.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

void LoadGraphic(Document& document, Prompts& ui) {
    const auto path = ui.choosePictureFile();
    if (!path)
        return;
    const ImportReport report = LoadGraphicFrom(document, *path);
    document.showStatus(ImportStatus(FileNameOf(*path), report));
}

ImportReport LoadGraphicFrom(Document& document, const QString& picturePath) {
    return document.importPicture(LoadPicture(picturePath), document.view().existingColoursOnly());
}

} // namespace tessaline::commands
