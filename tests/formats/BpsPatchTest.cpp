// The BPS reader against patches written out by hand from the format: the numbers, each
// action kind, the checksums, and the ways a patch can be damaged.

#include "formats/BpsPatch.h"

#include "formats/BpsNumber.h"
#include "formats/ByteReader.h"
#include "formats/CRCUnit.h"
#include "formats/Error.h"
#include "support/TestBytes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace tessaline {
namespace {

using testsupport::Concat;
using testsupport::FromText;

std::uint32_t ZlibCrc(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// A whole patch around hand-written header numbers and actions: the checksums appended as
// zlib computes them.
Bytes PatchOf(ByteView source, ByteView target, ByteView headerAndActions) {
    Bytes patch = Concat(FromText("BPS1"), headerAndActions);
    AppendLE32(patch, ZlibCrc(source));
    AppendLE32(patch, ZlibCrc(target));
    AppendLE32(patch, ZlibCrc(patch));
    return patch;
}

Bytes Applied(ByteView patch, ByteView source) {
    return ApplyBpsPatch(ReadBpsPatch(patch), Bytes(source.begin(), source.end()));
}

std::string FailureOf(ByteView patch, ByteView source) {
    try {
        Applied(patch, source);
    } catch (const Error& error) {
        return error.what();
    }
    return "no failure";
}

TEST(BpsNumber, EncodesEachValueOneWayAndReadsItBack) {
    const struct {
        std::uint64_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x80}},
        {1, {0x81}},
        {127, {0xFF}},
        {128, {0x00, 0x80}},
        {16511, {0x7F, 0xFF}},
        {16512, {0x00, 0x00, 0x80}},
        {UINT64_MAX, {0x7F, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x80}},
    };
    for (const auto& c : cases) {
        Bytes written;
        AppendBpsNumber(written, c.value);
        EXPECT_EQ(written, c.bytes) << c.value;
        std::size_t pos = 0;
        EXPECT_EQ(ReadBpsNumber(ByteReader(c.bytes), pos, c.bytes.size()), c.value);
        EXPECT_EQ(pos, c.bytes.size());
    }
}

TEST(BpsNumber, RefusesANumberCutShortOrPastSixtyFourBits) {
    const Bytes cases[] = {
        {},
        {0x00, 0x00},                                                       // no last byte
        {0x7F, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x81},       // UINT64_MAX + 1
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, // eleven bytes
    };
    for (const Bytes& bytes : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(ReadBpsNumber(ByteReader(bytes), pos, bytes.size()), std::nullopt)
            << bytes.size() << " bytes";
    }
    // The end given stops the read even where the bytes go on.
    const Bytes two{0x00, 0x80};
    std::size_t pos = 0;
    EXPECT_EQ(ReadBpsNumber(ByteReader(two), pos, 1), std::nullopt);
}

TEST(BpsChecksum, IsZlibsReflectedCrcNotTheContainers) {
    const Bytes check = FromText("123456789");
    EXPECT_EQ(BpsChecksum(check), 0xCBF43926u);
    EXPECT_EQ(ComputeChecksum(check), 0x0376E6E7u);
    EXPECT_EQ(BpsChecksum({}), 0u);
}

// Source "ABCDEFGHIJ"; every action kind, both copy directions, a copy that repeats its own
// output, and three bytes of metadata that the reader passes over.
TEST(BpsPatch, AppliesEveryActionKindAsTheFormatDefinesIt) {
    const Bytes source = FromText("ABCDEFGHIJ");
    const Bytes target = FromText("ABCxyHIJABxyHIIIIII");
    const Bytes body = {
        0x8A, 0x93, 0x83, 'm', '=', '1', // source 10, target 19, metadata "m=1"
        0x88,                            // source read 3: ABC
        0x85, 'x',  'y',                 // target read 2: xy
        0x8A, 0x8E,                      // source copy 3 from +7 (7): HIJ
        0x86, 0x95,                      // source copy 2 from -10 (0): AB
        0x8F, 0x86,                      // target copy 4 from +3 (3): xyHI
        0x93, 0x8C,                      // target copy 5 from +6 (13), onto itself: IIIII
    };
    const Bytes patch = PatchOf(source, target, body);

    const BpsPatch read = ReadBpsPatch(patch);
    EXPECT_EQ(read.SourceSize, 10u);
    EXPECT_EQ(read.TargetSize, 19u);
    EXPECT_EQ(Bytes(read.Metadata.begin(), read.Metadata.end()), FromText("m=1"));
    EXPECT_EQ(read.ActionsOffset, 10u);
    EXPECT_EQ(read.Actions.size(), 12u);
    EXPECT_EQ(read.SourceChecksum, ZlibCrc(source));
    EXPECT_EQ(read.TargetChecksum, ZlibCrc(target));
    EXPECT_EQ(read.PatchChecksum, ComputedPatchChecksum(patch));
    EXPECT_EQ(ApplyBpsPatch(read, source), target);
}

// The target is built in the source's buffer; a source copy of bytes that an earlier action
// overwrote there must still read them as the source had them, whether they were set aside
// (two bytes) or were too many for that (four bytes of an eight-byte target).
TEST(BpsPatch, SourceCopyReadsTheSourceEvenWhereTheTargetAlreadyWroteOverIt) {
    const Bytes source = FromText("ABCDEFGH");
    const struct {
        Bytes target;
        Bytes body;
    } cases[] = {
        {FromText("xyzDEFGHCD"),
         {
             0x88, 0x8A, 0x80,    // source 8, target 10, no metadata
             0x89, 'x', 'y', 'z', // target read 3: xyz, over ABC
             0x90,                // source read 5: DEFGH
             0x86, 0x84,          // source copy 2 from +2: CD, which xyz overwrote
         }},
        {FromText("xyzwABCD"),
         {
             0x88, 0x88, 0x80,         // source 8, target 8, no metadata
             0x8D, 'x', 'y', 'z', 'w', // target read 4: xyzw, over ABCD
             0x8E, 0x80,               // source copy 4 from +0: ABCD
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Applied(PatchOf(source, c.target, c.body), source), c.target);
}

TEST(BpsPatch, RefusesWhatIsNotAPatchOrEndsBeforeItsChecksums) {
    const struct {
        Bytes patch;
        const char* failure;
    } cases[] = {
        {{}, "it does not begin with \"BPS1\""},
        {Concat(FromText("BPS2"), Bytes(15, 0x80)), "it does not begin with \"BPS1\""},
        {Concat(FromText("BPS1"), Bytes(14, 0x80)), "it ends before its header and checksums"},
        {Concat(FromText("BPS1"), Bytes{0x00, 0x00, 0x00}, Bytes(12, 0x80)),
         "its header is cut short or damaged"},
        {Concat(FromText("BPS1"), Bytes{0x80, 0x80, 0x85}, Bytes(12, 0)),
         "its metadata runs past its end"},
    };
    for (const auto& c : cases) {
        try {
            ReadBpsPatch(c.patch);
            ADD_FAILURE() << "read: " << c.failure;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.failure);
        }
    }
}

// Actions that reach outside the source, the patch or the target, each on source "ABCD".
TEST(BpsPatch, RefusesActionsThatReachOutsideWhatTheyMayRead) {
    const Bytes source = FromText("ABCD");
    const struct {
        Bytes body; // header numbers and actions
        const char* failure;
    } cases[] = {
        {{0x84, 0x85, 0x80, 0x90}, "action at byte 7: it reads past the end of the source"},
        {{0x84, 0x84, 0x80, 0x8D, 'x'},
         "action at byte 7: its bytes run past the end of the actions"},
        {{0x84, 0x82, 0x80, 0x86, 0x86},
         "action at byte 7: it copies from past the end of the source"},
        {{0x84, 0x82, 0x80, 0x86, 0x83}, "action at byte 7: it copies from before the start"},
        {{0x84, 0x82, 0x80, 0x87, 0x80},
         "action at byte 7: it copies target bytes not yet written"},
        {{0x84, 0x83, 0x80, 0x80, 0x87, 0x82},
         "action at byte 8: it copies target bytes not yet written"},
        {{0x84, 0x82, 0x80, 0x88}, "action at byte 7: it writes past the target's 2 bytes"},
        {{0x84, 0x85, 0x80, 0x8C}, "the actions end after 4 of the target's 5 bytes"},
        {{0x84, 0x84, 0x80, 0x00}, "action at byte 7: its number is cut short or too large"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf(PatchOf(source, {}, c.body), source), c.failure);
    EXPECT_EQ(FailureOf(PatchOf(source, {}, Bytes{0x85, 0x80, 0x80}), source),
              "the patch is for a source of 5 bytes, not 4");
}

// Every cut of a valid patch, and every changed bit, is caught before its target is used:
// by the reader, or by a stored patch checksum that no longer matches.
TEST(BpsPatch, ACutOrChangedPatchFailsItsOwnChecksum) {
    const Bytes source = FromText("ABCDEFGHIJ");
    const Bytes target = FromText("ABCxyHIJ");
    const Bytes patch =
        PatchOf(source, target, Bytes{0x8A, 0x88, 0x80, 0x88, 0x85, 'x', 'y', 0x8A, 0x8E});
    const auto caught = [](ByteView damaged) {
        try {
            return ReadBpsPatch(damaged).PatchChecksum != ComputedPatchChecksum(damaged);
        } catch (const Error&) {
            return true;
        }
    };
    ASSERT_FALSE(caught(patch));
    for (std::size_t length = 0; length < patch.size(); ++length)
        EXPECT_TRUE(caught(ByteView(patch).first(length))) << "cut to " << length;
    for (std::size_t bit = 0; bit < patch.size() * 8; ++bit) {
        Bytes damaged = patch;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << bit % 8);
        EXPECT_TRUE(caught(damaged)) << "bit " << bit;
    }
}

TEST(BpsPatch, RefusesATargetLargerThanItCanHold) {
    Bytes body{0x80};
    AppendBpsNumber(body, MaxBpsTargetSize + 1);
    body.push_back(0x80);
    EXPECT_EQ(FailureOf(PatchOf({}, {}, body), {}),
              "its target of 1073741825 bytes is larger than 1 GiB");
}

} // namespace
} // namespace tessaline
