#include "document/FileAccess.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

void InsertInFirmware(Document& document, UserInterface& ui) {
    const auto path = ui.chooseFirmwareFile();
    if (!path)
        return;
    InsertInFirmwareAt(document, *path);
}

// The chosen firmware is never written: its copy is, beside it. The slot goes into the buffer
// the firmware was read into, so a large image is held once.
void InsertInFirmwareAt(Document& document, const QString& firmwarePath) {
    document.chooseInsertTarget(firmwarePath);
    Bytes firmware = ReadWholeFile(firmwarePath);
    if (!InsertSlotInPlace(firmware, document.slotImage()))
        return;
    WriteFileAtomically(document.paths().insertedFirmwarePath(), firmware);
    document.markCompiledStateWritten();
}

} // namespace tessaline::commands
