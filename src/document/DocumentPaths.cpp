#include "document/DocumentPaths.h"

#include "document/FileAccess.h"

namespace tessaline {

void CreateOutputLevels(const DocumentPaths& paths, const QString& lastLevel) {
    // An emptied level is no level of its own: the folder before it is the user's.
    if (!paths.ToolFolder.isEmpty())
        CreateFolderIfMissing(paths.toolOutputFolder());
    if (!paths.ResourceFolder.isEmpty())
        CreateFolderIfMissing(paths.resourceOutputFolder());
    if (!lastLevel.isEmpty())
        CreateFolderIfMissing(paths.resourceOutputFolder() + lastLevel);
}

} // namespace tessaline
