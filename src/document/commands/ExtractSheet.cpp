/*
 * Writes the loaded graphics as one sprite sheet, made of a picture and a data file. The sheet is
 * planned first, then the folder is created, then both target names are checked, and only after
 * that are the files written.
 */
#include "document/ExportFolder.h"
#include "document/FileAccess.h"
#include "document/FileError.h"
#include "document/GraphicFiles.h"
#include "document/OutputFiles.h"
#include "document/SpriteSheetFiles.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

#include <chrono>
#include <optional>

namespace tessaline::commands {

void ExtractSheet(Document& document, Prompts& ui) {
    const auto graphics = document.graphics().loaded();
    // The plan and both encoders get the same list of graphics, so the picture and the data
    // describe the same sheet.
    const SpriteSheet sheet = PlanSpriteSheet(graphics, document.palette());

    CreateOutputLevels(document.paths(), document.paths().PictureFolder);
    const QString folder = document.paths().pictureOutputFolder();
    const QStringList names{SheetPictureName, SheetDataName};
    // Both names are checked before either file is written, so a clash on the second does not
    // leave a new picture beside old data.
    for (const QString& name : names)
        // Any file can be loaded, one of these too; it is never replaced.
        if (IsSameFile(folder + name, document.paths().ReadFilePath))
            ThrowFileError(QStringLiteral("Cannot write"), folder + name,
                           QStringLiteral("it is the file being read"));
    // The window never waits for the folder, as for the other exports into it.
    ExportFolder held(folder, std::chrono::milliseconds(0));
    // One question covers both files; a no ends the export without a status text.
    if (const QStringList changed = held.changedFiles(names);
        !changed.isEmpty() && !ui.askToReplace(ChangedExportsQuestion(changed, folder)))
        return;

    // Each call of the lambda gives one file: the picture at 0, the data at 1, and nullopt from 2
    // on. A file is encoded only when it is asked for.
    std::size_t next = 0;
    WriteOutputFiles(held, names.size(), [&]() -> std::optional<OutputFile> {
        switch (next++) {
        case 0:
            return OutputFile{folder + SheetPictureName,
                              EncodeSheetPicture(sheet, graphics, document.palette())};
        case 1:
            return OutputFile{
                folder + SheetDataName,
                EncodeSheetData(sheet, graphics, SheetPictureName, document.paths().VersionText)};
        default:
            return std::nullopt;
        }
    });
    document.showStatus(
        WithStaleTemporaries(SheetWrittenStatus(static_cast<int>(sheet.Names.size()),
                                                sheet.Layout.Width, sheet.Layout.Height, folder),
                             held.staleTemporariesRemoved()));
}

} // namespace tessaline::commands
