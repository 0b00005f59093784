#include "document/FileAccess.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "formats/SectionContainer.h"

namespace tessaline::commands {

void InsertInFirmware(Document& document, UserInterface& ui) {
    const auto path = ui.chooseFirmwareFile();
    if (!path)
        return;
    InsertInFirmwareAt(document, ui, *path);
}

// The chosen firmware is never written: its copy is, beside it.
void InsertInFirmwareAt(Document& document, UserInterface& ui, const QString& firmwarePath) {
    document.chooseInsertTarget(firmwarePath);
    const Bytes firmware = ReadWholeFile(firmwarePath);
    const auto written = InsertSlot(firmware, document.slotImage());
    if (!written)
        return;
    const QString path = document.paths().insertedFirmwarePath();
    WriteFileAtomically(path, *written);
    document.markCompiledStateWritten();
    // InsertSlot writes over the first container, where the marker was found.
    ui.showStatus(InsertedStatus(path, SlotSize, LocateContainer(firmware).value_or(0)));
}

} // namespace tessaline::commands
