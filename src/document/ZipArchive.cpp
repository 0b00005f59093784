/*
 * Writes and reads zip archives through libzip on memory buffers. Writing adds the entries to an
 * archive over a growable buffer source, closes it, which is when libzip produces the bytes, and
 * then reads that source back. Reading checks the stated entry count before libzip parses the
 * directory, then collects the names in index order, so a position from find is the index read
 * expects. Failures surface as exceptions carrying libzip's text, copied before the object that
 * owns it is released.
 */
#include "document/ZipArchive.h"

#include "formats/ByteReader.h"
#include "formats/Error.h"
#include "formats/SizeText.h"

#include <algorithm>
#include <array>
#include <zip.h>

namespace tessaline {

namespace {

// 1980-01-01 00:00, the first time a zip entry can carry.
constexpr zip_uint16_t FixedDosTime = 0;
// A DOS date packs years since 1980 from bit 9 up, the month from bit 5 and the day in the low
// five bits: 0, 1 and 1 give 33. Month and day count from 1, so a plain 0 would be no valid date.
constexpr zip_uint16_t FixedDosDate = (0 << 9) | (1 << 5) | 1;

[[noreturn]] void Fail(const std::string& reason) {
    throw Error(reason);
}

// zip_error_t released however the scope is left.
class ErrorText {
public:
    ErrorText() { zip_error_init(&error_); }
    ~ErrorText() { zip_error_fini(&error_); }
    ErrorText(const ErrorText&) = delete;
    ErrorText& operator=(const ErrorText&) = delete;
    zip_error_t* get() { return &error_; }
    std::string text() { return zip_error_strerror(&error_); }

private:
    zip_error_t error_;
};

// Call it before zip_discard: the error belongs to the archive and goes with it. The returned
// string is a copy.
std::string ArchiveError(zip_t* archive) {
    return zip_error_strerror(zip_get_error(archive));
}

// Joins two little-endian halves, the low one first. Gives 0 when either half lies outside the
// data, which leaves the caller's maximum unchanged.
std::uint64_t Le64(const ByteReader& reader, std::size_t pos) {
    const auto low = reader.le32(pos);
    const auto high = reader.le32(pos + 4);
    if (!low || !high)
        return 0;
    return std::uint64_t{*high} << 32 | *low;
}

// The most entries any end-of-directory record in the archive's tail states, its zip64 form
// included. libzip settles on one of these records itself; taking the largest of them leaves
// it none that states more.
std::uint64_t StatedEntryCount(ByteView archive) {
    static constexpr std::array<std::uint8_t, 4> EndOfDirectory{'P', 'K', 5, 6};
    static constexpr std::array<std::uint8_t, 4> Zip64Locator{'P', 'K', 6, 7};
    static constexpr std::array<std::uint8_t, 4> Zip64End{'P', 'K', 6, 6};
    constexpr std::size_t EndRecordSize = 22;
    constexpr std::size_t LongestComment = 0xFFFF;
    const ByteReader reader(archive);
    // The end record is 22 bytes plus a comment of at most 65535, so it starts within the last
    // 65557 bytes; a shorter archive is searched from its beginning.
    const std::size_t tail = EndRecordSize + LongestComment;
    std::size_t pos = archive.size() > tail ? archive.size() - tail : 0;
    std::uint64_t most = 0;
    // Goes on one byte after each hit, because the signature may also occur by chance or inside a
    // comment, and each candidate has to count.
    for (pos = reader.find(EndOfDirectory, pos); pos != ByteReader::npos;
         pos = reader.find(EndOfDirectory, pos + 1)) {
        // The total entry count is a 16-bit field at offset 10; a record cut off before it counts
        // as 0.
        most = std::max<std::uint64_t>(most, reader.le16(pos + 10).value_or(0));
        // The zip64 locator takes the 20 bytes right before the end record. Its offset 8 holds the
        // position of the zip64 end record, which has its 64-bit total count at offset 32.
        if (pos >= 20 && reader.matches(pos - 20, Zip64Locator)) {
            const std::uint64_t record = Le64(reader, pos - 20 + 8);
            // The position comes from the file, so it is checked against the size before it is
            // narrowed to size_t and used.
            if (record < archive.size() &&
                reader.matches(static_cast<std::size_t>(record), Zip64End))
                most = std::max(most, Le64(reader, static_cast<std::size_t>(record) + 32));
        }
    }
    return most;
}

// The bytes a written archive source holds.
Bytes SourceBytes(zip_source_t* source) {
    if (zip_source_open(source) < 0)
        Fail(zip_error_strerror(zip_source_error(source)));
    Bytes bytes;
    std::array<std::uint8_t, std::size_t{64} * 1024> chunk;
    for (;;) {
        const zip_int64_t got = zip_source_read(source, chunk.data(), chunk.size());
        if (got < 0) {
            const std::string reason = zip_error_strerror(zip_source_error(source));
            zip_source_close(source);
            Fail(reason);
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    zip_source_close(source);
    return bytes;
}

} // namespace

Bytes WriteZipArchive(const std::vector<ZipEntry>& entries) {
    ErrorText error;
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, error.get());
    if (target == nullptr)
        Fail(error.text());
    // Kept past zip_close, which releases its own reference: the archive is read back from it.
    zip_source_keep(target);
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> owned(target, &zip_source_free);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, error.get());
    if (archive == nullptr)
        Fail(error.text());
    for (const ZipEntry& entry : entries) {
        // The final 0 leaves the data with the caller: libzip refers to it without a copy until
        // zip_close, so entries must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, entry.Data.data(), entry.Data.size(), 0);
        const zip_int64_t index =
            data == nullptr ? -1
                            : zip_file_add(archive, entry.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
        // An index of -1 covers both a source that could not be made and a refused entry.
        // zip_file_add takes over the source only on success, so after a refusal it is freed here.
        if (index < 0) {
            if (data != nullptr)
                zip_source_free(data);
            const std::string reason = ArchiveError(archive);
            zip_discard(archive);
            Fail(reason);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, entry.Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     9) < 0 ||
            zip_file_set_dostime(archive, at, FixedDosTime, FixedDosDate, 0) < 0) {
            const std::string reason = ArchiveError(archive);
            zip_discard(archive);
            Fail(reason);
        }
    }
    // Compression and writing happen here, so errors in them appear only now. A failed close
    // leaves the archive open, and it must still be discarded; a successful one has freed it.
    if (zip_close(archive) < 0) {
        const std::string reason = ArchiveError(archive);
        zip_discard(archive);
        Fail(reason);
    }
    return SourceBytes(target);
}

// Discards instead of closing, as a reader has nothing to write back. Being a member, it also
// releases the archive when the constructor throws after opening it.
struct ZipArchiveReader::Handle {
    zip_t* archive = nullptr;
    ~Handle() {
        if (archive != nullptr)
            zip_discard(archive);
    }
};

ZipArchiveReader::ZipArchiveReader(ByteView bytes, std::size_t maxEntries)
    : handle_(std::make_unique<Handle>()) {
    if (StatedEntryCount(bytes) > maxEntries)
        Fail("it states more than " + std::to_string(maxEntries) + " entries");
    ErrorText error;
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get());
    if (source == nullptr)
        Fail(error.text());
    handle_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error.get());
    if (handle_->archive == nullptr) {
        // An opened archive owns the source; after a failed open it is still ours to free.
        zip_source_free(source);
        Fail(error.text());
    }
    // Checks the count libzip arrived at as well, before it is used to reserve space.
    const zip_int64_t count = zip_get_num_entries(handle_->archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > maxEntries)
        Fail("it holds more than " + std::to_string(maxEntries) + " entries");
    names_.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t k = 0; k < count; ++k) {
        const char* name =
            zip_get_name(handle_->archive, static_cast<zip_uint64_t>(k), ZIP_FL_ENC_RAW);
        if (name == nullptr)
            Fail(ArchiveError(handle_->archive));
        names_.emplace_back(name);
    }
}

ZipArchiveReader::~ZipArchiveReader() = default;

// Compares whole names byte for byte; of several equal names the first is found.
std::optional<std::size_t> ZipArchiveReader::find(const std::string& name) const {
    const auto at = std::find(names_.begin(), names_.end(), name);
    if (at == names_.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - names_.begin());
}

Bytes ZipArchiveReader::read(std::size_t index, std::size_t limit) const {
    const std::string tooLarge = "it holds more than " + SizeText(limit);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(handle_->archive, index, 0, &stat) < 0)
        Fail(ArchiveError(handle_->archive));
    // The stated size serves only to refuse early; the loop below counts the bytes that really
    // arrive.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit)
        throw ZipEntryTooLarge(tooLarge);
    zip_file_t* file = zip_fopen_index(handle_->archive, index, 0);
    if (file == nullptr)
        Fail(ArchiveError(handle_->archive));
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> open(file, &zip_fclose);
    Bytes bytes;
    std::array<std::uint8_t, std::size_t{64} * 1024> chunk;
    for (;;) {
        // Asks for at most one byte beyond the limit. With a limit of 100 the first read asks for
        // 101; if 100 arrive, the next asks for 1, and getting 0 proves the entry ends there. The
        // room is at least 1 in each round, so a result of 0 can only mean the end.
        const std::size_t room = std::min(chunk.size(), limit + 1 - bytes.size());
        const zip_int64_t got = zip_fread(file, chunk.data(), room);
        if (got < 0)
            Fail(zip_error_strerror(zip_file_get_error(file)));
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        if (bytes.size() > limit)
            throw ZipEntryTooLarge(tooLarge);
    }
    return bytes;
}

} // namespace tessaline
