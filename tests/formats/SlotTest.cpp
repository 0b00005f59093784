/*
 * Checks the writing side of the container: BuildSlot wraps a stream in header and fields and
 * fills up to SlotSize with zeros, and InsertSlot puts such an image over the first container in a
 * firmware. InsertSlot returns a patched copy, nothing when there is no marker, or throws when the
 * image or the slot does not fit. InsertSlotInPlace patches the caller's buffer instead and is
 * held to the same results. Expected layouts are spelled out by hand, apart from the checksum,
 * which is recomputed with ComputeChecksum.
 */
#include "formats/ByteReader.h"
#include "formats/CRCUnit.h"
#include "formats/Error.h"
#include "formats/SectionContainer.h"
#include "support/TestBytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tessaline {
namespace {

using testsupport::Concat;
using testsupport::FromText;
using testsupport::RandomBytes;

const Bytes Marker(ContainerMarker.begin(), ContainerMarker.end());

// Each text is filled to 16 bytes (9 + 1 + 6, 5 + 1 + 10, 10 + 1 + 5), and 64 reserved bytes
// follow: 112 in total, the constant part of the size word.
Bytes WrittenFields() {
    return Concat(FromText("Tessaline"), Bytes{0x00}, Bytes(6, 0xFF), FromText("0.0.0"),
                  Bytes{0x00}, Bytes(10, 0xFF), FromText("2007-07-09"), Bytes{0x00}, Bytes(5, 0xFF),
                  Bytes(64, 0xFF));
}

bool AllZero(ByteView bytes) {
    // An empty view counts as all zero.
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

TEST(BuildSlot, LaysOutAPlainStreamInAZeroFilledSlot) {
    const Bytes stream = Concat(Bytes{0x01, 'T', 'M', 'S'}, RandomBytes(1000, 1));
    const Bytes slot = BuildSlot(stream, false);
    const ByteReader reader(slot);

    ASSERT_EQ(slot.size(), SlotSize);
    EXPECT_TRUE(reader.matches(0, Marker));
    EXPECT_EQ(reader.be32(4), 1000u + 4 + 112);
    EXPECT_EQ(reader.be32(8), 0x00010000u);
    EXPECT_TRUE(reader.matches(16, WrittenFields()));
    EXPECT_TRUE(reader.matches(128, stream));
    EXPECT_TRUE(AllZero(reader.slice(128 + stream.size(), SlotSize)));
    // The checksum covers fields and stream, 112 + 1004 = 1116 bytes from offset 16, the same span
    // as the size word. The 16 header bytes, which hold the checksum itself, and the zero fill
    // stay outside.
    EXPECT_EQ(reader.be32(12), ComputeChecksum(reader.slice(16, 112 + stream.size())));
}

TEST(BuildSlot, DeflatesAtLevelOneWhenAsked) {
    const Bytes stream = Concat(Bytes{0x01, 'T', 'M', 'S'}, Bytes(20000, 0x33));
    const Bytes slot = BuildSlot(stream, true);
    const ContainerInfo info = ReadContainer(slot);

    ASSERT_EQ(slot.size(), SlotSize);
    // Guards the two index accesses below.
    ASSERT_GE(info.Body.size(), 2u);
    EXPECT_EQ(info.Body[0], 0x78); // zlib header, deflate with a 32 KiB window
    // Read as one number, 0x7801 = 30721 = 31 * 991; zlib requires a multiple of 31.
    EXPECT_EQ(info.Body[1], 0x01); // level 1 ("fastest") and a valid header check
    // A compressed body that held the stream tag by chance would be taken for plain and never
    // inflated.
    EXPECT_FALSE(IsPlainBody(info.Body));
    EXPECT_EQ(InflateBody(info.Body), stream);
    EXPECT_EQ(ByteReader(slot).be32(12),
              ComputeChecksum(ByteView(slot).subspan(16, 112 + info.Body.size())));
}

TEST(BuildSlot, NeitherFillsNorCutsAContainerThatOutgrowsTheSlot) {
    const Bytes stream = RandomBytes(SlotSize, 2);
    const Bytes slot = BuildSlot(stream, false);
    // 128 + 65536 = 65664 bytes come back whole; refusing an image that is too long is left to
    // InsertSlot.
    EXPECT_EQ(slot.size(), 128 + stream.size());
    EXPECT_TRUE(ByteReader(slot).matches(128, stream));
}

// "no error" also stands for a firmware without marker, where InsertSlot returns nothing instead
// of throwing.
std::string InsertError(ByteView firmware, ByteView slot) {
    try {
        InsertSlot(firmware, slot);
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

class InsertSlotTest : public ::testing::Test {
protected:
    // Firmware with two markers: the slot goes over the first only.
    const std::size_t first = 1234;
    // Members are initialised in the order of declaration, so first must stay above firmware. The
    // markers lie at 1234 and 1234 + 65536 = 66770, so the second begins right behind the slot,
    // where a write one byte too long would damage it.
    const Bytes firmware = Concat(RandomBytes(first, 3), Marker, RandomBytes(SlotSize - 4, 4),
                                  Marker, RandomBytes(777, 5));
    // The hex escape ends at 'T' because that is no hex digit; a letter from A to F there would be
    // read as part of it.
    const Bytes slot = BuildSlot(FromText("\x01TMS some stream"), false);
};

TEST_F(InsertSlotTest, WritesTheSlotOverTheFirstContainerOnly) {
    const auto patched = InsertSlot(firmware, slot);
    ASSERT_TRUE(patched);
    ASSERT_EQ(patched->size(), firmware.size());
    const ByteView out(*patched);
    EXPECT_TRUE(std::equal(slot.begin(), slot.end(), out.begin() + first));
    EXPECT_TRUE(std::equal(firmware.begin(), firmware.begin() + first, out.begin()));
    EXPECT_TRUE(std::equal(firmware.begin() + first + SlotSize, firmware.end(),
                           out.begin() + first + SlotSize));
    EXPECT_TRUE(ByteReader(out).matches(first + SlotSize, Marker));
}

TEST_F(InsertSlotTest, FillsTheSlotWithZerosBehindAShortImage) {
    const Bytes shortSlot(100, 0x5A);
    const auto patched = InsertSlot(firmware, shortSlot);
    ASSERT_TRUE(patched);
    const ByteReader out(*patched);
    EXPECT_TRUE(out.matches(first, shortSlot));
    // Random firmware bytes lay here before, so zeros prove that the rest of the slot was
    // overwritten.
    EXPECT_TRUE(AllZero(out.slice(first + 100, SlotSize - 100)));
    EXPECT_TRUE(out.matches(first + SlotSize, Marker));
}

TEST_F(InsertSlotTest, FitsASlotThatEndsExactlyAtTheEndOfTheFirmware) {
    // 66770 bytes: the slot's last byte is also the firmware's last. One byte less is refused, as
    // a later test shows.
    const ByteView upToSlotEnd = ByteView(firmware).first(first + SlotSize);
    const auto patched = InsertSlot(upToSlotEnd, slot);
    ASSERT_TRUE(patched);
    EXPECT_EQ(*patched, Concat(upToSlotEnd.first(first), slot));
}

TEST_F(InsertSlotTest, RefusesASlotImageLongerThanTheSlot) {
    const Bytes longSlot(SlotSize + 1, 0x00);
    EXPECT_EQ(InsertError(firmware, longSlot),
              "The compiled Tessaline (65537 bytes) does not fit its 65536 bytes slot!");
}

TEST_F(InsertSlotTest, RefusesASlotThatRunsPastTheEndOfTheFirmware) {
    EXPECT_EQ(InsertError(ByteView(firmware).first(first + SlotSize - 1), slot),
              "The Tessaline slot at offset 1234 runs past the end of the firmware!");
    // A firmware of just the marker is found at offset 0 but has no room for a slot.
    EXPECT_EQ(InsertError(Marker, slot),
              "The Tessaline slot at offset 0 runs past the end of the firmware!");
}

TEST_F(InsertSlotTest, GivesNothingForFirmwareWithoutMarker) {
    EXPECT_EQ(InsertSlot(RandomBytes(SlotSize * 2, 9), slot), std::nullopt);
    EXPECT_EQ(InsertSlot({}, slot), std::nullopt);
}

// Both forms, on every kind of firmware above: the same bytes, or the same refusal with the
// firmware left as it was.
TEST_F(InsertSlotTest, InPlaceGivesTheSameBytesAndRefusals) {
    const struct {
        const char* name;
        Bytes firmware;
        Bytes slot;
    } cases[] = {
        {"two markers", firmware, slot},
        {"short image", firmware, Bytes(100, 0x5A)},
        {"slot ends at the end", Bytes(firmware.begin(), firmware.begin() + first + SlotSize),
         slot},
        {"image longer than the slot", firmware, Bytes(SlotSize + 1, 0x00)},
        {"slot past the end", Bytes(firmware.begin(), firmware.begin() + first + SlotSize - 1),
         slot},
        {"no marker", RandomBytes(SlotSize * 2, 9), slot},
        {"empty", {}, slot},
    };
    // InsertSlot serves as the reference: its result or error is taken first, then the in-place
    // form must match it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Bytes> copied;
        std::string copyError = "no error";
        try {
            copied = InsertSlot(c.firmware, c.slot);
        } catch (const Error& e) {
            copyError = e.what();
        }
        // Declared outside the try block so that the buffer can still be compared after a refusal.
        Bytes patched = c.firmware;
        bool inserted = false;
        std::string inPlaceError = "no error";
        try {
            inserted = InsertSlotInPlace(patched, c.slot).has_value();
        } catch (const Error& e) {
            inPlaceError = e.what();
        }
        EXPECT_EQ(inPlaceError, copyError);
        EXPECT_EQ(inserted, copied.has_value());
        EXPECT_EQ(patched, copied ? *copied : c.firmware);
    }
}

} // namespace
} // namespace tessaline
