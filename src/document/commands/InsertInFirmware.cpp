#include "document/FileAccess.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

void InsertInFirmware(Document& document, UserInterface& ui) {
    const auto path = ui.chooseFirmwareFile();
    if (!path)
        return;
    InsertInFirmwareAt(document, *path);
}

// The chosen firmware is never written: its copy is, beside it.
void InsertInFirmwareAt(Document& document, const QString& firmwarePath) {
    document.chooseInsertTarget(firmwarePath);
    const Bytes firmware = ReadWholeFile(firmwarePath);
    const auto written = InsertSlot(firmware, document.slotImage());
    if (!written)
        return;
    WriteFileAtomically(document.paths().insertedFirmwarePath(), *written);
    document.markCompiledStateWritten();
}

} // namespace tessaline::commands
