/*
 * Sorts the bytes of a file into one of four kinds and words that kind as a line of output.
 */
#include "cli/InputKind.h"

#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"

namespace tessaline::cli {

InputKind ClassifyInput(ByteView file) {
    InputKind input;
    if (const auto marker = LocateContainer(file)) {
        // The optional was tested for presence, so offset 0 counts as found. In a file of 100
        // bytes, a marker at 16 gives FirmwareImage with 84 bytes from the marker.
        input.kind = *marker == 0 ? InputKind::BareContainer : InputKind::FirmwareImage;
        input.markerOffset = *marker;
        input.bytesFromMarker = file.size() - *marker;
    } else if (FindTag(file, tags::TMS)) {
        input.kind = InputKind::BareStream;
    }
    return input;
}

std::optional<QString> KindLine(const InputKind& input) {
    switch (input.kind) {
    case InputKind::FirmwareImage:
        return QStringLiteral("Kind: firmware image at offset %1").arg(input.markerOffset);
    case InputKind::BareContainer:
        return QStringLiteral("Kind: Binary Tessaline");
    case InputKind::BareStream:
        return QStringLiteral("Kind: True Tessaline");
    case InputKind::NoSection:
        break;
    }
    return std::nullopt;
}

} // namespace tessaline::cli
