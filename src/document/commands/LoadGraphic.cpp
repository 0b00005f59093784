#include "document/PictureFiles.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

void LoadGraphic(Document& document, UserInterface& ui) {
    const auto path = ui.choosePictureFile();
    if (!path)
        return;
    LoadGraphicFrom(document, *path);
}

void LoadGraphicFrom(Document& document, const QString& picturePath) {
    document.importPicture(LoadPicture(picturePath));
}

} // namespace tessaline::commands
