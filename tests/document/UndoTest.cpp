// Every palette or graphic change is one undo step, and undoing puts back exactly what was
// there: raw and display entries, the colour count and next-free position, the graphics, the
// staged import and the transparent selection.

#include "document/Session.h"
#include "document/commands/Commands.h"

#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace tessaline::testing {
namespace {

constexpr DisplayColour Red = 0x0000FF;
constexpr DisplayColour Green = 0x00FF00;

// Everything an undo step must put back.
struct Snapshot {
    Palette::State Colours;
    std::vector<TGFX> Graphics;
    int Count = 0;
    StagedImport Staged;
    bool ReplaceEnabled = false;
    TransparentSelection Transparent;
    bool UseTransparent = false;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Document& d) {
    return {d.palette().state(),
            {d.graphics().all().begin(), d.graphics().all().end()},
            d.graphics().count(),
            d.staged(),
            d.view().isEnabled(Control::ReplaceGraphic),
            d.view().transparent(),
            d.view().useTransparentChecked()};
}

Bytes Compiled(Document& d) {
    d.buildCompiledStream();
    return d.compiledStream();
}

void UndoAll(Document& d) {
    while (d.undoStack().canUndo())
        d.undoStack().undo();
}

void RedoAll(Document& d) {
    while (d.undoStack().canRedo())
        d.undoStack().redo();
}

// Entries 10 to 255 repeat grey 9 and are free; entry 7 is transparent, and entry 5 (Y 128,
// Cb 0, Cr 128) loads with a wrapped blue, so its colour is stored as another raw value. Graphic 1
// is 4 x 2 of index 1, graphic 2 3 x 1 of index 2, graphic 3 2 x 2 of index 3.
void LoadScene(Session& s) {
    PaletteEntries palette = GreyPalette(7);
    for (std::size_t i = 10; i < palette.size(); ++i)
        palette[i] = palette[9];
    palette[5] = 0xFF800080u;
    s.write("fw.bin", SectionBuilder()
                          .filled(1, 4, 2, 1)
                          .filled(2, 3, 1, 2)
                          .filled(3, 2, 2, 3)
                          .palette(palette)
                          .firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
}

using Edit = std::function<void(Session&)>;

const Edit ColourEdit = [](Session& s) { s.doc.setColour(3, Red); };
const Edit SecondColourEdit = [](Session& s) { s.doc.setColour(200, Green); };
const Edit LoadGraphic = [](Session& s) {
    commands::LoadGraphicFrom(s.doc,
                              s.writePicture("p.png", PictureOf({{Red, Green, 0x123456}}), "PNG"));
};
const Edit Replace = [](Session& s) { ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 1)); };
const Edit GetFromDirectory = [](Session& s) {
    s.writePicture("dir/a.bmp", PictureOf({{0x445566, 0x778899}}), "BMP");
    s.writePicture("dir/b.bmp", PictureOf({{0xAABBCC}}), "BMP");
    commands::GetFromDirectoryOf(s.doc, s.path("dir/a.bmp"));
};
const Edit PickTransparent = [](Session& s) { s.doc.setTransparentSelection(2, 0x020202); };
const Edit Reset = [](Session& s) { commands::ResetPalette(s.doc); };

TEST(Undo, EachEditSequenceUndoesToItsStartAndRedoesToItsEnd) {
    const struct {
        const char* name;
        std::vector<Edit> edits;
        int steps;
        Edit before = [](Session&) {}; // not an undo step of its own
    } cases[] = {
        {"three colour edits",
         {ColourEdit, SecondColourEdit, [](Session& s) { s.doc.setColour(3, Green); }},
         3},
        {"load graphic, then replace", {LoadGraphic, Replace}, 2},
        {"get from directory, then reset", {GetFromDirectory, Reset}, 2},
        // Reset makes the flag-0 entry the transparent selection again; undoing it gives the
        // entry picked before back.
        {"reset after another transparent entry was picked", {Reset}, 1, PickTransparent},
        {"everything", {LoadGraphic, ColourEdit, Replace, GetFromDirectory, Reset}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        LoadScene(s);
        c.before(s);
        s.ui.Boxes.clear();
        const Snapshot loaded = Take(s.doc);
        const Bytes loadedStream = Compiled(s.doc);
        for (const Edit& edit : c.edits)
            ASSERT_TRUE(s.run([&] { edit(s); }));
        EXPECT_EQ(s.doc.undoStack().count(), c.steps);
        const Snapshot edited = Take(s.doc);
        const Bytes editedStream = Compiled(s.doc);
        ASSERT_NE(edited, loaded);

        UndoAll(s.doc);
        EXPECT_TRUE(Take(s.doc) == loaded);
        EXPECT_EQ(Compiled(s.doc), loadedStream);
        RedoAll(s.doc);
        EXPECT_TRUE(Take(s.doc) == edited);
        EXPECT_EQ(Compiled(s.doc), editedStream);
    }
}

// Undoing shows the restored state: the swatches, the graphic on screen and its labels.
TEST(Undo, UndoingAReplacementShowsTheGraphicAgain) {
    Session s;
    LoadScene(s);
    ASSERT_TRUE(s.run([&] { LoadGraphic(s); }));
    const TGFX original = s.doc.graphics().at(1);
    s.doc.selectLine(1);
    commands::ReplaceGraphic(s.doc, s.ui);
    ASSERT_EQ(s.doc.graphics().at(1).Pixels, (Bytes{10, 11, 12, 0}));
    s.doc.selectLine(0);
    s.doc.drawSelectedGraphic();
    const int draws = s.ui.Draws;

    s.doc.undoStack().undo();
    EXPECT_EQ(s.ui.Draws, draws + 1);
    EXPECT_EQ(s.doc.view().selectedLine(), 1) << "the replaced graphic comes back on screen";
    EXPECT_EQ(s.ui.ListSelection, 1);
    EXPECT_TRUE(s.doc.graphics().at(1) == original);
    EXPECT_EQ(s.doc.view().label(Label::DataSize),
              QStringLiteral("Data size : %1").arg(original.DataLength));
    EXPECT_EQ(s.doc.view().label(Label::Position), "2/3");
    EXPECT_EQ(s.doc.undoStack().redoText(), "Replace Graphic 2");
}

TEST(Undo, EditsThatChangeNothingPushNoStep) {
    Session s;
    LoadScene(s);
    commands::ResetPalette(s.doc); // every entry shows already as it was loaded
    EXPECT_EQ(s.doc.undoStack().count(), 0);
    // The edit conversion gives entry 5 another raw value for the colour it shows; after that
    // the same colour changes nothing.
    s.doc.setColour(5, s.doc.palette().DisplayPalette()[5]);
    s.doc.setColour(5, s.doc.palette().DisplayPalette()[5]);
    s.doc.setColour(4, s.doc.palette().DisplayPalette()[4]); // a grey converts back exactly
    EXPECT_EQ(s.doc.undoStack().count(), 1);
    EXPECT_EQ(s.doc.undoStack().undoText(), "Colour of Entry 5");
    commands::ResetPalette(s.doc);
    ASSERT_EQ(s.doc.undoStack().count(), 2);
    commands::ResetPalette(s.doc);
    EXPECT_EQ(s.doc.undoStack().count(), 2);
}

// A load that reaches the stream reading starts a new history; one that stops before leaves
// the document and its history alone.
TEST(Undo, OnlyALoadThatReadsAStreamClearsTheHistory) {
    Session s;
    LoadScene(s);
    ColourEdit(s);
    s.write("junk.bin", Bytes(64, 0x33));
    s.load("junk.bin");
    EXPECT_EQ(s.doc.undoStack().count(), 1);
    s.write("nopalette.GUI", SectionBuilder().graphics(1).stream());
    s.load("nopalette.GUI");
    EXPECT_EQ(s.doc.undoStack().count(), 0);
    EXPECT_FALSE(s.doc.hasUnwrittenEdits());
}

// 200 edits of every kind, from one seed: undoing all of them compiles to the stream of the
// load, redoing all of them to the stream of the end.
TEST(Undo, TwoHundredRandomEditsUndoAndRedoByteForByte) {
    Session s;
    LoadScene(s);
    const Bytes loadedStream = Compiled(s.doc);
    std::mt19937 rng(2026);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const auto colour = [&] {
        return MakeDisplayColour(static_cast<std::uint8_t>(pick(256)),
                                 static_cast<std::uint8_t>(pick(256)),
                                 static_cast<std::uint8_t>(pick(256)));
    };
    const auto picture = [&] {
        const int width = 1 + pick(6);
        std::vector<std::uint32_t> row;
        row.reserve(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            row.push_back(pick(3) == 0 ? colour() : s.doc.palette().DisplayPalette()[pick(12)]);
        return PictureOf({row, row});
    };
    for (int step = 0; step < 200; ++step) {
        ASSERT_TRUE(s.run([&] {
            switch (pick(6)) {
            case 0:
            case 1:
                s.doc.setColour(pick(256), colour());
                break;
            case 2:
                s.doc.importPicture(picture());
                break;
            case 3:
                s.doc.replaceGraphic(pick(3));
                break;
            case 4:
                s.doc.addColoursOf(picture());
                break;
            default:
                s.doc.resetPalette();
                break;
            }
        })) << "step "
            << step;
    }
    const Bytes editedStream = Compiled(s.doc);
    ASSERT_NE(editedStream, loadedStream);
    ASSERT_GT(s.doc.undoStack().count(), 100);

    UndoAll(s.doc);
    EXPECT_EQ(Compiled(s.doc), loadedStream);
    RedoAll(s.doc);
    EXPECT_EQ(Compiled(s.doc), editedStream);
}

} // namespace
} // namespace tessaline::testing
