// The container reader on arbitrary file bytes: find the marker, read the header and body,
// and inflate whatever is not a plain body, as loading does.
#include "formats/Error.h"
#include "formats/SectionContainer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    const ByteView file(data, size);

    const auto marker = LocateContainer(file);
    const ByteView fromMarker = marker ? file.subspan(*marker) : file;
    const ContainerInfo info = ReadContainer(fromMarker);
    // The body never reaches outside the bytes after the 128-byte header.
    const std::size_t afterHeader =
        fromMarker.size() > ContainerHeaderSize ? fromMarker.size() - ContainerHeaderSize : 0;
    if (info.Body.size() > afterHeader)
        std::abort();

    if (IsPlainBody(info.Body))
        return 0;
    try {
        (void)InflateBody(info.Body);
    } catch (const Error&) {
        // Corrupt, truncated or oversized bodies end in an error; that is the expected path.
    }
    return 0;
}
