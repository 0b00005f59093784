#include "document/FileAccess.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

void CreateGuiFile(Document& document) {
    WriteFileAtomically(document.paths().guiFilePath(), document.compiledStream());
    document.markCompiledStateWritten();
}

} // namespace tessaline::commands
