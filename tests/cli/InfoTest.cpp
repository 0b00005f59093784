/*
 * Pins what the tool's info command prints, line for line, with its stderr text and exit code.
 * InfoCases builds the input files in memory, largely from one small section: wrapped as firmware,
 * container or bare stream, or with one part left out or damaged. The expected output is joined
 * from shared line lists, a header part and then a counts part. One test writes each input to a
 * temporary file and runs the tool on it; the other gives a path that does not exist.
 */
#include "Files.h"
#include "SmallSection.h"
#include "ToolRun.h"
#include "formats/SectionContainer.h"
#include "generators/SyntheticFirmware.h"
#include "generators/SyntheticSection.h"
#include "support/SectionBuilder.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// Without a container there are no values to show, so these labels are expected with nothing after
// them.
const QStringList StartLabels{"Name : ", "Version :", "Date :", "Size : "};
const QStringList EmptyCounts{"Palette : 0 colours", "Same colours in the palette :  0",
                              "Graphics : 0 items"};
// Differs from EmptyCounts in the capital P and the spaces around a colon, and the comparison is
// exact, so the wordings cannot be merged. ID 65623 is hex 00010057; its 5 x 2 graphic counts 16
// pixels because each row of 5 has 3 fill bytes.
const QStringList SmallCounts{"palette : 4 colours", "Same colours in the palette: 2",
                              "Graphics : 2 items",
                              "001 - ID :  : 00000010  4 x 1, data 5, pixels 4",
                              "002 - ID :  : 00010057  5 x 2, data 12, pixels 16"};

QStringList Header(const QString& size) {
    return {"Name : Tessaline", "Version : 0.0.0", "Date : 2007-07-09",
            "Size : " + size + " bytes"};
}

// A compressed slot's length depends on the compressor, so the expected size is taken from the
// slot, less 16 bytes, and not written out like the 1232 of the plain one.
QString SizeOf(ByteView slot) {
    return QString::number(generators::ContainerLengthOf(slot) - 16);
}

struct InfoCase {
    const char* name;
    Bytes file;
    QStringList out;
    QString err;
    int exitCode;
};

std::vector<InfoCase> InfoCases() {
    const SmallSection small = MakeSmallSection();
    const SectionBuilder section = SectionBuilder().graphics(small.Graphics).palette(small.Palette);
    const Bytes stream = section.stream();
    const Bytes packedSlot = section.slot(true);

    Bytes noPalette = stream; // the palette tag spelt wrong: no "TLP" anywhere
    const auto tlp = *FindTag(noPalette, tags::TLP);
    noPalette[tlp + 3] = 'Q';

    const Bytes noGraphics = SectionBuilder().palette(small.Palette).stream();

    // The record states 6 pixels but its code 84 02 02 02 02 gives 4. Info lists the stated 6,
    // reports the mismatch on stderr and still exits 0.
    const Bytes shortRecord = SectionBuilder()
                                  .record(0x10, 6, 1, 4, Bytes{0x84, 2, 2, 2, 2})
                                  .palette(small.Palette)
                                  .stream();

    Bytes corruptSlot = packedSlot; // a reserved deflate block type
    // 0xFF sets the three lowest bits of the block header: last block, type 3. The container
    // header before it stays whole, so the name, date and size lines are still expected.
    corruptSlot[ContainerHeaderSize + 2] = 0xFF;

    // A bare container or stream has its kind repeated on stderr, a firmware image does not.
    // NoPalette expects 0 graphics although the stream holds two, while NoGraphics still counts
    // its palette.
    return {
        {"FirmwareImage", section.firmware(false, 100, 50),
         QStringList{"Kind: firmware image at offset 100"} + Header("1232") +
             QStringList{"Compressed GUI Data: no"} + SmallCounts,
         "", 0},
        {"CompressedFirmware", section.firmware(true, 7, 3),
         QStringList{"Kind: firmware image at offset 7"} + Header(SizeOf(packedSlot)) +
             QStringList{"Compressed GUI Data: yes"} + SmallCounts,
         "", 0},
        {"BareContainer", section.container(false),
         QStringList{"Kind: Binary Tessaline"} + Header("1232") +
             QStringList{"Compressed GUI Data: no"} + SmallCounts,
         "Binary Tessaline\n", 0},
        {"BareStream", stream,
         QStringList{"Kind: True Tessaline"} + StartLabels +
             QStringList{"Compressed GUI Data: no"} + SmallCounts,
         "True Tessaline\n", 0},
        {"NoSection", Bytes{'n', 'o', 't', 'h', 'i', 'n', 'g'},
         StartLabels + QStringList{"Compressed GUI Data: no"} + EmptyCounts,
         "No Tessaline in this file!\n", 1},
        {"NoPalette", noPalette,
         QStringList{"Kind: True Tessaline"} + StartLabels +
             QStringList{"Compressed GUI Data: no"} + EmptyCounts,
         "True Tessaline\nNo palette!\n", 1},
        {"NoGraphics", noGraphics,
         QStringList{"Kind: True Tessaline"} + StartLabels +
             QStringList{"Compressed GUI Data: no", "palette : 4 colours",
                         "Same colours in the palette: 2", "Graphics : 0 items"},
         "True Tessaline\nNo graphics!\n", 1},
        {"DecodeMismatchIsNoError", shortRecord,
         QStringList{"Kind: True Tessaline"} + StartLabels +
             QStringList{"Compressed GUI Data: no", "palette : 4 colours",
                         "Same colours in the palette: 2", "Graphics : 1 items",
                         "001 - ID :  : 00000010  4 x 1, data 5, pixels 6"},
         "True Tessaline\nErreur de décompression\n", 0},
        {"CorruptCompressedBody",
         generators::FirmwareAround(corruptSlot, {.BytesBefore = 100, .BytesAfter = 50}),
         QStringList{"Kind: firmware image at offset 100"} + Header(SizeOf(packedSlot)) +
             QStringList{"Compressed GUI Data: no"} + EmptyCounts,
         "data error\n", 1},
    };
}

TEST(Info, PrintsWhatTheWindowShows) {
    QTemporaryDir dir;
    for (const InfoCase& c : InfoCases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("input.bin"));
        WriteBytes(path, c.file);
        const ToolResult result = RunTool({"info", path});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(Lines(result.out), c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(Info, UnreadableFileIsAnError) {
    QTemporaryDir dir;
    const ToolResult result = RunTool({"info", dir.filePath(QStringLiteral("missing.bin"))});
    EXPECT_EQ(result.exitCode, 1);
    // Only the file's name is looked for; the rest of the message is left open.
    EXPECT_TRUE(result.err.contains(QStringLiteral("missing.bin"))) << result.err.toStdString();
    EXPECT_EQ(result.out, "") << "nothing was read, so nothing is shown";
}

} // namespace
} // namespace tessaline::clitest
