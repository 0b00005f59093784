/*
 * Builds PNG files in pieces, as byte strings that a test joins itself. Header, image data and end
 * mark go through PngChunk, so their lengths and CRCs are right whatever they hold; only
 * PngChunkClaiming leaves a chunk cut short.
 */
#include "support/PngFiles.h"

#include "formats/ByteWriter.h"
#include "support/TestBytes.h"

#include <zlib.h>

namespace tessaline::testsupport {

Bytes PngSignature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

Bytes PngChunk(std::string_view type, ByteView data) {
    Bytes chunk = PngChunkClaiming(type, static_cast<std::uint32_t>(data.size()));
    AppendBytes(chunk, data);
    // The CRC covers type and data but not the 4-byte length, hence the skip of 4.
    const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    AppendBE32(chunk, static_cast<std::uint32_t>(crc));
    return chunk;
}

Bytes PngChunkClaiming(std::string_view type, std::uint32_t length) {
    Bytes chunk;
    AppendBE32(chunk, length);
    chunk.insert(chunk.end(), type.begin(), type.end());
    return chunk;
}

Bytes PngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                std::uint8_t colourType, std::uint8_t interlace) {
    Bytes data;
    AppendBE32(data, width);
    AppendBE32(data, height);
    // The two zeros are the compression and filter methods, the only ones PNG defines.
    data.insert(data.end(), {bitDepth, colourType, 0, 0, interlace});
    return PngChunk("IHDR", data);
}

Bytes PngImageData(const std::vector<Bytes>& rows, std::uint8_t filter) {
    Bytes raw;
    for (const Bytes& row : rows) {
        // Only the label is written: the row's bytes follow unfiltered, whatever filter says.
        raw.push_back(filter);
        AppendBytes(raw, row);
    }
    return PngChunk("IDAT", Zlib(raw));
}

Bytes PngEnd() {
    return PngChunk("IEND", {});
}

} // namespace tessaline::testsupport
