// Colours as the section stores them: every way a colour gets into the palette stores a value
// that loads back near it, the colour dialog says when the stored value loads otherwise, and
// Reset shows what was loaded while keeping the colours replaced graphics point at.

#include "document/Session.h"
#include "document/commands/Commands.h"
#include "image/ColourConversion.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tessaline::testing {
namespace {

// Near-black and saturated colours whose plain conversion loads back wrapped: (1, 0, 0) as
// (0, 0, 254), (0, 0, 1) as (255, 1, 0), (0, 0, 127) as (255, 0, 123).
const DisplayColour Wrapping[] = {MakeDisplayColour(1, 0, 0), MakeDisplayColour(0, 0, 1),
                                  MakeDisplayColour(0, 0, 127)};

::testing::AssertionResult LoadsNear(std::uint32_t raw, DisplayColour colour) {
    const DisplayColour loaded = RawToDisplay(raw);
    // The casts to int come first because an unsigned difference would wrap below zero. The limit
    // of 2 holds per channel: (1, 0, 0) loading as (0, 0, 254) is off by 1 in red, which passes,
    // but by 254 in blue, which fails.
    for (const int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(loaded >> shift & 0xFF) -
                     static_cast<int>(colour >> shift & 0xFF)) > 2)
            return ::testing::AssertionFailure()
                   << std::hex << raw << " loads as " << loaded << ", not near " << colour;
    return ::testing::AssertionSuccess();
}

// Entries 10 to 255 repeat grey 9 and are free. Graphics 1 to 4 are 2 x 1 of indices 1 to 4.
struct Loaded : Session {
    Loaded() {
        // The repeated greys leave room for added colours, so the tests can name the entry a new
        // colour takes: the first goes to 10, the next to 11.
        PaletteEntries palette = GreyPalette();
        for (std::size_t i = 10; i < palette.size(); ++i)
            palette[i] = palette[9];
        write("fw.bin", SectionBuilder()
                            .filled(0x101, 2, 1, 1)
                            .filled(0x102, 2, 1, 2)
                            .filled(0x103, 2, 1, 3)
                            .filled(0x104, 2, 1, 4)
                            .palette(palette)
                            .firmware(true));
        // An ASSERT cannot be used in a constructor, as it returns from the function; the
        // exception makes GoogleTest fail the test instead.
        if (!load("fw.bin"))
            throw std::runtime_error("the section did not load");
    }
    // The stored value, with Y in its lowest byte, then Cb, then Cr. The entry must lie between 0
    // and 255; the cast would turn a negative one into a huge index.
    std::uint32_t raw(int entry) const {
        return doc.palette().RawPalette()[static_cast<std::size_t>(entry)];
    }
    // The colour on display, which after an edit is the chosen colour itself, not what the stored
    // value will load as.
    DisplayColour shown(int entry) const {
        return doc.palette().DisplayPalette()[static_cast<std::size_t>(entry)];
    }
};

TEST(ColourStorage, TheColourDialogStoresAValueThatLoadsNearAndSaysWhatItLoadsAs) {
    Loaded s;
    for (const DisplayColour colour : Wrapping) {
        SCOPED_TRACE(::testing::Message() << std::hex << colour);
        s.ui.ColourChoices = {colour};
        ASSERT_TRUE(commands::EditColour(s.doc, s.ui, 3));
        EXPECT_EQ(s.shown(3), colour);
        EXPECT_TRUE(LoadsNear(s.raw(3), colour));
    }
    // One message per colour, since none of the three loads back exactly as chosen. For (1, 0, 0)
    // the stored value loads as black, 1 away in red and so still near.
    ASSERT_EQ(s.ui.Statuses.size(), 3u);
    EXPECT_EQ(s.ui.Statuses[0], "Entry 3 is stored as Y 0 Cb 128 Cr 128: it will load as #000000");
    // Entry 3 now holds the last colour's value, so it is compared with the third message.
    const DisplayColour loaded = RawToDisplay(s.raw(3));
    EXPECT_EQ(
        s.ui.Statuses[2],
        QString::asprintf("Entry 3 is stored as Y %u Cb %u Cr %u: it will load as #%02X%02X%02X",
                          s.raw(3) & 0xFF, s.raw(3) >> 8 & 0xFF, s.raw(3) >> 16 & 0xFF,
                          RedOf(loaded), GreenOf(loaded), BlueOf(loaded)));

    // White is stored as Y 255 Cb 128 Cr 128 and loads as white: nothing to say.
    s.ui.ColourChoices = {MakeDisplayColour(255, 255, 255)};
    ASSERT_TRUE(commands::EditColour(s.doc, s.ui, 3));
    EXPECT_EQ(s.ui.Statuses.size(), 3u);
}

TEST(ColourStorage, ColoursOfPicturesAndPaletteFilesLoadBackNear) {
    Loaded s;
    // Three distinct colours in four pixels: the repeated one takes a single entry, so the picture
    // fills entries 10, 11 and 12.
    const QString picture = s.writePicture(
        "p.png", PictureOf({{Wrapping[0], Wrapping[1]}, {Wrapping[2], Wrapping[2]}}), "PNG");
    ASSERT_TRUE(s.run([&] { commands::LoadGraphicFrom(s.doc, picture); }));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.doc.palette().IndexOf(Wrapping[k]), 10 + k);
        EXPECT_TRUE(LoadsNear(s.raw(10 + k), Wrapping[k])) << k;
    }

    std::string gpl = "GIMP Palette\nName: wrapping\nColumns: 16\n#\n";
    for (const DisplayColour colour : Wrapping)
        gpl += std::to_string(RedOf(colour)) + " " + std::to_string(GreenOf(colour)) + " " +
               std::to_string(BlueOf(colour)) + "\tcolour\n";
    const QString file = s.write("wrapping.gpl", Bytes(gpl.begin(), gpl.end()));
    ASSERT_TRUE(s.run([&] { commands::ImportPaletteFileFrom(s.doc, file); }));
    for (int k = 0; k < 3; ++k) {
        // Unlike a picture's colours, which went to free entries, the file's colours replace the
        // palette from entry 0 on, in the order of its lines.
        EXPECT_EQ(s.shown(k), Wrapping[k]);
        EXPECT_TRUE(LoadsNear(s.raw(k), Wrapping[k])) << k;
    }
}

// Entry 0 of the test palette would come back otherwise through the coarser Reset formula
// than through the load: Y 128 Cb 0 Cr 128 loads as (128, 171, 162).
TEST(ColourStorage, ResetShowsEveryEntryAsTheLoadShowedIt) {
    PaletteEntries palette = GreyPalette();
    palette[0] = Raw(128, 0, 128, 0xFF);
    palette[6] = Raw(104, 170, 176, 0xFF);
    Session s;
    s.write("fw.bin", SectionBuilder().filled(1, 2, 1, 6).palette(palette).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    const auto loaded = s.doc.palette().DisplayPalette();
    ASSERT_EQ(loaded[6], MakeDisplayColour(0xAA, 0x38, 0xB1));
    // Both entries turn white. The graphic points at entry 6 but has not been replaced, so Reset
    // must not keep that entry's edited colour.
    s.doc.setColour(0, 0x00FFFFFF);
    s.doc.setColour(6, 0x00FFFFFF);

    commands::ResetPalette(s.doc);

    EXPECT_EQ(s.doc.palette().DisplayPalette(), loaded);
    EXPECT_EQ(s.doc.palette().RawPalette(), palette);
    EXPECT_EQ(s.doc.palette().DisplayPalette()[0], MakeDisplayColour(128, 171, 162));
    EXPECT_TRUE(s.ui.Statuses.empty()) << "nothing kept, nothing to say";
}

// Graphics 1 and 4 take a picture of two new colours (entries 10 and 11); a second picture
// adds entry 12 but replaces nothing, and entry 5 is edited.
TEST(ColourStorage, ResetKeepsTheAddedColoursThatReplacedGraphicsUse) {
    Loaded s;
    const DisplayColour red = MakeDisplayColour(255, 0, 0), green = MakeDisplayColour(0, 255, 0);
    const QString first = s.writePicture("first.png", PictureOf({{red, green}}), "PNG");
    const QString second =
        s.writePicture("second.png", PictureOf({{MakeDisplayColour(0, 0, 255), red}}), "PNG");
    // ReplaceGraphicAt puts in the picture loaded last, so both replacements come before the
    // second picture is loaded. That one finds its red in entry 10 and adds blue alone.
    ASSERT_TRUE(s.run([&] { commands::LoadGraphicFrom(s.doc, first); }));
    ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 0));
    ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 3));
    ASSERT_TRUE(s.run([&] { commands::LoadGraphicFrom(s.doc, second); }));
    ASSERT_EQ(s.doc.palette().IndexOf(MakeDisplayColour(0, 0, 255)), 12);
    s.doc.setColour(5, green);
    const std::uint32_t red10 = s.raw(10), green11 = s.raw(11);
    // The picture's two pixels as indices 10 and 11, then two zero bytes that fill the graphic to
    // four.
    const Bytes replaced{10, 11, 0, 0};
    ASSERT_EQ(s.doc.graphics().at(0).Pixels, replaced);
    const Palette::State before = s.doc.palette().state();
    const int steps = s.doc.undoStack().count();
    s.ui.Statuses.clear();

    commands::ResetPalette(s.doc);

    // Positions 0 and 3 appear as 001 and 004, and the neighbouring kept entries are joined into
    // one range.
    EXPECT_EQ(s.ui.Statuses,
              std::vector<QString>{"Palette reset; entries 10\u201311 kept: graphics 001 and 004 "
                                   "use them"});
    EXPECT_EQ(s.shown(10), red);
    EXPECT_EQ(s.shown(11), green);
    EXPECT_EQ(s.raw(10), red10);
    EXPECT_EQ(s.raw(11), green11);
    // Entry 5 was edited to green, but the replaced graphics use the green in entry 11; entry 12
    // was added and is used by no graphic. Both go back to the loaded value.
    for (const int entry : {5, 12}) {
        EXPECT_EQ(s.raw(entry), s.doc.palette().OriginalPalette()[static_cast<std::size_t>(entry)]);
        EXPECT_EQ(s.shown(entry), RawToDisplay(s.raw(entry)));
    }
    EXPECT_EQ(s.doc.graphics().at(0).Pixels, replaced);
    EXPECT_EQ(s.doc.graphics().at(3).Pixels, replaced);

    // However many entries it changes, Reset is a single undo step, and undoing it brings back the
    // edited entry 5 and the added entry 12 as well.
    EXPECT_EQ(s.doc.undoStack().count(), steps + 1);
    s.doc.undoStack().undo();
    EXPECT_EQ(s.doc.palette().state(), before);
}

TEST(ColourStorage, ResetNamesOneKeptEntryAndItsOneGraphic) {
    Loaded s;
    // 0x00010101 is a near-black grey that takes no added entry, so red in entry 10 is the one
    // colour to keep and the message uses its singular wording.
    const QString picture =
        s.writePicture("p.png", PictureOf({{MakeDisplayColour(255, 0, 0), 0x00010101}}), "PNG");
    ASSERT_TRUE(s.run([&] { commands::LoadGraphicFrom(s.doc, picture); }));
    ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 1));
    s.ui.Statuses.clear();
    commands::ResetPalette(s.doc);
    EXPECT_EQ(s.ui.Statuses,
              std::vector<QString>{"Palette reset; entry 10 kept: graphic 002 uses it"});
}

} // namespace
} // namespace tessaline::testing
