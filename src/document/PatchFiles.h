#pragma once

#include <QString>
#include <cstddef>

namespace tessaline {

// Writes the BPS patch that turns ORIGINAL into MODIFIED as OUT, and returns its size. The
// patch is applied back in memory and must give MODIFIED before it is written. Throws Error,
// with nothing written, when a file cannot be read, OUT is one of the two files read, or
// MODIFIED is too large for a patch.
std::size_t WritePatchFile(const QString& originalPath, const QString& modifiedPath,
                           const QString& outPath);

// Applies the BPS patch to ORIGINAL and writes the result as OUT; returns its size. The checks
// come in this order, and the first that fails throws Error with nothing written:
//   - PATCH is a BPS patch whose header and checksums are all there;
//   - ORIGINAL's CRC-32 is the one the patch was made from ("This patch is for a file with
//     CRC-32 0x1234ABCD; "FILE" has 0x89ABCDEF", with a second line when the patch is damaged
//     as well, since its stated checksum may then be wrong);
//   - the patch's own checksum, then ORIGINAL's size;
//   - every action stays within the source, the patch and the target;
//   - the result's CRC-32 is the one the patch states, checked on OUT as it reads back
//     before it replaces anything (WriteVerifiedFile).
// OUT may not be ORIGINAL or PATCH.
std::size_t ApplyPatchFile(const QString& originalPath, const QString& patchPath,
                           const QString& outPath);

} // namespace tessaline
