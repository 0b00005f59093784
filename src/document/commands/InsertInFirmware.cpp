#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "formats/SectionContainer.h"

namespace tessaline::commands {

void InsertInFirmware(Document& document, Prompts& ui) {
    // No firmware takes a slot image too long for its slot: said before one is chosen.
    CheckSlotFits(document.slotImage());
    const auto path = ui.chooseFirmwareFile();
    if (!path)
        return;
    InsertInFirmwareAt(document, *path);
}

// The chosen firmware is never written: its copy is, beside it. The slot goes into the buffer
// the firmware was read into, so a large image is held once.
void InsertInFirmwareAt(Document& document, const QString& firmwarePath) {
    document.chooseInsertTarget(firmwarePath);
    Bytes firmware = ReadWholeFile(firmwarePath, MaxSectionFileBytes);
    const auto offset = InsertSlotInPlace(firmware, document.slotImage());
    if (!offset)
        return;
    const QString path = document.paths().insertedFirmwarePath();
    WriteFileAtomically(path, firmware, LinkRule::Replace);
    document.markSlotImageWritten();
    document.showStatus(InsertedStatus(path, SlotSize, *offset));
}

} // namespace tessaline::commands
