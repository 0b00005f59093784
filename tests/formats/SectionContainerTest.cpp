/*
 * Checks how a section container is found and read: LocateContainer searches bytes for the marker,
 * ReadContainer takes the header fields and the body, and IsPlainBody tells a plain body from a
 * compressed one. Most input comes from Container, which joins a 16-byte header, three 16-byte
 * text fields and 64 reserved bytes, so the body begins at offset 128. The size word counts from
 * offset 16, hence the 112 added to body lengths throughout.
 */
#include "formats/SectionContainer.h"

#include "support/TestBytes.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tessaline {
namespace {

using testsupport::Concat;
using testsupport::FromText;

const Bytes Marker(ContainerMarker.begin(), ContainerMarker.end());

// A 16-byte text field: the text, its 00, FF fill.
Bytes Field(std::string_view text) {
    Bytes field = FromText(text);
    field.push_back(0x00);
    // "Tessaline" takes 9 bytes, its zero one and the fill 6. A text of 16 characters or more
    // would lose its zero here, since resize also cuts.
    field.resize(16, 0xFF);
    return field;
}

Bytes Header(std::uint32_t sizeWord) {
    Bytes header = Marker;
    AppendBE32(header, sizeWord);
    AppendBE32(header, 0x00010000);
    AppendBE32(header, 0x12345678);
    return header;
}

Bytes Container(std::uint32_t sizeWord, ByteView body) {
    const Bytes reserved(64, 0xFF);
    return Concat(Header(sizeWord), Field("Tessaline"), Field("0.0.0"), Field("2007-07-09"),
                  reserved, body);
}

TEST(LocateContainer, FindsTheFirstMarkerAnywhere) {
    struct Case {
        Bytes bytes;
        std::optional<std::size_t> expected;
    };
    // With two markers side by side behind three other bytes, offset 3 shows that the first one
    // wins.
    const Case cases[] = {
        {{}, std::nullopt},
        {{0x0E, 0xF1, 0x01}, std::nullopt},
        {Marker, 0},
        {Concat(Bytes{0x0E, 0x0E, 0xF1}, Marker, Marker), 3},
        {Concat(Bytes(1001, 0xAA), Marker), 1001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocateContainer(c.bytes), c.expected);
}

TEST(ReadContainer, ReadsTheFieldsOfAWrittenHeader) {
    const Bytes body{1, 2, 3, 4, 5};
    const ContainerInfo info = ReadContainer(Container(112 + 5, body));
    EXPECT_EQ(info.Size, 117u);
    EXPECT_EQ(info.Name, "Tessaline");
    EXPECT_EQ(info.Version, "0.0.0");
    EXPECT_EQ(info.Date, "2007-07-09");
    EXPECT_EQ(info.Body, body);
}

TEST(ReadContainer, TakesTheSizeFromBytesSixAndSevenOnly) {
    const Bytes body(300, 0x42);
    // The word is stored big-endian as 00 01 00 40, so bytes 6 and 7 give 0x0040 = 64 and the
    // upper half is dropped.
    const ContainerInfo info = ReadContainer(Container(0x00010040, body));
    EXPECT_EQ(info.Size, 0x40u);
    EXPECT_TRUE(info.Body.empty()); // 64 - 112 is negative

    // The low half is 119, which leaves 119 - 112 = 7 body bytes out of the 300 present.
    EXPECT_EQ(ReadContainer(Container(0xABCD0000 + 112 + 7, body)).Body, Bytes(7, 0x42));
}

TEST(ReadContainer, ATextWithoutTerminatorRunsOnToTheNextZero) {
    Bytes container = Container(112, {});
    std::fill(container.begin() + 16, container.begin() + 32, 'N'); // name, no 00
    container[32] = 'V';
    container[33] = 0x00;
    const ContainerInfo info = ReadContainer(container);
    // Reading starts at offset 16 and stops at the zero at 33, so the name takes 17 characters and
    // shares its "V" with the version, which starts at 32.
    EXPECT_EQ(info.Name, std::string(16, 'N') + "V");
    EXPECT_EQ(info.Version, "V");

    // With no zero to stop at, the date runs from its start at offset 48 to the end of the data,
    // 80 characters.
    Bytes noZeroAtAll(128, 'x');
    std::copy(Marker.begin(), Marker.end(), noZeroAtAll.begin());
    EXPECT_EQ(ReadContainer(noZeroAtAll).Date, std::string(128 - 48, 'x'));
}

TEST(ReadContainer, AFieldEndedByItsZeroReadsAsTheTextBeforeIt) {
    Bytes container = Container(112, {});
    const Bytes ab = Field("AB");
    std::copy(ab.begin(), ab.end(), container.begin() + 16);
    EXPECT_EQ(ReadContainer(container).Name, "AB");
}

// Header bytes past the end read as absent: no size, texts cut at the end, no body.
TEST(ReadContainer, AShortHeaderReadsOnlyWhatIsThere) {
    struct Case {
        std::size_t length;
        std::uint32_t size;
        std::string name, version, date;
    };
    const Bytes full = Container(112 + 50, Bytes(50, 0x42));
    // The size needs both its bytes, so it is 0 at length 7 and 112 + 50 = 162 at length 8. Texts
    // start at 16, 32 and 48: length 20 leaves 4 letters of the name, length 54 leaves 6 of the
    // date. Length 127 stops one byte before the body.
    const Case cases[] = {
        {4, 0, "", "", ""},
        {7, 0, "", "", ""},
        {8, 162, "", "", ""},
        {20, 162, "Tess", "", ""},
        {40, 162, "Tessaline", "0.0.0", ""},
        {54, 162, "Tessaline", "0.0.0", "2007-0"},
        {127, 162, "Tessaline", "0.0.0", "2007-07-09"},
    };
    for (const auto& c : cases) {
        const ContainerInfo info = ReadContainer(ByteView(full).first(c.length));
        EXPECT_EQ(info.Size, c.size) << c.length;
        EXPECT_EQ(info.Name, c.name) << c.length;
        EXPECT_EQ(info.Version, c.version) << c.length;
        EXPECT_EQ(info.Date, c.date) << c.length;
        EXPECT_TRUE(info.Body.empty()) << c.length;
    }
}

TEST(ReadContainer, TheBodyIsCutAtTheEndOfTheData) {
    const Bytes container = Container(112 + 1000, Bytes(30, 0x42));
    EXPECT_EQ(ReadContainer(container).Body, Bytes(30, 0x42));
}

TEST(IsPlainBody, LooksForTheStreamTagAnywhere) {
    const Bytes tag{0x01, 'T', 'M', 'S'};
    struct Case {
        Bytes body;
        bool plain;
    };
    // The near misses each lack one thing: the last letter, its upper case, or the final 'S'
    // behind a zlib header.
    const Case cases[] = {
        {{}, false},
        {tag, true},
        {Concat(Bytes{0x78, 0x01, 0x55}, tag, Bytes{9, 9}), true}, // zlib-looking, still plain
        {Concat(Bytes(777, 0x00), tag), true},
        {{0x01, 'T', 'M'}, false},
        {{0x01, 'T', 'M', 's'}, false},
        {{0x78, 0x9C, 0x01, 0x54, 0x4D}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainBody(c.body), c.plain);
}

} // namespace
} // namespace tessaline
