#include "document/DocumentPaths.h"

#include "document/FileAccess.h"

namespace tessaline {

void CreateOutputLevels(const DocumentPaths& paths, const QString& lastLevel) {
    CreateFolderIfMissing(paths.toolOutputFolder());
    CreateFolderIfMissing(paths.resourceOutputFolder());
    CreateFolderIfMissing(paths.resourceOutputFolder() + lastLevel);
}

} // namespace tessaline
