/*
 * Runs the extract commands end to end and compares what lands on disk with the generated input. A
 * test writes a built file through `Session`, loads it, runs a command on `s.doc` inside `s.run`,
 * then reads the output back. The load has to come first, because the output folder and some
 * output names follow from the loaded file. `s.ui` stands in for the user: it records message
 * boxes, supplies scripted answers and counts the pending-event runs during a graphics extract.
 * The last test bypasses the commands and calls `MakeGraphicBitmap` directly.
 */
#include "document/Bitmaps.h"
#include "document/QtColour.h"
#include "document/Session.h"
#include "document/commands/Commands.h"

#include <QDir>
#include <QFile>
#include <deque>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// A `QRgb` carries alpha in its top byte, while the expected colours here are plain values such as
// 0x666666, so samples are converted before they are compared.
DisplayColour PixelAt(const QImage& image, int x, int y) {
    return FromQRgb(image.pixel(x, y));
}

TEST(Export, PaletteSheetsNeverOverwriteEarlierOnes) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(1).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(s.run([&] { commands::ExtractPalette(s.doc); }));
    EXPECT_EQ(QDir(s.path("Tessaline/Ressource/Pallete")).entryList(QDir::Files),
              (QStringList{"palette.bmp", "palette1.bmp", "palette2.bmp"}));

    // The last sheet is probed, so a numbered copy is shown to be a full sheet and not just a
    // reserved name.
    const QImage sheet(s.path("Tessaline/Ressource/Pallete/palette2.bmp"));
    // The sheet is a 16 by 16 grid with a pitch of 16 pixels: 14 of colour, then 2 of gap. The
    // last cell starts at 16 * 15 = 240 and ends at 253, and one closing gap pixel at 254 makes
    // the side 255.
    ASSERT_EQ(sheet.size(), QSize(255, 255));
    const auto& colours = s.doc.palette().DisplayPalette();
    const struct {
        int x, y;
        DisplayColour colour;
    } probes[] = {
        {0, 0, colours[0]},
        {13, 13, colours[0]},
        {14, 0, 0},
        {16 * 3, 16 * 2, colours[35]},
        {16 * 15 + 13, 16 * 15 + 13, colours[255]},
        {254, 254, 0},
        {20, 15, 0},
    };
    for (const auto& p : probes)
        EXPECT_EQ(PixelAt(sheet, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(Export, BareLoadsDropTheToolFolderLevel) {
    const struct {
        const char* name;
        bool bareStream;
    } cases[] = {{"bare stream", true}, {"bare container", false}};
    // Both forms of the same section must give the same folder layout and the same loaded stream;
    // only the number of boxes differs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const SectionBuilder section =
            SectionBuilder().filled(65623, 5, 2, 3).palette(GreyPalette(7));
        const Bytes stream = section.stream();
        const Bytes file = c.bareStream ? stream : section.firmware(true, 0);
        s.write("sec.GUI", file);
        ASSERT_TRUE(s.load("sec.GUI"));
        // Boxes from the load are dropped, so the count below covers the three extract commands
        // alone.
        s.ui.Boxes.clear();
        ASSERT_TRUE(s.run([&] { commands::ExtractPalette(s.doc); }));
        ASSERT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
        ASSERT_TRUE(s.run([&] { commands::ExtractTessaline(s.doc, s.ui); }));
        EXPECT_TRUE(s.exists("Ressource/Pallete/palette.bmp"));
        EXPECT_TRUE(s.exists("Ressource/Picture/Im_ID_65623.bmp"));
        // "&Extract Tessaline" aims straight into the file's folder, at the loaded file: the
        // container is kept unless the user says Yes, a stream is the same bytes already.
        EXPECT_EQ(s.read("sec.GUI"), file);
        // The container case gets one confirmation, and with no answer queued the file stays as it
        // was. The stream case asks nothing.
        EXPECT_EQ(s.ui.Boxes.size(), c.bareStream ? 0u : 1u);
        EXPECT_EQ(s.doc.loadedStream(), stream);
        EXPECT_FALSE(s.exists("Tessaline"));
    }
}

// The loaded file is the one last chosen for loading, compared by device and inode when the
// extract is written, so links to it count and a failed later load moves it.
TEST(Export, ExtractTessalineAsksBeforeReplacingTheLoadedFile) {
    const QString question =
        "\"%1\" is the file that was loaded. Replace it with the extracted Tessaline?";
    const SectionBuilder section = SectionBuilder().filled(3, 4, 1, 2).palette(GreyPalette(7));
    const Bytes stream = section.stream();
    const Bytes container = section.firmware(false, 0);
    const struct {
        const char* name;
        const char* loaded; // the file chosen for loading, beside sec.bin
        const char* link;   // made a symbolic link to sec.bin when set
        // Consumed by the confirmation box; an empty queue stands for a box closed without an
        // answer, which must count as No.
        std::deque<bool> answers;
        bool replaced;
    } cases[] = {
        {"No", "sec.GUI", nullptr, {false}, false},
        {"closed", "sec.GUI", nullptr, {}, false},
        {"Yes", "sec.GUI", nullptr, {true}, true},
        {"a link to the loaded file", "sec.bin", "sec.GUI", {false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // The container always goes into the file that is loaded. In the link case that is
        // sec.bin, and sec.GUI, the name the extract will aim at, only points to it.
        s.write(c.link ? "sec.bin" : c.loaded, container);
        if (c.link) {
            ASSERT_TRUE(QFile::link(s.path("sec.bin"), s.path(c.link)));
        }
        ASSERT_TRUE(s.load(c.loaded));
        s.ui.Boxes.clear();
        s.ui.ConfirmationAnswers = c.answers;
        ASSERT_TRUE(s.run([&] { commands::ExtractTessaline(s.doc, s.ui); }));
        EXPECT_EQ(s.ui.Boxes, (std::vector<Box>{{BoxKind::Confirmation, question.arg("sec.GUI")}}));
        // Reading through sec.GUI follows the link, so in the link case this also shows that
        // sec.bin still holds the container.
        EXPECT_EQ(s.read("sec.GUI"), c.replaced ? stream : container);
    }

    // A container that fails to inflate keeps the earlier stream loaded, but it is the file
    // that was read: its extract would land on it.
    Session s;
    s.write("good.GUI", container);
    Bytes broken = section.firmware(true, 0);
    // Inverting all eight bits is sure to change the byte, whatever its value was.
    broken[130] ^= 0xFF;
    s.write("broken.GUI", broken);
    ASSERT_TRUE(s.load("good.GUI"));
    ASSERT_FALSE(s.load("broken.GUI"));
    s.ui.Boxes.clear();
    ASSERT_TRUE(s.run([&] { commands::ExtractTessaline(s.doc, s.ui); }));
    // The question must name broken.GUI although the stream being extracted came from good.GUI. No
    // answer is queued, so the broken file must survive unchanged.
    EXPECT_EQ(s.ui.Boxes, (std::vector<Box>{{BoxKind::Confirmation, question.arg("broken.GUI")}}));
    EXPECT_EQ(s.read("broken.GUI"), broken);
}

// The ID 65623 does not fit in 16 bits (it would wrap to 87), so the file name also shows that the
// ID is kept whole.
TEST(Export, GraphicsAreSavedAtTheirWidthNamedByDecimalId) {
    Session s;
    s.write("fw.bin", SectionBuilder()
                          .filled(65623, 5, 2, 3)
                          .filled(9, 2, 2, 4)
                          .filled(9, 3, 1, 5)
                          .palette(GreyPalette(7))
                          .firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    // Pending events run once per graphic, and the overwritten duplicate counts too, hence 3 runs
    // for 2 files.
    EXPECT_EQ(s.ui.PendingEventRuns, 3);

    const QString folder = QStringLiteral("Tessaline/Ressource/Picture/");
    const QImage first(s.path(folder + "Im_ID_65623.bmp"));
    ASSERT_EQ(first.size(), QSize(5, 2));
    // (4, 1) is the last pixel of the 5 x 2 graphic, which was filled with index 3.
    EXPECT_EQ(PixelAt(first, 4, 1), s.doc.palette().DisplayPalette()[3]);
    // Two graphics with the same ID: the later one stays.
    EXPECT_EQ(QImage(s.path(folder + "Im_ID_9.bmp")).size(), QSize(3, 1));
    // Offset 28 is the low byte of the bit count in a BMP header: 14 bytes of file header plus 14
    // into the info header.
    EXPECT_EQ(s.read(folder + "Im_ID_65623.bmp")[28], 24);

    ASSERT_TRUE(s.run([&] { commands::ExtractTessaline(s.doc, s.ui); }));
    EXPECT_EQ(s.read("Tessaline/fw.GUI"), s.doc.loadedStream());
}

// Pending events run before a graphic is written, so a load can replace the list in the middle of
// the loop. Run 1 precedes Im_ID_1.bmp; run 2 loads a one-graphic file, so the second position no
// longer exists and the loop must end without writing from the new list. Ending early is not an
// error: `run` still returns true.
TEST(Export, GraphicsExtractStopsWhenALoadShortensTheListMeanwhile) {
    Session s;
    s.write("five.bin", SectionBuilder().graphics(5).palette(GreyPalette(7)).firmware(true));
    s.write("one.bin", SectionBuilder().graphics(1, 40).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("five.bin"));
    s.ui.OnPendingEvents = [&] {
        if (s.ui.PendingEventRuns == 2)
            s.load("one.bin");
    };
    ASSERT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    EXPECT_EQ(QDir(s.path("Tessaline/Ressource/Picture")).entryList(QDir::Files),
              QStringList{"Im_ID_1.bmp"});
    EXPECT_EQ(s.ui.PendingEventRuns, 2);
}

TEST(Export, BlockedOutputFolderFailsWithAnErrorBox) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    s.write("Tessaline/Ressource/Picture", Bytes{1}); // a file where the folder should be
    EXPECT_FALSE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    // One box for two graphics: the command gives up at the first file it cannot write instead of
    // failing again for the next.
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(s.ui.Boxes[0].Kind, BoxKind::Error);
    EXPECT_TRUE(s.ui.Boxes[0].Text.contains("Im_ID_1.bmp")) << s.ui.Boxes[0].Text.toStdString();
}

TEST(Export, HugeGraphicIsRefusedNamingIt) {
    Session s;
    // The record claims 65535 x 65535 but holds a few pixels.
    const Bytes stream =
        SectionBuilder().record(321, 4, 65535, 65535, Bytes{4, 1}).palette(GreyPalette()).stream();
    s.write("huge.GUI", stream);
    ASSERT_TRUE(s.load("huge.GUI"));
    // The graphic is reported on its own and the command goes on with the others.
    EXPECT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    ASSERT_FALSE(s.ui.Boxes.empty());
    // Only the last box is compared, since boxes from the load were not cleared.
    EXPECT_EQ(s.ui.Boxes.back(),
              (Box{BoxKind::Error, "Cannot make the bitmap of graphic ID 321 (65535 x 65535)"}));
}

TEST(Export, ShortPixelsReadAsIndexZero) {
    std::array<DisplayColour, 256> colours{};
    // Index 0 gets a colour other than black, so a pixel painted with it can be told from one
    // never painted.
    colours[0] = 0x111111;
    colours[6] = 0x666666;
    TGFX graphic;
    graphic.Width = 3;
    graphic.Height = 2;
    // One filler byte follows each row, so a row takes 3 + 1 = 4 bytes and two rows would need 8.
    // With 5 bytes present, (0, 1) reads offset 4, the last one, and (1, 1) would read offset 5,
    // which is missing and falls back to index 0. If the filler were ignored, (1, 1) would read
    // offset 4 and come out as 0x666666.
    graphic.RowFill = 1;
    graphic.Pixels = {6, 6, 6, 6, 6};
    const QImage bitmap = MakeGraphicBitmap(graphic, colours);
    EXPECT_EQ(PixelAt(bitmap, 2, 0), 0x666666u);
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0x666666u);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0x111111u);
}

} // namespace
} // namespace tessaline::testing
