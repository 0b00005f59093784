#include "document/ModPackFiles.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

void ExportModPack(Document& document, Prompts& ui) {
    if (!document.writtenImage())
        return;
    if (const auto path = ui.chooseModPackFileToWrite())
        ExportModPackTo(document, *path);
}

// The pack of the image as written, which holds the state the last Save or Insert wrote.
void ExportModPackTo(Document& document, const QString& path) {
    const std::optional<WrittenImage>& written = document.writtenImage();
    if (!written)
        return;
    const WrittenModPack pack = WriteModPackFile(written->OriginalPath, written->ImagePath, path);
    document.showStatus(ModPackWrittenStatus(path, pack.Graphics, pack.Entries, pack.Bytes));
}

} // namespace tessaline::commands
