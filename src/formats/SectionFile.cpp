/*
 * Finds the body stream in a file's bytes. ReadSectionFile classifies them and parses a container;
 * LoadSection then takes the body as it is or inflates it. SectionStreamOf reduces that result to
 * the stream, turning a recorded failure into an exception.
 */
#include "formats/SectionFile.h"

#include "formats/BodyStream.h"
#include "formats/Error.h"

#include <utility>

namespace tessaline {

SectionFile ReadSectionFile(ByteView file) {
    SectionFile section;
    const auto marker = LocateContainer(file);
    if (!marker) {
        // Tested only without a marker, because a container with a plain body contains the tag
        // too.
        if (FindTag(file, tags::TMS))
            section.Kind = SectionFileKind::BareStream;
        return section;
    }
    section.Kind = *marker == 0 ? SectionFileKind::BareContainer : SectionFileKind::FirmwareImage;
    section.MarkerOffset = *marker;
    section.BytesFromMarker = file.size() - *marker;
    section.Container = ReadContainer(file.subspan(*marker));
    return section;
}

SectionLoad LoadSection(Bytes file) {
    SectionLoad load;
    load.File = ReadSectionFile(file);
    switch (load.File.Kind) {
    case SectionFileKind::NoSection:
        return load;
    case SectionFileKind::BareStream:
        load.Stream = std::move(file);
        return load;
    case SectionFileKind::FirmwareImage:
    case SectionFileKind::BareContainer:
        break;
    }
    // The container holds its own copy of the body: the rest of the file can go.
    file = Bytes();
    Bytes body = std::exchange(load.File.Container.Body, Bytes());
    if (IsPlainBody(body)) {
        load.Stream = std::move(body);
        return load;
    }
    // InflateBody throws before the assignment, so a failure leaves Stream empty and WasCompressed
    // false. An empty body, from a container size of 112 or less, also ends here as a failure.
    try {
        load.Stream = InflateBody(body);
        load.WasCompressed = true;
    } catch (const Error& error) {
        load.InflateFailure = error.what();
    }
    return load;
}

Bytes SectionStreamOf(ByteView file) {
    SectionLoad load = LoadSection(Bytes(file.begin(), file.end()));
    if (load.InflateFailure)
        throw Error(*load.InflateFailure);
    // A member is not moved implicitly on return; without the move the stream would be copied.
    return std::move(load.Stream);
}

} // namespace tessaline
