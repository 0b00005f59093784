#pragma once

#include "document/ModPack.h"

#include <QString>
#include <cstddef>

namespace tessaline {

struct WrittenModPack {
    std::size_t Graphics = 0;
    std::size_t Entries = 0;
    std::size_t Bytes = 0;
};

// Writes the mod pack of what MODIFIED changed in ORIGINAL as OUT. OUT is read back as
// pack-apply reads it before it replaces anything (WriteVerifiedFile). Throws Error, with nothing
// written, when a file cannot be read or holds no section, when the change is one a pack cannot
// carry (MakeModPack), or when OUT is one of the two files read.
WrittenModPack WriteModPackFile(const QString& originalPath, const QString& modifiedPath,
                                const QString& outPath);

// The pack in the file, read within MaxModPackFileBytes: "Cannot read the mod pack "NAME":
// REASON" for anything but a whole pack (DecodeModPack).
ModPack ReadModPackFile(const QString& path);

} // namespace tessaline
