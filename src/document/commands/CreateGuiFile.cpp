/*
 * Writes the compiled stream to the GUI file path and marks it as written only afterwards, so a
 * write that throws leaves the mark unset.
 */
#include "document/FileAccess.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

void CreateGuiFile(Document& document) {
    const QString path = document.paths().guiFilePath();
    WriteFileAtomically(path, document.compiledStream(), LinkRule::Replace);
    document.markCompiledStreamWritten();
    document.showStatus(WroteBytesStatus(path, document.compiledStream().size()));
}

} // namespace tessaline::commands
