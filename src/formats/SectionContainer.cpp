#include "formats/SectionContainer.h"

#include "formats/BodyStream.h"
#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/CRCUnit.h"
#include "formats/Error.h"
#include "formats/SizeText.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <zlib.h>

namespace tessaline {

namespace {

constexpr std::size_t NameOffset = 16;
constexpr std::size_t VersionOffset = 32;
constexpr std::size_t DateOffset = 48;
constexpr std::size_t TextFieldSize = 16;
constexpr std::size_t ReservedSize = 64;
constexpr std::uint32_t WrittenSlotSize = 65536;
constexpr int SlotCompressionLevel = 1;

// A text runs from its offset to the first 00 byte, or to the end of the data when there is
// none: a field without its terminator runs on into the next one.
std::string ReadText(const ByteReader& reader, std::size_t offset) {
    const ByteView rest = reader.slice(offset, reader.size());
    const auto end = std::find(rest.begin(), rest.end(), std::uint8_t{0});
    return std::string(rest.begin(), end);
}

void AppendTextField(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0x00);
    out.insert(out.end(), TextFieldSize - text.size() - 1, 0xFF);
}

// The 112 bytes after the numeric header; always the same, whatever was loaded.
Bytes WrittenFields() {
    Bytes fields;
    AppendTextField(fields, "Tessaline");
    AppendTextField(fields, "0.0.0");
    AppendTextField(fields, "2007-07-09");
    fields.insert(fields.end(), ReservedSize, 0xFF);
    return fields;
}

Bytes Deflate(ByteView stream) {
    uLongf length = compressBound(static_cast<uLong>(stream.size()));
    Bytes out(length);
    const int rc = compress2(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()),
                             SlotCompressionLevel);
    if (rc != Z_OK)
        throw Error(zError(rc));
    out.resize(length);
    return out;
}

class InflateStream {
public:
    InflateStream() {
        const int rc = inflateInit(&stream_);
        if (rc != Z_OK)
            throw Error(zError(rc));
    }
    ~InflateStream() { inflateEnd(&stream_); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    z_stream& get() { return stream_; }

private:
    z_stream stream_{};
};

std::string TooLargeMessage(std::size_t maxSize) {
    return "The decompressed Tessaline is larger than " + SizeText(maxSize) + "!";
}

uInt ChunkLength(std::size_t available) {
    return static_cast<uInt>(std::min<std::size_t>(available, UINT_MAX));
}

// Grows like a vector does, except that it never reserves more than the bound allows.
void AppendWithin(Bytes& out, ByteView piece, std::size_t capacity) {
    const std::size_t needed = out.size() + piece.size();
    if (needed > out.capacity())
        out.reserve(std::min(capacity, std::max(needed, 2 * out.capacity())));
    out.insert(out.end(), piece.begin(), piece.end());
}

// Where the slot goes, once it is known to fit there; throws before anything is written.
std::optional<std::size_t> CheckedSlotPosition(ByteView firmware, ByteView slot) {
    const auto marker = LocateContainer(firmware);
    if (!marker)
        return std::nullopt;
    CheckSlotFits(slot);
    CheckSlotRoom(*marker, firmware.size());
    return marker;
}

void WriteSlotAt(Bytes& firmware, std::size_t marker, ByteView slot) {
    const auto at = firmware.begin() + static_cast<std::ptrdiff_t>(marker);
    // A slot image shorter than the slot still means its zero fill.
    std::fill(std::copy(slot.begin(), slot.end(), at), at + static_cast<std::ptrdiff_t>(SlotSize),
              std::uint8_t{0x00});
}

} // namespace

std::size_t ContainerLength(ByteView slot) {
    const auto covered = ByteReader(slot).be32(4);
    if (!covered)
        return slot.size();
    return ContainerHeaderSize - ContainerFieldsSize + *covered;
}

void CheckSlotFits(ByteView slot) {
    if (slot.size() > SlotSize)
        throw Error("The compiled Tessaline (" + std::to_string(slot.size()) +
                    " bytes) does not fit its " + std::to_string(SlotSize) + " bytes slot!");
}

void CheckSlotRoom(std::size_t marker, std::size_t firmwareSize) {
    if (marker > firmwareSize || firmwareSize - marker < SlotSize)
        throw Error("The Tessaline slot at offset " + std::to_string(marker) +
                    " runs past the end of the firmware!");
}

std::optional<std::size_t> LocateContainer(ByteView bytes) {
    const std::size_t pos = ByteReader(bytes).find(ContainerMarker);
    if (pos == ByteReader::npos)
        return std::nullopt;
    return pos;
}

ContainerInfo ReadContainer(ByteView fromMarker) {
    const ByteReader reader(fromMarker);
    ContainerInfo info;
    // Only the low half of the size word counts: a slot is 65536 bytes, so a size that fits
    // the slot fits 16 bits.
    const auto high = reader.u8(6);
    const auto low = reader.u8(7);
    if (high && low)
        info.Size = static_cast<std::uint32_t>(*high) << 8 | *low;
    info.Name = ReadText(reader, NameOffset);
    info.Version = ReadText(reader, VersionOffset);
    info.Date = ReadText(reader, DateOffset);
    if (info.Size > ContainerFieldsSize) {
        const ByteView body = reader.slice(ContainerHeaderSize, info.Size - ContainerFieldsSize);
        info.Body.assign(body.begin(), body.end());
    }
    return info;
}

bool IsPlainBody(ByteView body) {
    return FindTag(body, tags::TMS).has_value();
}

Bytes InflateBody(ByteView body) {
    return InflateBody(body, MaxInflatedSize);
}

Bytes InflateBody(ByteView body, std::size_t maxSize) {
    InflateStream inflater;
    z_stream& zs = inflater.get();
    // One byte of room beyond the bound tells a stream that ends exactly at the bound from
    // one that goes on past it.
    const std::size_t capacity = maxSize + 1;
    // zlib writes into a scratch buffer that is never zero-filled, and each piece is appended
    // once: growing the result itself would zero-fill every new part and move the old one.
    // The scratch lives on the stack because a heap one, freed beside the result, can push
    // the allocator into handing memory back and faulting it in again on every load. Bodies
    // inflate to two or three times their size, so one reservation mostly suffices.
    constexpr std::size_t ScratchSize = std::size_t{32} * 1024;
    constexpr std::size_t ExpectedRatio = 3;
    std::array<std::uint8_t, ScratchSize> scratch;
    Bytes out;
    out.reserve(std::min(body.size(), capacity / ExpectedRatio) * ExpectedRatio);
    std::size_t consumed = 0;
    for (;;) {
        if (zs.avail_in == 0 && consumed < body.size()) {
            zs.next_in = const_cast<Bytef*>(body.data() + consumed);
            zs.avail_in = ChunkLength(body.size() - consumed);
            consumed += zs.avail_in;
        }
        const auto room = static_cast<uInt>(std::min(ScratchSize, capacity - out.size()));
        zs.next_out = scratch.data();
        zs.avail_out = room;

        const int rc = inflate(&zs, Z_NO_FLUSH);
        AppendWithin(out, ByteView(scratch.data(), room - zs.avail_out), capacity);
        if (out.size() > maxSize)
            throw Error(TooLargeMessage(maxSize));
        if (rc == Z_STREAM_END)
            break;
        // Z_BUF_ERROR with room left means the input ran out before the stream ended;
        // Z_NEED_DICT fails here because no dictionary will ever be supplied.
        if (rc != Z_OK)
            throw Error(zError(rc));
    }
    return out;
}

Bytes BuildSlot(ByteView stream, bool compress) {
    const Bytes body = compress ? Deflate(stream) : Bytes(stream.begin(), stream.end());
    Bytes covered = WrittenFields();
    AppendBytes(covered, body);

    Bytes slot;
    slot.reserve(std::max(SlotSize, ContainerHeaderSize + body.size()));
    AppendBytes(slot, ContainerMarker);
    AppendBE32(slot, static_cast<std::uint32_t>(covered.size()));
    AppendBE32(slot, WrittenSlotSize);
    AppendBE32(slot, ComputeChecksum(covered));
    AppendBytes(slot, covered);
    if (slot.size() < SlotSize)
        slot.resize(SlotSize, 0x00);
    return slot;
}

std::optional<Bytes> InsertSlot(ByteView firmware, ByteView slot) {
    const auto at = CheckedSlotPosition(firmware, slot);
    if (!at)
        return std::nullopt;
    Bytes patched(firmware.begin(), firmware.end());
    WriteSlotAt(patched, *at, slot);
    return patched;
}

std::optional<std::size_t> InsertSlotInPlace(Bytes& firmware, ByteView slot) {
    const auto at = CheckedSlotPosition(firmware, slot);
    if (at)
        WriteSlotAt(firmware, *at, slot);
    return at;
}

} // namespace tessaline
