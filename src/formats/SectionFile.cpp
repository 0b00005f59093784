#include "formats/SectionFile.h"

#include "formats/BodyStream.h"

#include <utility>

namespace tessaline {

SectionFile ReadSectionFile(ByteView file) {
    SectionFile section;
    const auto marker = LocateContainer(file);
    if (!marker) {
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

Bytes SectionStreamOf(ByteView file) {
    SectionFile section = ReadSectionFile(file);
    switch (section.Kind) {
    case SectionFileKind::NoSection:
        return {};
    case SectionFileKind::BareStream:
        return Bytes(file.begin(), file.end());
    case SectionFileKind::FirmwareImage:
    case SectionFileKind::BareContainer:
        break;
    }
    if (IsPlainBody(section.Container.Body))
        return std::move(section.Container.Body);
    return InflateBody(section.Container.Body);
}

} // namespace tessaline
