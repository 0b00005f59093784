#include "document/PatchFiles.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

void ExportPatch(Document& document, UserInterface& ui) {
    if (!document.writtenImage())
        return;
    if (const auto path = ui.choosePatchFileToWrite())
        ExportPatchTo(document, ui, *path);
}

void ExportPatchTo(Document& document, UserInterface& ui, const QString& path) {
    const std::optional<WrittenImage>& written = document.writtenImage();
    if (!written)
        return;
    const std::size_t size = WritePatchFile(written->OriginalPath, written->ImagePath, path);
    ui.showStatus(WroteBytesStatus(path, size));
}

} // namespace tessaline::commands
