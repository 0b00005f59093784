#pragma once

#include "formats/Bytes.h"

#include <QString>
#include <cstddef>
#include <optional>

namespace tessaline::cli {

// What a loaded file turns out to be, decided the way loading decides it: by the first
// container marker, else by the stream tag anywhere.
struct InputKind {
    enum Kind {
        FirmwareImage, // marker after the first byte
        BareContainer, // marker at byte 0 ("Binary Tessaline")
        BareStream,    // no marker, stream tag somewhere ("True Tessaline")
        NoSection,     // neither
    };
    Kind kind = NoSection;
    std::size_t markerOffset = 0; // of the first marker, for the two container kinds
    std::size_t bytesFromMarker = 0;

    bool hasContainer() const { return kind == FirmwareImage || kind == BareContainer; }
};

InputKind ClassifyInput(ByteView file);

// "Kind: firmware image at offset N", "Kind: Binary Tessaline", "Kind: True Tessaline";
// nothing for a file without a section.
std::optional<QString> KindLine(const InputKind& input);

} // namespace tessaline::cli
