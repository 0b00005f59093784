#pragma once

#include "formats/Bytes.h"
#include "formats/Error.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {

// Zip archives, through libzip, held in memory from end to end: nothing is ever extracted to
// the file system, so an entry's name is only ever a key.

struct ZipEntry {
    std::string Name;
    Bytes Data;
    bool Deflate = true; // false stores it as it is (data already compressed, such as a PNG)
};

// The archive holding the entries in their order. Every entry carries one fixed time stamp,
// so the same entries always give the same bytes. Throws Error with libzip's reason.
Bytes WriteZipArchive(const std::vector<ZipEntry>& entries);

// An entry that holds more than its reader's limit.
class ZipEntryTooLarge : public Error {
public:
    using Error::Error;
};

// An archive opened for reading. The archive's bytes must outlive the reader.
class ZipArchiveReader {
public:
    // Throws Error with the reason when libzip cannot open the bytes as an archive, or when its
    // directory states more than maxEntries entries: that is checked on the bytes themselves
    // before libzip sets up the entries it states.
    ZipArchiveReader(ByteView archive, std::size_t maxEntries);
    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader&) = delete;
    ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

    std::size_t count() const { return names_.size(); }
    // The name as stored, byte for byte.
    const std::string& name(std::size_t index) const { return names_.at(index); }
    std::optional<std::size_t> find(const std::string& name) const;

    // The entry's bytes, read until its end or until one byte more than limit has come,
    // whatever size it states: a larger entry throws ZipEntryTooLarge ("it holds more than
    // LIMIT"). libzip's own refusals (a checksum that does not match, data cut short) throw
    // Error with its reason. Neither names the entry.
    Bytes read(std::size_t index, std::size_t limit) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::vector<std::string> names_;
};

} // namespace tessaline
