/*
 * Picks the bytes a build writes: a whole file with the slot laid over its container, the slot
 * alone, or the compiled stream, with an Error where the file has no place for the slot.
 */
#include "cli/BuildOutput.h"

#include "formats/Error.h"
#include "formats/SectionContainer.h"

namespace tessaline::cli {

Bytes WriteSlotIntoFirmware(Bytes firmware, const QString& firmwareName, ByteView slot) {
    if (!InsertSlotInPlace(firmware, slot))
        throw Error(
            QStringLiteral("No Tessaline in this file! (%1)").arg(firmwareName).toStdString());
    return firmware;
}

Bytes ChooseBuildOutput(Bytes file, const SectionFile& input, ByteView compiledStream,
                        ByteView slot) {
    switch (input.Kind) {
    case SectionFileKind::BareStream:
        return Bytes(compiledStream.begin(), compiledStream.end());
    case SectionFileKind::BareContainer:
        // A container of exactly SlotSize bytes goes on to the in-place write; one byte less and
        // the slot replaces it whole.
        if (input.BytesFromMarker < SlotSize)
            return Bytes(slot.begin(), slot.end());
        break;
    case SectionFileKind::FirmwareImage:
        break;
    case SectionFileKind::NoSection:
        throw Error("No Tessaline in this file!");
    }
    // The file holds its container, so InsertSlot finds it; a short tail is its refusal.
    if (!InsertSlotInPlace(file, slot))
        throw Error("No Tessaline in this file!");
    return file;
}

} // namespace tessaline::cli
