/*
 * Loads synthetic sections into a Session, compiles them and checks the outcome in three places:
 * the stream and slot image the document keeps, the files written to the session's folder, and the
 * boxes shown. A section must be loaded before Compile, and compiled before Insert, which copies
 * the slot image Compile left in the document into a firmware. Answers and file choices are queued
 * in the scripted ui beforehand, and its recorded boxes are cleared where a test wants to see just
 * what the next commands say.
 */
#include "document/Session.h"
#include "document/commands/Commands.h"
#include "formats/SectionContainer.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

const Box CompressQuestion{BoxKind::Confirmation, "Do you want to compress it?"};

TEST(Compile, AsksAboutCompressionOnlyAfterAPlainLoad) {
    // An empty answer queue stands for a question closed unanswered, which counts as No. The
    // compressed row has no answers because no question may come up.
    const struct {
        const char* name;
        bool loadedCompressed;
        std::deque<bool> answers;
        bool asked;
        bool compressed;
    } cases[] = {
        {"compressed load", true, {}, false, true},
        {"plain load, Yes", false, {true}, true, true},
        {"plain load, No", false, {false}, true, false},
        {"plain load, closed", false, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write("fw.bin",
                SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(c.loadedCompressed));
        ASSERT_TRUE(s.load("fw.bin"));
        s.ui.ConfirmationAnswers = c.answers;
        ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));

        EXPECT_EQ(s.ui.Boxes, c.asked ? std::vector<Box>{CompressQuestion} : std::vector<Box>{});
        // The slot image is a full 65536 bytes even for this small section, and the container is
        // read back out of it to see how the body was stored. The test copy holds the bare stream
        // instead.
        ASSERT_EQ(s.doc.slotImage().size(), SlotSize);
        EXPECT_EQ(IsPlainBody(ReadContainer(s.doc.slotImage()).Body), !c.compressed);
        EXPECT_EQ(s.read("TEssaline_TEST.GUI"), s.doc.compiledStream());
        EXPECT_TRUE(s.doc.view().isAvailable(Control::InsertInFirmware));
        EXPECT_TRUE(s.doc.view().isAvailable(Control::CreateGuiFile));
    }
}

TEST(Compile, TwiceGivesTheSameBytesAndReadsBackAsLoaded) {
    Session s;
    // The pixel counts 15 and 1 are no multiples of four, and the ID 65623 does not fit 16 bits:
    // cut to them it would come back as 87.
    s.write("fw.bin", SectionBuilder()
                          .filled(7, 5, 3, 2)
                          .filled(8, 12, 1, 4)
                          .filled(65623, 1, 1, 9)
                          .palette(GreyPalette(7))
                          .yts()
                          .firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    // Copied because the load further down replaces the document's graphics.
    const TTGFX loaded(s.doc.graphics().all().begin(), s.doc.graphics().all().end());

    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
    const Bytes stream = s.doc.compiledStream();
    const Bytes slot = s.doc.slotImage();
    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
    EXPECT_EQ(s.doc.compiledStream(), stream);
    EXPECT_EQ(s.doc.slotImage(), slot);
    EXPECT_EQ(CopyYtsBlock(stream), CopyYtsBlock(s.doc.loadedStream()));
    // Two missing blocks would also compare equal, so the block must be there.
    EXPECT_FALSE(CopyYtsBlock(stream).empty());

    // The test copy is a bare section file; loading it gives the same graphics and palette.
    ASSERT_TRUE(s.load("TEssaline_TEST.GUI"));
    ASSERT_EQ(s.doc.graphics().held(), loaded.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(s.doc.graphics().at(i).ID, loaded[i].ID);
        EXPECT_EQ(s.doc.graphics().at(i).Pixels, loaded[i].Pixels);
    }
    EXPECT_EQ(s.doc.palette().RawPalette(), GreyPalette(7));
}

TEST(Compile, InsertWritesTheSlotOverACopyOfTheChosenFirmware) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(false));
    ASSERT_TRUE(s.load("fw.bin"));
    // No makes the compiled body plain while the firmware chosen below holds a compressed one, so
    // the body in the written file shows which of the two it came from.
    s.ui.ConfirmationAnswers = {false};
    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
    s.ui.Boxes.clear();

    const Bytes target =
        SectionBuilder().graphics(5, 30).palette(GreyPalette(7)).firmware(true, 1000, 70000);
    s.write("other/rom.beta.bin", target);
    s.ui.FirmwareChoices = {s.path("other/rom.beta.bin")};
    ASSERT_TRUE(s.run([&] { commands::InsertInFirmware(s.doc, s.ui); }));

    // The base name ends at the first dot: rom.beta.bin gives rom, and the output beside it
    // becomes rom_NEW_GUI.bin.
    EXPECT_EQ(s.doc.paths().WorkFolder, s.path("other/"));
    EXPECT_EQ(s.doc.paths().BaseName, "rom");
    EXPECT_EQ(s.read("other/rom.beta.bin"), target);
    const Bytes written = s.read("other/rom_NEW_GUI.bin");
    ASSERT_EQ(written.size(), target.size());
    // The three comparisons cover the whole file: bytes 0 to 999 as in the target, 1000 to 66535
    // from the slot image, and the rest as in the target again.
    EXPECT_TRUE(std::equal(target.begin(), target.begin() + 1000, written.begin()));
    EXPECT_TRUE(
        std::equal(s.doc.slotImage().begin(), s.doc.slotImage().end(), written.begin() + 1000));
    EXPECT_TRUE(
        std::equal(target.begin() + 1000 + 65536, target.end(), written.begin() + 1000 + 65536));
    // The user answered No: the plain body went in.
    EXPECT_TRUE(IsPlainBody(ReadContainer(ByteView(written).subspan(1000)).Body));

    // Later outputs follow the firmware's folder and name.
    ASSERT_TRUE(s.run([&] { commands::CreateGuiFile(s.doc); }));
    EXPECT_EQ(s.read("other/rom New TEssaline.GUI"), s.doc.compiledStream());
    EXPECT_TRUE(s.ui.Boxes.empty());
}

// Said at Compile, not only once Insert refuses it; the enabled states are those of any Compile.
TEST(Compile, SectionTooLargeForItsSlotIsReportedRightAway) {
    Session s;
    Bytes noise(std::size_t{256} * 300);
    // A fixed seed gives the same noise on every run. Its 76800 bytes exceed the slot and hardly
    // compress, so the section stays too large either way. Bits 23 to 30 are used because the low
    // bits of such a generator repeat after short periods.
    std::uint32_t x = 12345;
    for (auto& byte : noise) {
        x = x * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(x >> 23);
    }
    s.write("big.GUI", SectionBuilder().pixels(1, 256, 300, noise).palette(GreyPalette()).stream());
    ASSERT_TRUE(s.load("big.GUI"));
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        s.ui.Boxes.clear();
        s.ui.ConfirmationAnswers = {compress};
        ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
        const std::size_t length = s.doc.slotImage().size();
        // Must hold before the message is built: length is unsigned, so length - 65536 would wrap
        // for a section that fits.
        ASSERT_GT(length, SlotSize);
        EXPECT_EQ(s.ui.Boxes,
                  (std::vector<Box>{
                      {BoxKind::Confirmation, "Do you want to compress it?"},
                      {BoxKind::Notice,
                       QStringLiteral("The compiled Tessaline (%1 bytes) is %2 bytes over its "
                                      "65536 bytes slot! Insert will refuse it: use fewer or "
                                      "smaller graphics, or compress it.")
                           .arg(length)
                           .arg(length - 65536)}}));
        EXPECT_TRUE(s.doc.view().isEnabled(Control::InsertInFirmware));
        EXPECT_TRUE(s.doc.view().isEnabled(Control::CreateGuiFile));

        // Insert refuses it before asking for a firmware to write it into.
        s.ui.Boxes.clear();
        // This queued choice must still be there afterwards, since Insert has to stop before
        // asking. It is then cleared for the next round.
        s.ui.FirmwareChoices = {s.path("big.GUI")};
        EXPECT_FALSE(s.run([&] { commands::InsertInFirmware(s.doc, s.ui); }));
        EXPECT_EQ(s.ui.Boxes,
                  (std::vector<Box>{{BoxKind::Error, QStringLiteral("The compiled Tessaline (%1 "
                                                                    "bytes) does not fit its 65536 "
                                                                    "bytes slot!")
                                                         .arg(length)}}));
        EXPECT_EQ(s.ui.FirmwareChoices.size(), 1u) << "no firmware was asked for";
        s.ui.FirmwareChoices.clear();
    }

    // A section that fits says nothing more.
    s.write("fw.bin", SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    s.ui.Boxes.clear();
    // This section was loaded compressed, so not even the compression question comes up.
    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
    EXPECT_TRUE(s.ui.Boxes.empty());
}

TEST(Compile, ReplacedGraphicIsWrittenWithItsNewSize) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(
            s.doc, s.writePicture("p.bmp", PictureOf({{0x0000FF, 0, 0x0000FF}}), "BMP"));
    }));
    s.doc.selectLine(1);
    commands::ReplaceGraphic(s.doc, s.ui); // closing the size warning goes on
    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));

    // Read back from the compiled stream, not from the document's own list. Three pixels are
    // stored as four bytes, hence a PixelCount of 4 beside a width of 3.
    const auto records = ReadGraphicRecords(s.doc.compiledStream());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].ID, 2u);
    EXPECT_EQ(records[1].Width, 3u);
    EXPECT_EQ(records[1].Height, 1u);
    EXPECT_EQ(records[1].PixelCount, 4u);
    // 256 different greys: red did not fit and took the nearest opaque grey, 85.
    EXPECT_EQ(s.doc.palette().PaletteTop(), 255);
    // By squared distance (255, 0, 0) lies nearest to grey 255 / 3 = 85; black is entry 0, and the
    // last 0 is filler.
    EXPECT_EQ(s.doc.graphics().at(1).Pixels, (Bytes{85, 0, 85, 0}));
}

} // namespace
} // namespace tessaline::testing
