#pragma once

#include "formats/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaline {

// A BPS patch (the "beat" format): the magic "BPS1"; the source size, the target size and the
// metadata size as variable-length numbers (formats/BpsNumber.h); the metadata; the actions;
// then the CRC-32 of the source, of the target and of the patch up to that last word, each
// little-endian. The checksums are zlib's CRC-32 (reflected, polynomial 0xEDB88320), not the
// container's CRC-32/MPEG-2.
inline constexpr std::array<std::uint8_t, 4> BpsMagic{'B', 'P', 'S', '1'};
inline constexpr std::size_t BpsTrailerSize = 12;

// Each action is one number: its kind in the low two bits, its length minus one above them.
// The copies then give a signed offset, its sign in the low bit, relative to where the last
// copy of the same kind ended.
enum class BpsAction : std::uint8_t {
    SourceRead = 0, // the source's bytes at the same offset as the output
    TargetRead = 1, // bytes that follow in the patch
    SourceCopy = 2, // source bytes from anywhere
    TargetCopy = 3, // target bytes already written, byte by byte, so a copy may repeat itself
};

// The target a patch makes is held in memory whole; a patch that claims more is refused.
inline constexpr std::uint64_t MaxBpsTargetSize = std::uint64_t{1} << 30;

// What a patch says of itself. The views point into the patch's bytes.
struct BpsPatch {
    std::uint64_t SourceSize = 0;
    std::uint64_t TargetSize = 0;
    ByteView Metadata;
    ByteView Actions;
    std::size_t ActionsOffset = 0; // where the actions start in the patch
    std::uint32_t SourceChecksum = 0;
    std::uint32_t TargetChecksum = 0;
    std::uint32_t PatchChecksum = 0; // as stored
};

// zlib's CRC-32: "123456789" gives 0xCBF43926.
std::uint32_t BpsChecksum(ByteView bytes);

// Reads the header and the trailer. Throws Error when the bytes are not a BPS patch or end
// before its header and checksums do; the actions are only read by ApplyBpsPatch.
BpsPatch ReadBpsPatch(ByteView patch);

// The checksum of the patch's bytes, as PatchChecksum should state it.
std::uint32_t ComputedPatchChecksum(ByteView patch);

// The target the actions make of source, which must be SourceSize bytes. Checks the actions'
// bounds (a read past the source, a copy from outside it or from target bytes not yet
// written, an output past the target size or short of it) and throws Error at the first one
// that fails, naming its place in the patch; the checksums are the caller's to compare. The
// target is built in the source's own buffer; source bytes that a copy reads after an earlier
// action overwrote them there are set aside first, or, when they would be more than a
// quarter of the target, the target gets a buffer of its own.
Bytes ApplyBpsPatch(const BpsPatch& patch, Bytes source);

} // namespace tessaline
