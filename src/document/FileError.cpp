/*
 * Builds the texts of file and folder errors and throws them as Error, a file quoted by name
 * alone, a folder by its path.
 */
#include "document/FileError.h"

#include "document/PathNames.h"
#include "formats/Error.h"

namespace tessaline {

void ThrowFileError(const QString& what, const QString& path, const QString& reason) {
    throw Error((what + QStringLiteral(" \"") + FileNameOf(path) + QStringLiteral("\": ") + reason)
                    .toStdString());
}

QString FolderForMessages(const QString& folder) {
    // Cuts one "/" at most and keeps the root: "/tmp/out/" gives "/tmp/out", "/" stays "/".
    return folder.size() > 1 && folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

void ThrowFolderError(const QString& folder, const QString& reason) {
    throw Error(QStringLiteral("Cannot write into \"%1\": %2")
                    .arg(FolderForMessages(folder), reason)
                    .toStdString());
}

} // namespace tessaline
