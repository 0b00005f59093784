// tessaline diff: the report as text and as JSON, and diff(1)'s exit statuses.

#include "Files.h"
#include "ToolRun.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// The path comes from the build as a macro, which has to expand to a string literal because
// QStringLiteral takes nothing else.
const QString SamplePath = QStringLiteral(TESSALINE_SAMPLE);

// Two firmware images 256 bytes before and after their slots: B has three pixels of graphic
// 0x10 changed, graphic 0x11 resized, graphic 0x12 only in A, palette entry 2 another grey, and
// two bytes changed before the slot.
struct ModPair {
    // Both paths lie in the QTemporaryDir given to WriteModPair, so the files are gone once that
    // object is destroyed.
    QString a;
    QString b;
};

ModPair WriteModPair(const QTemporaryDir& dir) {
    // Two rows of four pixels. A's graphic is filled with 1, so the 2s at positions 2, 3 and 7 are
    // the three changed pixels the tests count on.
    const std::uint8_t changed[] = {1, 1, 2, 2, 1, 1, 1, 2};
    const Bytes a = SectionBuilder()
                        .filled(0x10, 4, 2, 1)
                        .filled(0x11, 3, 3, 1)
                        .filled(0x12, 2, 1, 1)
                        .palette(GreyPalette(0))
                        .yts()
                        .firmware(true);
    Bytes b = SectionBuilder()
                  .pixels(0x10, 4, 2, changed)
                  .filled(0x11, 3, 4, 1)
                  .palette([] {
                      PaletteEntries entries = GreyPalette(0);
                      // Raw FF808064 in place of FF808002: 100 is 0x64, which the reports show as
                      // #646464.
                      entries[2] = Grey(100);
                      return entries;
                  }())
                  .yts()
                  .firmware(true);
    // XOR with 0xFF changes a byte whatever it held. Offsets 20 and 21 lie below 256, where the
    // slot begins, so the section stays as built, and being neighbours they are reported as one
    // range of two bytes.
    b[20] ^= 0xFF;
    b[21] ^= 0xFF;
    ModPair pair{dir.filePath("original.bin"), dir.filePath("mod.bin")};
    WriteBytes(pair.a, a);
    WriteBytes(pair.b, b);
    return pair;
}

// Equality is tried on one file against itself, where every part can be compared, and on two kinds
// of file, where the parts that only the firmware has must not turn the status into 1.
TEST(Diff, SameSectionsExitWithZero) {
    QTemporaryDir dir;
    const SectionBuilder section = SectionBuilder().graphics(3).palette(GreyPalette(0)).yts();
    const QString firmware = dir.filePath("fw.bin");
    const QString stream = dir.filePath("fw.GUI");
    WriteBytes(firmware, section.firmware(true));
    WriteBytes(stream, section.stream());

    const ToolResult same = RunTool({"diff", SamplePath, SamplePath});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(Lines(same.out).last(), "result: identical");
    // The newlines on both sides make the text match a whole line and not a part of one.
    EXPECT_TRUE(same.out.contains("\noutside the section: identical\n"));

    // The firmware and the stream it holds: the same section in two kinds of file.
    const ToolResult kinds = RunTool({"diff", firmware, stream});
    EXPECT_EQ(kinds.exitCode, 0) << kinds.out.toStdString();
    // The first two lines name the files by their temporary paths, so they are skipped. The rest
    // is compared whole, which also shows that no line about compression, the stored section or
    // the bytes outside it is printed for this pair.
    EXPECT_EQ(Lines(kinds.out).mid(2),
              (QStringList{"header: not compared (only A holds a container)",
                           "body stream: identical, " + QString::number(section.stream().size()) +
                               " bytes",
                           "graphics: 3 in both, identical", "palette: identical",
                           "YTS block: identical, 44 bytes", "result: identical"}));
}

TEST(Diff, PrintsWhatDiffersAndExitsWithOne) {
    QTemporaryDir dir;
    const ModPair pair = WriteModPair(dir);
    const ToolResult result = RunTool({"diff", pair.a, pair.b});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "");
    const QStringList lines = Lines(result.out);
    // Stops the test before lines[0] and lines[1] are indexed in a report that is too short. The
    // full count is checked only after these two, so that a wrong heading is still shown when the
    // count is wrong as well.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "A: " + pair.a + " (firmware image at offset 256, 66048 bytes)");
    EXPECT_EQ(lines[1], "B: " + pair.b + " (firmware image at offset 256, 66048 bytes)");
    // Seven lines checked one by one, 0 to 6, and the ten compared as a list below.
    ASSERT_EQ(lines.size(), 17);
    // The sizes of the compressed sections are zlib's to decide.
    EXPECT_EQ(lines[2], "header: 1 field differs");
    EXPECT_TRUE(lines[3].startsWith("  size: ")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "compression: compressed in both");
    EXPECT_EQ(lines[5], "stored section: differs");
    EXPECT_TRUE(lines[6].startsWith("body stream: ") && lines[6].endsWith(" bytes, differs"))
        << lines[6].toStdString();
    // IDs are printed as eight hex digits. The number in brackets runs from 001 in the order A was
    // built, so the removed graphic, which B lacks, still has its 003. Sizes are width x height:
    // 0x11 grows from three rows to four.
    EXPECT_EQ(lines.mid(7), (QStringList{
                                "graphics: 3 -> 2, 3 graphics differ",
                                "  changed  ID 00000010 (001): 4 x 2, 3 pixels changed",
                                "  resized  ID 00000011 (002): 3 x 3 -> 3 x 4",
                                "  removed  ID 00000012 (003): 2 x 1",
                                "palette: 1 entry differs",
                                "  entry 2: raw FF808002 -> FF808064, colour #020202 -> #646464",
                                "YTS block: identical, 44 bytes",
                                "outside the section: 1 range differs",
                                "  0x00000014 to 0x00000015, 2 bytes",
                                "result: different",
                            }));
}

// Twelve single bytes changed before the sample's slot: ten listed, then a count.
TEST(Diff, ListsTenRangesOutsideTheSlotThenCountsTheRest) {
    QTemporaryDir dir;
    Bytes changed = ReadBytes(SamplePath);
    // Steps of 16 keep the changed bytes apart, so they cannot join into longer ranges. They fall
    // at 0x00, 0x10 and so on up to 0xB0.
    for (std::size_t k = 0; k < 12; ++k)
        changed[k * 16] ^= 0x01;
    const QString path = dir.filePath("changed.bin");
    WriteBytes(path, changed);
    const ToolResult result = RunTool({"diff", SamplePath, path});
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = Lines(result.out);
    // indexOf gives -1 when the line is absent, and the assertion then ends the test before the
    // offsets from it are used.
    const qsizetype at = lines.indexOf("outside the section: 12 ranges differ");
    ASSERT_GE(at, 0) << result.out.toStdString();
    EXPECT_EQ(lines.mid(at + 1, 2), (QStringList{"  0x00000000, 1 byte", "  0x00000010, 1 byte"}));
    // The tenth range has k = 9, so its offset is 9 * 16 = 0x90. The two left over, at 0xA0 and
    // 0xB0, are the "2 more".
    EXPECT_EQ(lines[at + 10], "  0x00000090, 1 byte");
    EXPECT_EQ(lines[at + 11], "  and 2 more");
    EXPECT_EQ(lines.mid(at + 12), QStringList{"result: different"});
}

// Uses the same pair as the text report, so a change to WriteModPair has to be followed in both
// tests.
TEST(Diff, JsonHoldsTheSameFactsAndReadsBack) {
    QTemporaryDir dir;
    const ModPair pair = WriteModPair(dir);
    const ToolResult result = RunTool({"diff", "--json", pair.a, pair.b});
    EXPECT_EQ(result.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
    const QJsonObject root = document.object();

    EXPECT_EQ(root["format"].toString(), "tessaline-diff");
    EXPECT_EQ(root["version"].toInt(), 1);
    EXPECT_TRUE(root["differs"].toBool());
    EXPECT_EQ(root["a"]["kind"].toString(), "firmware");
    EXPECT_EQ(root["a"]["sectionOffset"].toInt(), 256);
    EXPECT_EQ(root["a"]["header"]["name"].toString(), "Tessaline");
    EXPECT_EQ(root["b"]["compression"].toString(), "compressed");
    EXPECT_EQ(root["b"]["graphics"].toInt(), 2);
    EXPECT_FALSE(root["header"]["identical"].toBool());
    EXPECT_EQ(root["header"]["changes"][0]["field"].toString(), "size");
    EXPECT_TRUE(root["compression"]["identical"].toBool());
    EXPECT_FALSE(root["storedSection"]["identical"].toBool());

    const QJsonArray graphics = root["graphics"]["changes"].toArray();
    // The size is asserted first because the entries are then read by index; they come in the
    // order changed, resized, removed.
    ASSERT_EQ(graphics.size(), 3);
    EXPECT_EQ(graphics[0]["change"].toString(), "changed");
    EXPECT_EQ(graphics[0]["id"].toInt(), 0x10);
    EXPECT_EQ(graphics[0]["pixelsChanged"].toInt(), 3);
    EXPECT_TRUE(graphics[0]["codeChanged"].toBool());
    EXPECT_EQ(graphics[1]["change"].toString(), "resized");
    EXPECT_EQ(graphics[1]["b"]["height"].toInt(), 4);
    EXPECT_EQ(graphics[2]["change"].toString(), "removed");
    // isNull holds only for a null that was written out. A key left out would read as undefined
    // and fail here, so the report has to name B's side even when there is none.
    EXPECT_TRUE(graphics[2]["b"].isNull());
    EXPECT_TRUE(graphics[2]["positionB"].isNull());

    const QJsonObject entry = root["palette"]["changes"][0].toObject();
    EXPECT_EQ(entry["index"].toInt(), 2);
    // Raw entries use all 32 bits: 0xFF808002 is above the largest int, so toInt would fall back
    // to 0 and toInteger is needed.
    EXPECT_EQ(entry["rawA"].toInteger(), 0xFF808002);
    EXPECT_EQ(entry["rawB"].toInteger(), 0xFF808064);
    EXPECT_EQ(entry["colourB"].toString(), "#646464");
    EXPECT_TRUE(root["yts"]["identical"].toBool());

    EXPECT_EQ(root["outside"]["state"].toString(), "different");
    EXPECT_EQ(root["outside"]["rangeCount"].toInt(), 1);
    // The same range that the text report prints as 0x00000014 to 0x00000015, here as a decimal
    // offset from the start of the file and a length.
    EXPECT_EQ(root["outside"]["ranges"][0]["offset"].toInt(), 20);
    EXPECT_EQ(root["outside"]["ranges"][0]["length"].toInt(), 2);

    // Here the option follows the paths, so it has to be accepted in either place.
    const ToolResult same = RunTool({"diff", pair.a, pair.a, "--json"});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_FALSE(QJsonDocument::fromJson(same.out.toUtf8())["differs"].toBool());
}

// Status 2 keeps a failed run apart from 1, which means that the inputs differ. Standard output
// has to stay empty, so that a script cannot take half a report for a result.
TEST(Diff, AnErrorExitsWithTwoAndPrintsNoReport) {
    QTemporaryDir dir;
    const QString noSection = dir.filePath("notes.txt");
    const QString broken = dir.filePath("broken.bin");
    // Parentheses make this 100 bytes of 'x'; braces would make a list of two bytes.
    WriteBytes(noSection, Bytes(100, 'x'));
    Bytes container = SectionBuilder().graphics(1).palette(GreyPalette(0)).container(true);
    // Only the end is cut off, so the beginning of the container is still there. The expected
    // message is therefore about reading the section, not about finding none.
    container.resize(container.size() - 20);
    WriteBytes(broken, container);
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"diff", SamplePath, dir.filePath("missing.bin")}, "Cannot open \"missing.bin\": "},
        {{"diff", noSection, SamplePath}, "No Tessaline in this file! (notes.txt)"},
        {{"diff", SamplePath, broken}, "Cannot read the section of \"broken.bin\": "},
        {{"diff", SamplePath}, "Missing arguments."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolResult result = RunTool(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // Only the beginning is compared, since the message for a missing file goes on after the
        // colon with a reason that is not fixed here.
        EXPECT_TRUE(result.err.startsWith(c.message)) << result.err.toStdString();
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace tessaline::clitest
