#include "document/EditScope.h"
#include "document/PathNames.h"
#include "document/PictureFiles.h"
#include "document/commands/Commands.h"

#include <QDir>
#include <QFileInfo>

namespace tessaline::commands {

void GetFromDirectory(Document& document, Prompts& ui) {
    const auto path = ui.choosePictureFile();
    if (!path)
        return;
    GetFromDirectoryOf(document, *path);
}

// Only the folder of the chosen file counts. Every ".bmp" in it, compared case-sensitively,
// hidden and system files included, in the order the file system lists them; the whole
// growth is one undo step.
void GetFromDirectoryOf(Document& document, const QString& chosenFilePath) {
    const QString folder = FolderOf(chosenFilePath);
    document.takeFolderIfNoneChosen(folder);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const EditScope edit(document, QStringLiteral("Get from Directory"));
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() || !entry.fileName().endsWith(QStringLiteral(".bmp"), Qt::CaseSensitive))
            continue;
        document.addColoursOf(LoadPicture(entry.filePath()));
    }
}

} // namespace tessaline::commands
