// Graphics > "Load &Folder…": every Im_ID_<id> picture of a folder in place of its graphic, as
// one undo step, with a report line for each picture.

#include "document/Bitmaps.h"
#include "document/Session.h"
#include "document/commands/Commands.h"

#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// Runs the folder command on a small firmware image and checks what it does to pixels, palette,
// undo stack and message boxes. Loaded builds the firmware and an input folder, writePictures
// fills that folder, and loadFolder scripts the folder choice, runs the command and hands back the
// boxes it raised. The tests take their snapshots of graphics and palette before the command runs
// and compare them afterwards, or after an undo.
constexpr DisplayColour Red = MakeDisplayColour(255, 0, 0);
constexpr DisplayColour Blue = MakeDisplayColour(0, 0, 255);

// Greys, entry 7 transparent, entries 20 on free. Graphic 1 is 4 x 2 of index 3 but for one
// pixel of 9, graphic 2 is 3 x 1 of index 6, graphic 3 2 x 2 of index 7.
struct Loaded : Session {
    Loaded() {
        PaletteEntries palette = GreyPalette(7);
        // Repeating entry 19 to the end is what makes entries 20 on count as free, so the first
        // two added colours land in 20 and 21.
        for (std::size_t i = 20; i < palette.size(); ++i)
            palette[i] = palette[19];
        write("fw.bin", SectionBuilder()
                            .pixels(1, 4, 2, Bytes{3, 3, 3, 3, 3, 9, 3, 3})
                            .filled(2, 3, 1, 6)
                            .filled(3, 2, 2, 7)
                            .palette(palette)
                            .firmware(true));
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load
        // throws and fails the test that way.
        if (!load("fw.bin"))
            throw std::runtime_error("the section did not load");
        // The folder exists even when no picture is written, which the test of an empty folder
        // relies on.
        QDir().mkpath(path("in"));
    }
    QString in(const QString& name) const { return path("in/" + name); }
    DisplayColour shown(int entry) const {
        return doc.palette().DisplayPalette()[static_cast<std::size_t>(entry)];
    }
    // The pictures every case starts from, and a file of no concern.
    void writePictures() {
        TGFX edited = doc.graphics().at(0);
        edited.Pixels[0] = 12;
        write("in/Im_ID_1.png", MakeGraphicPng(edited, doc.palette()));
        // Red and Blue are not among the greys and must be added, while the third pixel already
        // has entry 6.
        writePicture("in/Im_ID_2.bmp", PictureOf({{Red, Blue, shown(6)}}), "BMP");
        // 3 x 3 against the 2 x 2 of graphic 3, to be reported and skipped.
        writePicture("in/Im_ID_3.bmp", PictureOf(ColourRows(3, std::vector<DisplayColour>(3, 0))),
                     "BMP");
        writePicture("in/Im_ID_999.png", PictureOf({{Red}}), "PNG");
        // The leading zero keeps this from standing for graphic 2: it gets no report line and does
        // not clash with Im_ID_2.bmp.
        writePicture("in/Im_ID_02.bmp", PictureOf({{Red}}), "BMP");
        write("in/notes.txt", Bytes{'x'});
    }
    std::vector<Box> loadFolder() {
        ui.FolderChoices = {path("in")};
        ui.Boxes.clear();
        run([&] { commands::LoadFolder(doc, ui); });
        return ui.TakeBoxes();
    }
};

TEST(LoadFolder, PutsEveryPictureInPlaceAndReportsEach) {
    Loaded s;
    s.writePictures();
    const Palette::State before = s.doc.palette().state();
    const TGFX third = s.doc.graphics().at(2);
    const int draws = s.ui.Draws;

    EXPECT_EQ(s.loadFolder(), (std::vector<Box>{{BoxKind::Information,
                                                 "Im_ID_1.png: by index\n"
                                                 "Im_ID_2.bmp: by colour, 2 colours added\n"
                                                 "Im_ID_3.bmp: 3 x 3, not the size of its graphic "
                                                 "(2 x 2): skipped\n"
                                                 "Im_ID_999.png: no graphic with ID 999"}}));
    EXPECT_EQ(s.doc.graphics().at(0).Pixels, (Bytes{12, 3, 3, 3, 3, 9, 3, 3}));
    // The added colours take 20 and 21, the third pixel finds 6, and the last byte is fill, since
    // a row of 3 is padded to 4 bytes.
    EXPECT_EQ(s.doc.graphics().at(1).Pixels, (Bytes{20, 21, 6, 0}));
    EXPECT_TRUE(s.doc.graphics().at(2) == third);
    EXPECT_GT(s.ui.Draws, draws);

    ASSERT_EQ(s.doc.undoStack().count(), 1);
    EXPECT_EQ(s.doc.undoStack().undoText(), "Load Folder");
    s.doc.undoStack().undo();
    // The single undo has to bring back both the pixels and the two palette entries.
    EXPECT_EQ(s.doc.graphics().at(1).Pixels, (Bytes{6, 6, 6, 0}));
    EXPECT_EQ(s.doc.palette().state(), before);
}

TEST(LoadFolder, ExistingColoursOnlyAddsNone) {
    Loaded s;
    s.writePictures();
    s.doc.setExistingColoursOnly(true);
    const auto boxes = s.loadFolder();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.contains("Im_ID_2.bmp: by colour, no colour added, 2 approximated"));
    EXPECT_TRUE(s.doc.palette().AddedSinceLoad().none());
    for (const std::uint8_t index : s.doc.graphics().at(1).Pixels)
        EXPECT_NE(index, 7) << "never the transparent entry";
}

// The pictures are good until spoil adds one fault. Im_ID_1.png would set the first pixel of
// graphic 1 to 12, so an unchanged first graphic shows that nothing was applied ahead of the
// fault.
TEST(LoadFolder, AFaultyFolderChangesNothing) {
    const struct {
        const char* what;
        std::function<void(Loaded&)> spoil;
        QString message;
    } cases[] = {
        {"both files for one graphic",
         [](Loaded& s) {
             s.writePicture("in/Im_ID_2.png", PictureOf({{Red, Red, Red}}), "PNG");
         },
         "Both \"Im_ID_2.bmp\" and \"Im_ID_2.png\" stand for graphic ID 2: remove the one that was "
         "not edited"},
        {"an unreadable picture",
         [](Loaded& s) {
             s.write("in/Im_ID_3.bmp", Bytes{'B', 'M', 0, 1});
         },
         "Cannot read picture \"Im_ID_3.bmp\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s;
        s.writePictures();
        c.spoil(s);
        const Palette::State palette = s.doc.palette().state();
        const TGFX first = s.doc.graphics().at(0);
        const auto boxes = s.loadFolder();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Kind, BoxKind::Error);
        EXPECT_TRUE(boxes[0].Text.startsWith(c.message)) << boxes[0].Text.toStdString();
        EXPECT_TRUE(s.doc.graphics().at(0) == first);
        EXPECT_EQ(s.doc.palette().state(), palette);
        EXPECT_EQ(s.doc.undoStack().count(), 0);
    }
}

TEST(LoadFolder, AFolderWithoutPicturesSaysSoAndCancellingDoesNothing) {
    Loaded s;
    EXPECT_EQ(s.loadFolder(), (std::vector<Box>{{BoxKind::Information,
                                                 "No picture Im_ID_<id>.bmp or Im_ID_<id>.png in " +
                                                     s.path("in")}}));
    // An empty choice stands for the cancelled dialog. The command still counts as run without
    // error and raises no box.
    s.ui.FolderChoices = {std::nullopt};
    ASSERT_TRUE(s.run([&] { commands::LoadFolder(s.doc, s.ui); }));
    EXPECT_TRUE(s.ui.Boxes.empty());
}

} // namespace
} // namespace tessaline::testing
