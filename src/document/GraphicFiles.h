#pragma once

#include "document/Document.h"
#include "document/OutputFiles.h"
#include "document/Prompts.h"

#include <QString>
#include <functional>

namespace tessaline {

// The files a batch of graphic files wrote, and where.
struct GraphicFilesWritten {
    QString Folder; // ending in "/"
    int Count = 0;
    int StaleTemporariesRemoved = 0;
    // The user chose not to replace files changed since they were exported: nothing written.
    bool Declined = false;
};

// What Graphics "Extract" and "Extract &Indexed" share: one file for each graphic that has
// pixels, in list order, into the picture folder (its levels created first), all of them one
// batch (WriteOutputFiles) while the folder is held (ExportFolder, never waited for).
// nameOf gives a graphic's file name; fileOf makes its file from the folder, which ends in "/".
//
// Before anything is written, files of those names that someone changed since an export wrote
// them are named in a question whose default is No; No writes nothing.
//
// Events are let through before each graphic and the count is fixed at the start; a load that
// arrives meanwhile may shorten the list, so the position is checked every time. A graphic
// whose file cannot be made (fileOf throws Error) is reported on its own and the graphics
// after it are still written; a file that cannot be saved stops the command with its error,
// the files before it written.
GraphicFilesWritten
WriteGraphicFiles(Document& document, Prompts& ui,
                  const std::function<QString(const TGFX&)>& nameOf,
                  const std::function<OutputFile(const TGFX&, const QString&)>& fileOf);

// The question before an export replaces files changed since an earlier one wrote them.
QString ChangedExportsQuestion(const QStringList& changed, const QString& folder);

} // namespace tessaline
