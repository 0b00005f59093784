#pragma once

#include "formats/Bytes.h"
#include "formats/SectionContainer.h"

#include <cstddef>
#include <optional>
#include <string>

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

// What a load makes of a file: its kind, the container's header, and the body stream it reads.
struct SectionLoad {
    SectionFile File;           // File.Container.Body is empty: the body became Stream
    Bytes Stream;               // empty without a section, or when the body did not inflate
    bool WasCompressed = false; // the body was inflated into Stream
    // zlib's text ("data error", ...) or the inflation bound's message when a compressed body
    // did not inflate. The header was read all the same, so a load can show it first.
    std::optional<std::string> InflateFailure;
};

// Decides what the file holds and reads its body stream: the whole file for a bare stream,
// the container's body as it is when plain, inflated otherwise. The file is released as soon
// as the container's body is copied out of it, and the body once it is inflated, so no more
// than two of them are held at any time.
SectionLoad LoadSection(Bytes file);

// The body stream the file holds, as a load finds it (LoadSection); nothing without a section.
// An inflation failure is thrown as an Error with its text.
Bytes SectionStreamOf(ByteView file);

} // namespace tessaline
