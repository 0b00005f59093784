// The BPS writer: its exact output on small cases worked out by hand from the format, then
// the size of its patches for the edits they are made for, each applied back.

#include "formats/BpsEncoder.h"

#include "formats/BpsPatch.h"
#include "formats/SectionContainer.h"
#include "generators/SyntheticFirmware.h"
#include "generators/SyntheticSection.h"
#include "image/StreamCompiling.h"
#include "support/TestBytes.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace tessaline {
namespace {

using testsupport::Concat;
using testsupport::FromText;
using testsupport::RandomBytes;

std::uint32_t ZlibCrc(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

Bytes Applied(ByteView patch, ByteView source) {
    return ApplyBpsPatch(ReadBpsPatch(patch), Bytes(source.begin(), source.end()));
}

std::size_t ChangedBytes(ByteView a, ByteView b) {
    std::size_t changed = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        changed += a[k] != b[k];
    return changed;
}

TEST(BpsEncoder, WritesTheActionsWorkedOutByHand) {
    const Bytes block = FromText("0123456789ABCDEF");
    const struct {
        const char* name;
        Bytes source;
        Bytes target;
        Bytes headerAndActions;
    } cases[] = {
        {"unchanged", FromText("abcdefgh"), FromText("abcdefgh"), {0x88, 0x88, 0x80, 0x9C}},
        {"changed tail",
         FromText("abcdefgh"),
         FromText("abcdXYZW"),
         {0x88, 0x88, 0x80, 0x8C, 0x8D, 'X', 'Y', 'Z', 'W'}},
        // One byte as it is, then a target copy from it that repeats it eleven times.
        {"run", {}, Bytes(12, 'a'), {0x80, 0x8C, 0x80, 0x81, 'a', 0xAB, 0x80}},
        // Two new bytes, then the source's block twice: from +0, then from -16.
        {"source copies",
         block,
         Concat(FromText("xx"), block, block),
         {0x90, 0xA2, 0x80, 0x85, 'x', 'x', 0xBE, 0x80, 0xBE, 0xA1}},
        // A new block, a byte, and the block again from the target.
        {"target copy",
         {},
         Concat(block, FromText("-"), block),
         Concat(Bytes{0x80, 0xA1, 0x80, 0xC1}, block, FromText("-"), Bytes{0xBF, 0x80})},
        {"empty target", FromText("abc"), {}, {0x83, 0x80, 0x80}},
    };
    for (const auto& c : cases) {
        Bytes expected = Concat(FromText("BPS1"), c.headerAndActions);
        AppendLE32(expected, ZlibCrc(c.source));
        AppendLE32(expected, ZlibCrc(c.target));
        AppendLE32(expected, ZlibCrc(expected));
        const Bytes patch = EncodeBpsPatch(c.source, c.target);
        EXPECT_EQ(patch, expected) << c.name;
        EXPECT_EQ(Applied(patch, c.source), c.target) << c.name;
    }
}

// Each edit, on 96 KiB of noise, gives back its target and a patch within the size that shows
// the action it needs was found.
TEST(BpsEncoder, KeepsPatchesSmallForEachKindOfEdit) {
    const Bytes noise = RandomBytes(std::size_t{96} * 1024, 3);
    const ByteView v(noise);
    const Bytes fresh = RandomBytes(4096, 4);
    const struct {
        const char* name;
        Bytes target;
        std::size_t maxPatch;
    } cases[] = {
        {"nothing changed", noise, 32},
        {"bytes changed here and there",
         [&] {
             Bytes t = noise;
             for (std::size_t k = 1000; k < t.size(); k += 9000)
                 t[k] ^= 0x5A;
             return t;
         }(),
         32 + 11 * 5},
        {"five bytes inserted", Concat(v.first(40000), FromText("12345"), v.subspan(40000)), 64},
        {"a stretch removed", Concat(v.first(30000), v.subspan(30500)), 64},
        {"a stretch moved", Concat(v.subspan(50000, 20000), v.first(50000), v.subspan(70000)), 64},
        {"zeros over the tail", Concat(v.first(60000), Bytes(v.size() - 60000, 0)), 64},
        {"new bytes twice", Concat(v.first(10000), fresh, fresh, v.subspan(18192)),
         fresh.size() + 64},
        {"grown by new bytes", Concat(noise, fresh), fresh.size() + 64},
        {"all new", fresh, fresh.size() + 32},
    };
    for (const auto& c : cases) {
        const Bytes patch = EncodeBpsPatch(noise, c.target);
        EXPECT_LE(patch.size(), c.maxPatch) << c.name;
        EXPECT_EQ(Applied(patch, noise), c.target) << c.name;
    }
}

// A firmware whose compressed section was rebuilt after a few pixels changed: everything
// after the first change in the deflated body differs, and the patch is those bytes and a
// few more.
TEST(BpsEncoder, PatchOfARebuiltSectionIsItsChangedBytes) {
    generators::SyntheticSection section =
        generators::MakeSection({.Seed = 11, .GraphicCount = 24});
    const generators::FirmwareOptions around{.Seed = 11,
                                             .BytesBefore = std::size_t{3} * 1024 * 1024,
                                             .BytesAfter = std::size_t{1024} * 1024};
    const auto firmwareOf = [&](const generators::SyntheticSection& s) {
        const Bytes stream = CompileStream(s.Graphics, s.RawPalette, s.YtsBlock);
        return generators::FirmwareAround(BuildSlot(stream, true), around);
    };
    const Bytes original = firmwareOf(section);
    for (std::size_t k = 0; k < 40; ++k)
        section.Graphics[12].Pixels[k * 3] ^= 1;
    const Bytes modified = firmwareOf(section);
    ASSERT_EQ(original.size(), modified.size());

    const std::size_t changed = ChangedBytes(original, modified);
    const Bytes patch = EncodeBpsPatch(original, modified);
    EXPECT_GT(changed, 1000u);
    EXPECT_LE(patch.size(), changed + 512) << changed << " bytes changed";
    EXPECT_EQ(Applied(patch, original), modified);
}

} // namespace
} // namespace tessaline
