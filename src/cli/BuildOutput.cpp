#include "cli/BuildOutput.h"

#include "formats/Error.h"
#include "formats/SectionContainer.h"

namespace tessaline::cli {

Bytes WriteSlotIntoFirmware(ByteView firmware, const QString& firmwareName, ByteView slot) {
    auto written = InsertSlot(firmware, slot);
    if (!written)
        throw Error(
            QStringLiteral("No Tessaline in this file! (%1)").arg(firmwareName).toStdString());
    return std::move(*written);
}

Bytes ChooseBuildOutput(ByteView file, const SectionFile& input, ByteView compiledStream,
                        ByteView slot) {
    switch (input.Kind) {
    case SectionFileKind::BareStream:
        return Bytes(compiledStream.begin(), compiledStream.end());
    case SectionFileKind::BareContainer:
        if (input.BytesFromMarker < SlotSize)
            return Bytes(slot.begin(), slot.end());
        break;
    case SectionFileKind::FirmwareImage:
        break;
    case SectionFileKind::NoSection:
        throw Error("No Tessaline in this file!");
    }
    // The file holds its container, so InsertSlot finds it; a short tail is its refusal.
    auto written = InsertSlot(file, slot);
    if (!written)
        throw Error("No Tessaline in this file!");
    return std::move(*written);
}

} // namespace tessaline::cli
