/*
 * Writes the graphics that have pixels as one batch, going through the list twice. The first pass
 * only gathers names, so that the question about changed files comes before any writing; the
 * second makes one file each time WriteOutputFiles asks, until it answers nullopt. The folder
 * stays held from before the question until the function returns.
 */
#include "document/GraphicFiles.h"

#include "document/DocumentPaths.h"
#include "document/ExportFolder.h"
#include "document/FileError.h"
#include "document/RunCommand.h"

#include <chrono>
#include <optional>

namespace tessaline {

QString ChangedExportsQuestion(const QStringList& changed, const QString& folder) {
    return QStringLiteral("%1. Replace %2?")
        .arg(ChangedFilesText(changed, folder), ChangedFilesPronoun(changed));
}

GraphicFilesWritten
WriteGraphicFiles(Document& document, Prompts& ui,
                  const std::function<QString(const TGFX&)>& nameOf,
                  const std::function<OutputFile(const TGFX&, const QString&)>& fileOf) {
    CreateOutputLevels(document.paths(), document.paths().PictureFolder);
    GraphicFilesWritten written{document.paths().pictureOutputFolder()};
    const QString& folder = written.Folder;
    // The window never waits: a folder held by another export, or by this window's own export
    // re-entered from its event pass, stops at once.
    ExportFolder held(folder, std::chrono::milliseconds(0));
    written.StaleTemporariesRemoved = held.staleTemporariesRemoved();

    const int count = document.graphics().count();
    QStringList names;
    for (int k = 0; k < count; ++k)
        if (!HasNoPixel(document.graphics().at(k)))
            names << nameOf(document.graphics().at(k));
    if (const QStringList changed = held.changedFiles(names);
        !changed.isEmpty() && !ui.askToReplace(ChangedExportsQuestion(changed, folder))) {
        written.Declined = true;
        return written;
    }

    // Kept outside the lambda, so that each call goes on where the last one stopped.
    int position = 0;
    WriteOutputFiles(held, static_cast<std::size_t>(names.size()),
                     [&]() -> std::optional<OutputFile> {
                         while (position < count) {
                             // Events run before the position is checked and the reference taken,
                             // because a load among them could make either stale.
                             ui.processPendingEvents();
                             if (position >= document.graphics().count())
                                 return std::nullopt;
                             const TGFX& graphic = document.graphics().at(position++);
                             if (HasNoPixel(graphic))
                                 continue;
                             std::optional<OutputFile> file;
                             // A graphic whose file could not be made is passed over and the loop
                             // tries the next, so fewer files may come than the total announced:
                             // of five graphics, one without pixels and one failing, four are
                             // announced and three counted.
                             if (RunCommand(ui, [&] { file = fileOf(graphic, folder); })) {
                                 ++written.Count;
                                 return file;
                             }
                         }
                         return std::nullopt;
                     });
    return written;
}

} // namespace tessaline
