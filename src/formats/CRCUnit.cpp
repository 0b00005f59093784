#include "formats/CRCUnit.h"

#include <array>
#include <cstddef>

namespace tessaline {

namespace {

constexpr std::uint32_t Polynomial = 0x04C11DB7;
constexpr std::uint32_t InitialRegister = 0xFFFFFFFF;

using CrcTable = std::array<std::uint32_t, 256>;

// Entry i is the register after feeding the byte i into a zero register, MSB first.
constexpr CrcTable MakeByteTable() {
    CrcTable table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ Polynomial : r << 1;
        table[i] = r;
    }
    return table;
}

constexpr std::size_t Slices = 16;

// slices[k][b] is the effect of the byte b followed by k zero bytes, so that sixteen bytes
// can be folded into the register with sixteen independent look-ups.
using SlicedTables = std::array<CrcTable, Slices>;

constexpr SlicedTables MakeSlicedTables() {
    SlicedTables slices{};
    slices[0] = MakeByteTable();
    for (std::size_t k = 1; k < Slices; ++k)
        for (std::size_t b = 0; b < 256; ++b) {
            const std::uint32_t previous = slices[k - 1][b];
            slices[k][b] = (previous << 8) ^ slices[0][previous >> 24];
        }
    return slices;
}

constexpr SlicedTables Sliced = MakeSlicedTables();

inline std::uint32_t UpdateByte(const CrcTable& table, std::uint32_t r, std::uint8_t b) {
    return table[(b ^ (r >> 24)) & 0xFF] ^ (r << 8);
}

// The first four bytes of a block meet the register; assembled byte by byte, which compilers
// turn into one load and a byte swap.
inline std::uint32_t RegisterPart(std::uint32_t r, ByteView block) {
    const std::uint32_t w = r ^ (std::uint32_t{block[0]} << 24 | std::uint32_t{block[1]} << 16 |
                                 std::uint32_t{block[2]} << 8 | std::uint32_t{block[3]});
    return (Sliced[15][w >> 24] ^ Sliced[14][(w >> 16) & 0xFF]) ^
           (Sliced[13][(w >> 8) & 0xFF] ^ Sliced[12][w & 0xFF]);
}

// The other twelve do not depend on the register, so they stay off the chain from one block
// to the next; the pairing keeps the compiler from making one long chain of them. Each byte
// is looked up in the table for the number of bytes after it in the block.
inline std::uint32_t DataPart(ByteView block) {
    return ((Sliced[11][block[4]] ^ Sliced[10][block[5]]) ^
            (Sliced[9][block[6]] ^ Sliced[8][block[7]])) ^
           ((Sliced[7][block[8]] ^ Sliced[6][block[9]]) ^
            (Sliced[5][block[10]] ^ Sliced[4][block[11]])) ^
           ((Sliced[3][block[12]] ^ Sliced[2][block[13]]) ^
            (Sliced[1][block[14]] ^ Sliced[0][block[15]]));
}

} // namespace

std::uint32_t ComputeChecksum(ByteView bytes) {
    std::uint32_t r = InitialRegister;
    // The register-free look-ups come first in the source: compilers then leave only the
    // register's four at the end of the chain (twice the speed of the other order).
    for (; bytes.size() >= Slices; bytes = bytes.subspan(Slices)) {
        const std::uint32_t data = DataPart(bytes);
        r = RegisterPart(r, bytes) ^ data;
    }
    for (const std::uint8_t b : bytes)
        r = UpdateByte(Sliced[0], r, b);
    return r;
}

std::uint32_t ComputeChecksumBytewise(ByteView bytes) {
    const CrcTable table = MakeByteTable();
    std::uint32_t r = InitialRegister;
    for (const std::uint8_t b : bytes)
        r = UpdateByte(table, r, b);
    return r;
}

} // namespace tessaline
