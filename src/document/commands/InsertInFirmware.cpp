#include "document/BuildOutput.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "formats/SectionContainer.h"

#include <utility>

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
// the firmware was read into, so a large image is held once; the copy is read back and
// checked against the compiled stream before it replaces anything.
void InsertInFirmwareAt(Document& document, const QString& firmwarePath) {
    document.chooseInsertTarget(firmwarePath);
    Bytes firmware = ReadWholeFile(firmwarePath, MaxSectionFileBytes);
    const auto offset = InsertSlotInPlace(firmware, document.slotImage());
    if (!offset)
        return;
    const BuiltImage image{std::move(firmware),
                           *offset == 0 ? SectionFileKind::BareContainer
                                        : SectionFileKind::FirmwareImage,
                           *offset, true};
    const QString path = document.paths().insertedFirmwarePath();
    WriteBuiltImage(path, image, document.slotStream(), LinkRule::Replace);
    document.markSlotImageWritten();
    document.noteImageWritten(firmwarePath, path);
    document.showStatus(WroteImageStatus(path, image));
}

} // namespace tessaline::commands
