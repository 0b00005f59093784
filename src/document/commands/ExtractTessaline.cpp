#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/PathNames.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

// The stream as it was loaded, inflated and before any edit.
void ExtractTessaline(Document& document, Prompts& ui) {
    if (!document.paths().ToolFolder.isEmpty())
        CreateFolderIfMissing(document.paths().toolOutputFolder());
    const QString path = document.paths().extractedStreamPath();
    // A bare container named like its extract would otherwise be replaced by its own inflated
    // stream, and its header texts and compressed form lost.
    if (IsSameFile(path, document.paths().ReadFilePath)) {
        if (ReadWholeFile(path, MaxSectionFileBytes) == document.loadedStream())
            return;
        if (!ui.askToReplace(QStringLiteral("\"%1\" is the file that was loaded. Replace it "
                                            "with the extracted Tessaline?")
                                 .arg(FileNameOf(path))))
            return;
    }
    WriteFileAtomically(path, document.loadedStream(), LinkRule::Replace);
    document.showStatus(
        ExtractedStatus(path, document.loadedStream().size(), document.hasEditsSinceLoad()));
}

} // namespace tessaline::commands
