#pragma once

#include "formats/Bytes.h"
#include "formats/SectionContainer.h"

#include <cstddef>

namespace tessaline {

// What a file holds, decided the one way every front end decides it: by the first container
// marker, else by the stream tag anywhere.
enum class SectionFileKind {
    FirmwareImage, // a marker after the first byte
    BareContainer, // a marker at byte 0 ("Binary Tessaline")
    BareStream,    // no marker, the stream tag somewhere ("True Tessaline"): the whole file
    NoSection,     // neither
};

struct SectionFile {
    SectionFileKind Kind = SectionFileKind::NoSection;
    std::size_t MarkerOffset = 0;    // of the first marker, for the two container kinds
    std::size_t BytesFromMarker = 0; // from that marker to the end of the file
    ContainerInfo Container;         // size, header texts and body, not inflated
};

// Reads what the file holds. For a container kind, Container holds its own copy of the body,
// so the file's bytes can be released at once; a bare stream is the file itself.
SectionFile ReadSectionFile(ByteView file);

// The body stream the file holds, as a load finds it: the whole file for a bare stream, the
// container's body inflated when it is not plain (InflateBody's errors are thrown), nothing
// without a section.
Bytes SectionStreamOf(ByteView file);

} // namespace tessaline
