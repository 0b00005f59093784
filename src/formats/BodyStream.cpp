/*
 * Reads graphic records, the palette and the YTS block out of a body stream, and builds such a
 * stream again from its blocks. Reading finds each kind of block by the first occurrence of its
 * tag and then checks or cuts against the end of the stream, so a short stream yields less rather
 * than reading past it. Building writes the same little-endian layout that the readers expect, so
 * offsets and sizes must change on both sides together.
 */
#include "formats/BodyStream.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/Error.h"
#include "formats/SizeText.h"

namespace tessaline {

namespace {

constexpr std::size_t StreamHeaderSize = 12;
constexpr std::uint32_t PaletteBlockFormat = 0x01000100;
// The tag, the format word and the size word take 12 bytes; 256 entries of 4 bytes follow, which
// makes the 1036 of PaletteBlockSize.
constexpr std::size_t PaletteEntriesOffset = 12;
constexpr std::size_t YtsCountOffset = 6;
constexpr std::size_t YtsHeadSize = 12;
constexpr std::size_t YtsEntrySize = 32;
constexpr std::size_t ScanStep = 4;

// Offsets of the record head fields, from the tag.
constexpr std::size_t RecordLengthOffset = 4;
constexpr std::size_t IDOffset = 8;
constexpr std::size_t PixelCountOffset = 12;
constexpr std::size_t DataLengthOffset = 16;
constexpr std::size_t HeightOffset = 20;
constexpr std::size_t WidthOffset = 22;

// The caller has checked that the whole 24-byte head lies inside the stream; dataBudget is
// what the records of this stream may still copy.
GraphicRecord ReadRecordAt(const ByteReader& reader, std::size_t pos, std::size_t maxDataBytes,
                           std::size_t& dataBudget) {
    GraphicRecord record;
    record.ID = *reader.le32(pos + IDOffset);
    record.PixelCount = *reader.le32(pos + PixelCountOffset);
    record.Height = *reader.le16(pos + HeightOffset);
    record.Width = *reader.le16(pos + WidthOffset);
    // The length in the head may run past the stream, so the slice can be shorter than it says.
    // The budget is charged for the bytes really there, and before they are copied; DataLength is
    // then set to the same count.
    const ByteView data =
        reader.slice(pos + GraphicRecordHeadSize, *reader.le32(pos + DataLengthOffset));
    if (data.size() > dataBudget)
        throw Error("The graphic records of this Tessaline hold more than " +
                    SizeText(maxDataBytes) + " of data!");
    dataBudget -= data.size();
    record.Data.assign(data.begin(), data.end());
    record.DataLength = static_cast<std::uint32_t>(record.Data.size());
    return record;
}

} // namespace

std::optional<std::size_t> FindTag(ByteView stream, const StreamTag& tag) {
    const std::size_t pos = ByteReader(stream).find(tag);
    if (pos == ByteReader::npos)
        return std::nullopt;
    return pos;
}

std::optional<PaletteEntries> ReadPaletteEntries(ByteView stream) {
    const ByteReader reader(stream);
    const auto tag = FindTag(stream, tags::TLP);
    // The whole block has to be there, which is what lets the loop below dereference each read
    // without a test.
    if (!tag || !reader.has(*tag, PaletteBlockSize))
        return std::nullopt;
    PaletteEntries entries{};
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = *reader.le32(*tag + PaletteEntriesOffset + 4 * i);
    return entries;
}

std::vector<GraphicRecord> ReadGraphicRecords(ByteView stream) {
    return ReadGraphicRecords(stream, MaxRecordDataBytes);
}

std::vector<GraphicRecord> ReadGraphicRecords(ByteView stream, std::size_t maxDataBytes) {
    const ByteReader reader(stream);
    std::size_t dataBudget = maxDataBytes;
    std::vector<GraphicRecord> records;
    const auto first = FindTag(stream, tags::XFG);
    if (!first)
        return records;
    // Only positions reached from the first record by record lengths and 4-byte steps are
    // tested; other blocks are walked over 4 bytes at a time.
    std::size_t pos = *first;
    while (pos < stream.size()) {
        if (!reader.matches(pos, tags::XFG)) {
            pos += ScanStep;
            continue;
        }
        // A head cut off by the end of the stream ends the scan; the records read so far are still
        // returned.
        if (!reader.has(pos, GraphicRecordHeadSize))
            break;
        records.push_back(ReadRecordAt(reader, pos, maxDataBytes, dataBudget));
        const std::size_t length = *reader.le32(pos + RecordLengthOffset);
        // A zero length would hold the scan on this record for ever.
        const std::size_t advance = length == 0 ? ScanStep : length;
        // Compared with what is left rather than by adding to pos, so a huge length cannot
        // overflow. At pos 60 of 100 bytes, a length of 40 ends the scan and one of 36 goes on at
        // 96.
        if (advance >= stream.size() - pos)
            break;
        pos += advance;
    }
    return records;
}

Bytes CopyYtsBlock(ByteView stream) {
    const ByteReader reader(stream);
    const auto tag = FindTag(stream, tags::YTS);
    if (!tag)
        return {};
    // A stream that ends before the count is treated as having no entries, and the head is copied
    // as far as it goes. A count of 3 asks for 12 + 3 * 32 = 108 bytes.
    const std::size_t count = reader.le16(*tag + YtsCountOffset).value_or(0);
    const ByteView block = reader.slice(*tag, YtsHeadSize + YtsEntrySize * count);
    return Bytes(block.begin(), block.end());
}

Bytes BuildGraphicRecord(std::uint32_t id, std::uint32_t pixelCount, std::uint16_t height,
                         std::uint16_t width, ByteView code) {
    // Pads the code to a multiple of 4: 5 bytes get 3 more, and the outer remainder turns 4 into 0
    // for a code of 8.
    const std::size_t fill = (4 - code.size() % 4) % 4;
    // Started from its tag rather than empty: GCC 12 at -O3 takes an insert into a reserved
    // empty vector for an overflow.
    Bytes record(tags::XFG.begin(), tags::XFG.end());
    record.reserve(GraphicRecordHeadSize + code.size() + fill);
    // The record length includes the fill, so that a reader adding it lands on the next block,
    // while the data length further down leaves it out. A code of 5 bytes gives 32 here and 5
    // there.
    AppendLE32(record, static_cast<std::uint32_t>(GraphicRecordHeadSize + code.size() + fill));
    AppendLE32(record, id);
    AppendLE32(record, pixelCount);
    AppendLE32(record, static_cast<std::uint32_t>(code.size()));
    AppendLE16(record, height);
    AppendLE16(record, width);
    AppendBytes(record, code);
    record.insert(record.end(), fill, 0x00);
    return record;
}

Bytes BuildPaletteBlock(const PaletteEntries& entries) {
    Bytes block;
    block.reserve(PaletteBlockSize);
    AppendBytes(block, tags::TLP);
    AppendLE32(block, PaletteBlockFormat);
    AppendLE32(block, static_cast<std::uint32_t>(PaletteBlockSize));
    for (const std::uint32_t entry : entries)
        AppendLE32(block, entry);
    return block;
}

Bytes BuildStream(const std::vector<Bytes>& records, ByteView paletteBlock, ByteView ytsBlock) {
    // Collected first because the header holds the total size. An empty YTS block adds nothing,
    // and the end marker has to come last.
    Bytes after;
    for (const Bytes& record : records)
        AppendBytes(after, record);
    AppendBytes(after, paletteBlock);
    AppendBytes(after, ytsBlock);
    AppendBytes(after, tags::DNE);

    Bytes stream(tags::TMS.begin(), tags::TMS.end());
    stream.reserve(StreamHeaderSize + after.size());
    AppendLE32(stream, static_cast<std::uint32_t>(StreamHeaderSize));
    // The total counts the header too: one 32-byte record, the palette and no YTS block give 12 +
    // 32 + 1036 + 4 = 1084.
    AppendLE32(stream, static_cast<std::uint32_t>(StreamHeaderSize + after.size()));
    AppendBytes(stream, after);
    return stream;
}

} // namespace tessaline
