#pragma once

#include "document/Document.h"
#include "document/OutputFiles.h"
#include "document/UserInterface.h"

#include <QString>
#include <functional>

namespace tessaline {

// The files a batch of graphic files wrote, and where.
struct GraphicFilesWritten {
    QString Folder; // ending in "/"
    int Count = 0;
};

// What Graphics "Extract" and "Extract &Indexed" share: one file for each graphic that has
// pixels, in list order, into the picture folder (its levels created first), all of them one
// batch (WriteOutputFiles). fileOf makes a graphic's file from the folder, which ends in "/".
//
// Events are let through before each graphic and the count is fixed at the start; a load that
// arrives meanwhile may shorten the list, so the position is checked every time. A graphic
// whose file cannot be made (fileOf throws Error) is reported on its own and the graphics
// after it are still written; a file that cannot be saved stops the command with its error,
// the files before it written.
GraphicFilesWritten
WriteGraphicFiles(Document& document, UserInterface& ui,
                  const std::function<OutputFile(const TGFX&, const QString&)>& fileOf);

} // namespace tessaline
