// tessaline patch and apply: a mod of the sample out as a BPS patch and back, and every way
// apply refuses a patch, with nothing written.

#include "Files.h"
#include "ToolRun.h"
#include "support/SectionBuilder.h"
#include "support/TestBytes.h"
#include "support/TestPalettes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// Runs the command-line tool as a user would and judges it by exit code, messages and the files it
// leaves. One helper builds a modified sample through export, repaint and build; the tests turn it
// into a patch, apply that, and compare the bytes. The other tests use small files made on the
// spot, where the damage or the expected result is known exactly. Each test works in its own
// temporary folder, and a refusal must also leave the output file absent or the inputs unchanged.
const QString SamplePath = QStringLiteral(TESSALINE_SAMPLE);

// Builds the checksum text as the tool's messages print it. The upper-casing covers the digits
// alone, so the prefix keeps its small x: a value of 0xAB12 gives "0x0000AB12".
QString Crc(ByteView bytes) {
    const auto crc = crc32(0, bytes.data(), static_cast<uInt>(bytes.size()));
    return "0x" + QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

// Counts differing positions in the common length, then adds the difference in length. With 5
// bytes against 3 and one mismatch this is 1 + 5 - 3 = 3. Adding the larger size before
// subtracting the smaller keeps the unsigned sum from wrapping.
std::size_t ChangedBytes(ByteView a, ByteView b) {
    std::size_t changed = 0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        changed += a[k] != b[k];
    return changed + std::max(a.size(), b.size()) - std::min(a.size(), b.size());
}

// The sample with two pixels of its first graphic drawn in a new colour, built by the tool.
QString BuildModOfSample(const QTemporaryDir& dir) {
    const QString pictures = dir.filePath("pictures");
    const QString mod = dir.filePath("mod.bin");
    // The checks here are EXPECT because ASSERT returns without a value and cannot be used in a
    // function that returns a QString. After a failure the helper therefore runs on.
    EXPECT_EQ(RunTool({"export", SamplePath, pictures}).exitCode, 0);
    const QString first = pictures + "/Im_ID_512.bmp";
    QImage picture(first);
    picture.setPixelColor(3, 3, QColor(0x12, 0xEE, 0x34));
    picture.setPixelColor(10, 12, QColor(0x12, 0xEE, 0x34));
    // Saved over the exported file, so the build takes this picture in its edited form and the
    // others as they were exported.
    EXPECT_TRUE(picture.save(first, "BMP"));
    EXPECT_EQ(RunTool({"build", SamplePath, "--graphics", pictures, "-o", mod}).exitCode, 0);
    return mod;
}

TEST(Patch, AModOfTheSampleGoesOutAsAPatchAndComesBackWholeFromIt) {
    QTemporaryDir dir;
    const QString mod = BuildModOfSample(dir);
    const QString patch = dir.filePath("mod.bps");
    const QString applied = dir.filePath("applied.bin");

    const ToolResult made = RunTool({"patch", SamplePath, mod, "-o", patch});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.out + made.err, "");
    const Bytes original = ReadBytes(SamplePath);
    const Bytes modified = ReadBytes(mod);
    const std::size_t changed = ChangedBytes(original, modified);
    // Guards the size check below and the comparison after it: a mod equal to the sample would let
    // both pass without testing much.
    EXPECT_GT(changed, 100u);
    // Ties the patch's size to the size of the change, not of the file, with 256 bytes to spare
    // for everything besides the changed bytes.
    EXPECT_LE(ReadBytes(patch).size(), changed + 256);

    const ToolResult apply = RunTool({"apply", SamplePath, patch, "-o", applied});
    ASSERT_EQ(apply.exitCode, 0) << apply.err.toStdString();
    EXPECT_TRUE(ReadBytes(applied) == modified);
    EXPECT_EQ(RunTool({"diff", mod, applied}).exitCode, 0);
    // Shows that diff does tell files apart, so the 0 on the line before means equality.
    EXPECT_EQ(RunTool({"diff", SamplePath, applied}).exitCode, 1);
}

// A patch written out by hand with every action kind, through the tool.
TEST(Patch, ApplyCarriesOutEveryActionKind) {
    QTemporaryDir dir;
    const Bytes source = FromText("ABCDEFGHIJ");
    const Bytes target = FromText("ABCxyHIJABxyHIIIIII");
    // The action bytes fit these two texts only. A change to either text means rewriting them,
    // along with the lengths 10 and 19 passed to the checksums below.
    Bytes patch = Concat(FromText("BPS1"), Bytes{0x8A, 0x93, 0x80, 0x88, 0x85, 'x', 'y', 0x8A, 0x8E,
                                                 0x86, 0x95, 0x8F, 0x86, 0x93, 0x8C});
    AppendLE32(patch, static_cast<std::uint32_t>(crc32(0, source.data(), 10)));
    AppendLE32(patch, static_cast<std::uint32_t>(crc32(0, target.data(), 19)));
    // Has to come last: a BPS patch ends with the checksums of source, target and patch, and this
    // one covers all bytes before it, the other two included.
    AppendLE32(patch,
               static_cast<std::uint32_t>(crc32(0, patch.data(), static_cast<uInt>(patch.size()))));
    WriteBytes(dir.filePath("source.txt"), source);
    WriteBytes(dir.filePath("hand.bps"), patch);

    const ToolResult result = RunTool(
        {"apply", dir.filePath("source.txt"), dir.filePath("hand.bps"), "-o", dir.filePath("out")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(ReadBytes(dir.filePath("out")) == target);
}

TEST(Patch, ApplyRefusesAPatchForAnotherFile) {
    QTemporaryDir dir;
    const QString mod = BuildModOfSample(dir);
    const QString patch = dir.filePath("mod.bps");
    const QString out = dir.filePath("out.bin");
    ASSERT_EQ(RunTool({"patch", SamplePath, mod, "-o", patch}).exitCode, 0);

    // The mod is the patch's target, not its source, so the source checksum cannot match.
    const ToolResult result = RunTool({"apply", mod, patch, "-o", out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "This patch is for a file with CRC-32 " + Crc(ReadBytes(SamplePath)) +
                              "; \"mod.bin\" has " + Crc(ReadBytes(mod)) + "\n");
    EXPECT_FALSE(QFile::exists(out));
}

// A patch cut short, changed, or not a patch at all: refused with the reason, nothing
// written. A cut patch reads its checksums from the wrong place, so the first check already
// fails; the second line says why.
TEST(Patch, ApplyRefusesACutOrDamagedPatch) {
    QTemporaryDir dir;
    const Bytes original = SectionBuilder().graphics(6).palette(GreyPalette(0)).firmware(true);
    Bytes modified = original;
    // Changes 86 bytes, at 300, 307 and so on to 895, so the section must be at least 896 bytes
    // long. XOR with a non-zero value alters every byte it touches.
    for (std::size_t k = 300; k < 900; k += 7)
        modified[k] ^= 0x33;
    const QString originalPath = dir.filePath("original.bin");
    WriteBytes(originalPath, original);
    WriteBytes(dir.filePath("modified.bin"), modified);
    const QString patchPath = dir.filePath("good.bps");
    ASSERT_EQ(
        RunTool({"patch", originalPath, dir.filePath("modified.bin"), "-o", patchPath}).exitCode,
        0);
    const Bytes patch = ReadBytes(patchPath);

    Bytes changedAction = patch;
    changedAction[patch.size() / 2] ^= 0x01;
    Bytes changedTarget = patch;
    // The last 12 bytes are three checksums of 4 bytes each. The target's lies 8 to 5 bytes from
    // the end, so 6 from the end falls inside it.
    changedTarget[patch.size() - 6] ^= 0x01; // the target checksum
    // The same, with the patch's own checksum made to match: only the result shows it.
    Bytes wrongTarget(changedTarget.begin(), changedTarget.end() - 4);
    AppendLE32(wrongTarget, static_cast<std::uint32_t>(crc32(
                                0, wrongTarget.data(), static_cast<uInt>(wrongTarget.size()))));
    // Each message is compared as a prefix, since some go on with checksums that are not worked
    // out here. The name also becomes the file name, so it must match the one quoted in the
    // message.
    const struct {
        const char* name;
        Bytes patch;
        QString message;
    } cases[] = {
        {"cut", Bytes(patch.begin(), patch.begin() + 60), "This patch is for a file with CRC-32 "},
        {"changed action", changedAction,
         "\"changed action.bps\" is damaged: it states the checksum "},
        {"changed checksum", changedTarget,
         "\"changed checksum.bps\" is damaged: it states the checksum "},
        {"wrong target", wrongTarget,
         "Cannot apply \"wrong target.bps\": the result has CRC-32 " + Crc(modified) +
             ", the patch states "},
        {"cut to its magic", FromText("BPS1"),
         "Cannot apply \"cut to its magic.bps\": it is not a BPS patch: it ends before its header "
         "and checksums\n"},
        {"not a patch", Bytes(original.begin(), original.begin() + 64),
         "Cannot apply \"not a patch.bps\": it is not a BPS patch: it does not begin with "
         "\"BPS1\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString damaged = dir.filePath(QString(c.name) + ".bps");
        const QString out = dir.filePath("out.bin");
        WriteBytes(damaged, c.patch);
        const ToolResult result = RunTool({"apply", originalPath, damaged, "-o", out});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.startsWith(c.message)) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    // Runs the first case again, on the file the loop left behind, to look at the whole message
    // where the loop checked only its start.
    const ToolResult cut =
        RunTool({"apply", originalPath, dir.filePath("cut.bps"), "-o", dir.filePath("out.bin")});
    EXPECT_EQ(Lines(cut.err).size(), 2);
    EXPECT_TRUE(Lines(cut.err).last().startsWith("\"cut.bps\" is damaged: "))
        << cut.err.toStdString();
}

// Neither command writes over a file it reads.
TEST(Patch, NeitherCommandWritesOverAnInput) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.bin");
    const QString b = dir.filePath("b.bin");
    const QString patch = dir.filePath("ab.bps");
    WriteBytes(a, Bytes(300, 1));
    WriteBytes(b, Bytes(300, 2));
    ASSERT_EQ(RunTool({"patch", a, b, "-o", patch}).exitCode, 0);
    // Taken before the refused runs, so that the last check can show the patch file came through
    // them unchanged.
    const Bytes patchBytes = ReadBytes(patch);
    // Names every input of both commands as the output once.
    const QStringList refused[] = {
        {"patch", a, b, "-o", a},
        {"patch", a, b, "-o", b},
        {"apply", a, patch, "-o", a},
        {"apply", a, patch, "-o", patch},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolResult result = RunTool(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.endsWith("is one of the files read: write to another file\n"))
            << result.err.toStdString();
    }
    // The exit code alone would not show an input that was emptied before the refusal, so the
    // contents are compared too.
    EXPECT_TRUE(ReadBytes(a) == Bytes(300, 1));
    EXPECT_TRUE(ReadBytes(b) == Bytes(300, 2));
    EXPECT_TRUE(ReadBytes(patch) == patchBytes);
}

} // namespace
} // namespace tessaline::clitest
