// A graphic whose bitmap cannot be made (larger than Qt lets a picture be) is an error naming
// it, and the graphics after it are still exported: by the document's Graphics "Extract" and
// by the tool's export. A graphic without a pixel has no bitmap to make: it is passed over in
// silence.
#include "RecordingInterface.h"
#include "document/Bitmaps.h"
#include "document/Document.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace tessaline::hostile {
namespace {

// Error texts and file names show the ID in decimal, so the tests look for 65623.
constexpr std::uint32_t UnmadeId = 0x10057; // 65623
constexpr std::uint32_t NeighbourId = 7;

struct UnmadeGraphic {
    const char* Name;
    std::uint16_t Width;
    std::uint16_t Height;
    bool Quiet; // no pixel: no message, and the export succeeds
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const UnmadeGraphic& g, std::ostream* out) {
    *out << g.Name;
}

// The graphic that cannot be drawn first, then a small one.
Bytes SectionWith(const UnmadeGraphic& g) {
    // The record is sound in its lengths, a 24-byte head plus 4 data bytes making 28, and small to
    // decode. Only Height and Width, which PixelCount does not follow, make its bitmap impossible.
    // The neighbour is consistent: 2 x 4 = 8 pixels.
    return testsupport::SectionBuilder()
        .palette(testsupport::TintedGreys())
        .crafted({.RecordLength = 28,
                  .ID = UnmadeId,
                  .PixelCount = 16,
                  .DataLength = 4,
                  .Height = g.Height,
                  .Width = g.Width},
                 Bytes{0x10, 0x03, 0x00, 0x00})
        .record(NeighbourId, 8, 2, 4, Bytes{0x08, 0x22})
        .stream();
}

std::string ExpectedError(const UnmadeGraphic& g) {
    return "Cannot make the bitmap of graphic ID 65623 (" + std::to_string(g.Width) + " x " +
           std::to_string(g.Height) + ")";
}

class ExportLimitTest : public ::testing::TestWithParam<UnmadeGraphic> {
protected:
    // ASSERT macros return from the function on failure, which works in SetUp but not in a
    // constructor. The file is closed when it goes out of scope, so its bytes are on disk before a
    // test opens it.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        sectionPath_ = folder_.filePath(QStringLiteral("section.GUI"));
        QFile file(sectionPath_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = SectionWith(GetParam());
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir folder_;
    QString sectionPath_;
};

TEST_P(ExportLimitTest, DocumentReportsTheGraphicAndExportsTheOthers) {
    RecordingInterface ui;
    Document document(ui);
    RunCommand(ui, [&] { commands::LoadFileAt(document, ui, sectionPath_); });
    // Both graphics load; the odd size matters only once a bitmap is made.
    ASSERT_EQ(document.graphics().count(), 2);
    // Drops the messages of the load, so the summary below holds those of the extraction alone.
    ui.clear();

    try {
        // This throws for the graphics without a pixel too. Passing over them in silence is
        // therefore up to the export, not to MakeGraphicBitmap.
        MakeGraphicBitmap(document.graphics().at(0), document.palette().DisplayPalette());
        ADD_FAILURE() << "a bitmap was made";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), ExpectedError(GetParam()));
    }

    // The command still counts as successful: a graphic that fails is reported without ending the
    // run.
    EXPECT_TRUE(RunCommand(ui, [&] { commands::ExtractGraphics(document, ui); }));
    EXPECT_EQ(ui.summary(), GetParam().Quiet ? "" : "error: " + ExpectedError(GetParam()));
    const QDir pictures(document.paths().pictureOutputFolder());
    EXPECT_EQ(pictures.entryList(QDir::Files), QStringList{QStringLiteral("Im_ID_7.bmp")});
}

TEST_P(ExportLimitTest, ToolReportsTheGraphicAndExportsTheOthers) {
#ifndef TESSALINE_TOOL
    GTEST_SKIP() << "the tessaline tool is not part of this build";
#else
    const QString out = folder_.filePath(QStringLiteral("out"));
    QProcess tool;
    tool.start(QStringLiteral(TESSALINE_TOOL), {QStringLiteral("export"), sectionPath_, out});
    // The limit is in milliseconds, 110 seconds. The call also returns false if the tool could not
    // be started.
    ASSERT_TRUE(tool.waitForFinished(110000));
    const std::string err = tool.readAllStandardError().toStdString();
    if (GetParam().Quiet) {
        EXPECT_EQ(tool.exitCode(), 0) << err;
        EXPECT_EQ(err, "True Tessaline\n"); // the load's own box, nothing more
    } else {
        EXPECT_EQ(tool.exitCode(), 1) << err;
        // A search, not a comparison, because the tool may print other lines around the error.
        EXPECT_NE(err.find(ExpectedError(GetParam())), std::string::npos) << err;
    }
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/Im_ID_7.bmp")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/Im_ID_65623.bmp")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/section.GUI")));
#endif
}

// One case has sides of 65535, the largest a 16-bit field can state; the other two have no pixel
// because one side is 0. The names become part of the test names, so they must be unique and keep
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Unmade, ExportLimitTest,
                         ::testing::Values(UnmadeGraphic{"side_65535", 0xFFFF, 0xFFFF, false},
                                           UnmadeGraphic{"no_pixel", 0, 4, true},
                                           UnmadeGraphic{"no_row", 4, 0, true}),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace
} // namespace tessaline::hostile
