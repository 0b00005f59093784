/*
 * Builds section files, their parts and bitmaps byte by byte, with lengths that are either right
 * or freely stated. Parts nest from the inside out: codes go into records, records and palette
 * into a stream, the stream into a container, compressed first if wanted. Builders for correct
 * data lean on the library's own writers, while the others append fields directly so that no
 * writer can correct them.
 */
#include "CraftedInputs.h"

#include "formats/BodyStream.h"
#include "formats/ByteWriter.h"
#include "formats/SectionContainer.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace tessaline::hostile {

namespace {

void AppendLE32Signed(Bytes& out, std::int32_t v) {
    AppendLE32(out, static_cast<std::uint32_t>(v));
}

// Owns one zlib stream and collects its output. Call feed as often as needed, with last set only
// on the final call, then take once, which moves the result out.
class Deflater {
public:
    Deflater(int level, const Bytes& dictionary) {
        if (deflateInit(&zs_, level) != Z_OK)
            throw std::runtime_error("deflateInit");
        // zlib accepts a dictionary only before the first deflate call.
        if (!dictionary.empty() &&
            deflateSetDictionary(&zs_, dictionary.data(), static_cast<uInt>(dictionary.size())) !=
                Z_OK)
            throw std::runtime_error("deflateSetDictionary");
    }
    ~Deflater() { deflateEnd(&zs_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void feed(const Bytes& bytes, bool last) {
        // zlib declares its input pointer without const but does not write through it.
        zs_.next_in = const_cast<Bytef*>(bytes.data());
        zs_.avail_in = static_cast<uInt>(bytes.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int rc = Z_OK;
        // A completely filled chunk means more output may be waiting, so deflate is called again.
        // The last feed also goes on until zlib reports the end of the stream.
        do {
            std::uint8_t chunk[16384];
            zs_.next_out = chunk;
            zs_.avail_out = sizeof chunk;
            rc = deflate(&zs_, flush);
            out_.insert(out_.end(), chunk, chunk + (sizeof chunk - zs_.avail_out));
        } while (zs_.avail_out == 0 || (last && rc != Z_STREAM_END));
    }

    Bytes take() { return std::move(out_); }

private:
    z_stream zs_{};
    Bytes out_;
};

} // namespace

Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& part : parts)
        AppendBytes(out, part);
    return out;
}

Bytes PaletteBlock() {
    PaletteEntries entries{};
    // The lowest byte is i itself, which keeps the 256 entries distinct. For i = 8 the others are
    // 1 * 20 + 68 = 0x58 and 3 * 25 + 78 = 0x99, giving 0xFF589908.
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        entries[i] = 0xFF000000u | (i % 7 * 20 + 68) << 16 | (i % 5 * 25 + 78) << 8 | i;
    return BuildPaletteBlock(entries);
}

Bytes RecordWith(std::uint32_t recordLength, std::uint32_t pixelCount, std::uint32_t dataLength,
                 std::uint16_t height, std::uint16_t width, const Bytes& data, std::uint32_t id) {
    Bytes record;
    AppendBytes(record, tags::XFG);
    AppendLE32(record, recordLength);
    AppendLE32(record, id);
    AppendLE32(record, pixelCount);
    AppendLE32(record, dataLength);
    AppendLE16(record, height);
    AppendLE16(record, width);
    AppendBytes(record, data);
    return record;
}

Bytes Record(std::uint32_t id, std::uint32_t pixelCount, std::uint16_t height, std::uint16_t width,
             const Bytes& code) {
    return BuildGraphicRecord(id, pixelCount, height, width, code);
}

Bytes StreamOf(const std::vector<Bytes>& parts) {
    const Bytes body = Concat(parts);
    Bytes stream;
    AppendBytes(stream, tags::TMS);
    AppendLE32(stream, 12);
    // 12 is the header: a 4-byte tag and two 32-bit words.
    AppendLE32(stream, static_cast<std::uint32_t>(12 + body.size() + tags::DNE.size()));
    AppendBytes(stream, body);
    AppendBytes(stream, tags::DNE);
    return stream;
}

// The pixel counts include the row fill: width 5 takes 8 bytes a row, times 3 rows is 24. The
// first code adds up to that as 5 literal bytes (0x85), then runs of 3, 5, 3, 5 and 3.
Bytes ValidStream() {
    // 5 x 3 with fill (stride 8), 4 x 2 without, and a lone pixel.
    const std::vector<Bytes> records{
        Record(0x10057, 24, 3, 5,
               {0x85, 1, 2, 3, 4, 5, 0x03, 0, 0x05, 7, 0x03, 0, 0x05, 9, 0x03, 0}),
        Record(2, 8, 2, 4, {0x08, 0x11}),
        Record(3, 4, 1, 1, {0x81, 0xFE, 0x03, 0x00}),
    };
    Bytes yts{0x01, 'Y', 'T', 'S', 0, 0, 1, 0, 0, 0, 0, 0};
    yts.resize(12 + 32, 0xA5);
    return BuildStream(records, PaletteBlock(), yts);
}

Bytes ContainerWith(std::uint32_t sizeWord, const Bytes& body, const std::string& fieldBytes) {
    Bytes container(ContainerMarker.begin(), ContainerMarker.end());
    AppendBE32(container, sizeWord);
    AppendBE32(container, 65536);
    AppendBE32(container, 0);
    Bytes fields(fieldBytes.begin(), fieldBytes.end());
    if (fields.empty()) {
        // The default fields are cut from a slot built around an empty stream, so they match what
        // the writer produces.
        const Bytes written = BuildSlot({}, false);
        fields.assign(written.begin() + 16, written.begin() + 128);
    }
    // Short fields are filled and long ones cut, so the body's offset does not depend on
    // fieldBytes.
    fields.resize(ContainerFieldsSize, 0xFF);
    AppendBytes(container, fields);
    AppendBytes(container, body);
    return container;
}

Bytes Container(const Bytes& stream, bool compress) {
    Bytes slot = BuildSlot(stream, compress);
    // The size counts from offset 16, and cutting there drops the slot's zero fill. A plain stream
    // of 1004 bytes has size 1116 = 0x045C, read as 4 << 8 | 0x5C, and gives 1132 bytes. Two bytes
    // carry sizes up to 65535 only.
    const std::size_t size = static_cast<std::size_t>(slot[6]) << 8 | slot[7];
    slot.resize(16 + size);
    return slot;
}

Bytes Zlib(const Bytes& bytes, int level, const Bytes& dictionary) {
    Deflater deflater(level, dictionary);
    deflater.feed(bytes, true);
    return deflater.take();
}

Bytes ZlibOfZerosThen(std::size_t zeros, const Bytes& tail) {
    Deflater deflater(9, {});
    const Bytes chunk(std::size_t{1} << 20, 0x00);
    // 2.5 MiB of zeros go in as 1, 1 and 0.5 MiB; with none, only the tail is fed.
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = std::min(left, chunk.size());
        deflater.feed(Bytes(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n)), false);
        left -= n;
    }
    deflater.feed(tail, true);
    return deflater.take();
}

Bytes BitmapHeaderClaiming(std::int32_t width, std::int32_t height) {
    // Rows are rounded up to 4 bytes: width 5 gives (15 + 3) / 4 * 4 = 16. Unsigned arithmetic
    // makes negative or huge claims wrap instead of overflowing a signed type.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    Bytes bmp{'B', 'M'};
    AppendLE32(bmp, 54 + imageBytes);
    AppendLE32(bmp, 0);
    AppendLE32(bmp, 54);
    AppendLE32(bmp, 40);
    AppendLE32Signed(bmp, width);
    AppendLE32Signed(bmp, height);
    AppendLE16(bmp, 1);
    AppendLE16(bmp, 24);
    AppendLE32(bmp, 0); // BI_RGB
    AppendLE32(bmp, imageBytes);
    AppendLE32(bmp, 2835);
    AppendLE32(bmp, 2835);
    AppendLE32(bmp, 0);
    AppendLE32(bmp, 0);
    return bmp;
}

Bytes Bitmap24(std::int32_t width, std::int32_t height, std::uint8_t fill) {
    Bytes bmp = BitmapHeaderClaiming(width, height);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // i / 3 is the pixel's column, so its three colour bytes are equal. With fill 0x40, row 1 and
    // column 1 give 64 + 16 + 40 = 120; larger sums wrap at 256. A height of 0 or less leaves the
    // header alone.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::size_t i = 0; i < rowBytes; ++i)
            bmp.push_back(static_cast<std::uint8_t>(fill + y * 16 + i / 3 * 40));
    return bmp;
}

} // namespace tessaline::hostile
