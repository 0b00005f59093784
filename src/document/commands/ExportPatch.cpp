/*
 * Writes a patch file from the original and the written image that the document has noted.
 */
#include "document/PatchFiles.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

void ExportPatch(Document& document, Prompts& ui) {
    // Checked before the dialog, so no path is asked for in vain; ExportPatchTo checks again for
    // its direct callers.
    if (!document.writtenImage())
        return;
    if (const auto path = ui.choosePatchFileToWrite())
        ExportPatchTo(document, *path);
}

void ExportPatchTo(Document& document, const QString& path) {
    const std::optional<WrittenImage>& written = document.writtenImage();
    if (!written)
        return;
    const std::size_t size = WritePatchFile(written->OriginalPath, written->ImagePath, path);
    document.showStatus(WroteBytesStatus(path, size));
}

} // namespace tessaline::commands
