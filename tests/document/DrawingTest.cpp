// Drawing through the document: a stroke from press to release is one undo step that keeps
// only the pixels it changed, puts them back exactly, leaves the sizes and Data alone until
// Compile, and keeps the use counts and the observers in step.

#include "document/ChangedPixels.h"
#include "document/DocumentObserver.h"
#include "document/PixelTools.h"
#include "document/Session.h"
#include "document/commands/Commands.h"
#include "generators/SyntheticSection.h"

#include <QImage>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <random>

namespace tessaline::testing {
namespace {

// Graphic 1 is 5 x 3 of index 1 (three fill bytes a row), graphic 2 3 x 2 of index 2; entry
// 7 is the see-through one.
void LoadScene(Session& s) {
    s.write("fw.bin", SectionBuilder()
                          .filled(1, 5, 3, 1)
                          .filled(2, 3, 2, 2)
                          .palette(GreyPalette(7))
                          .firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
}

Bytes Compiled(Document& d) {
    d.buildCompiledStream();
    return d.compiledStream();
}

Document::PixelTool Line(int x0, int y0, int x1, int y1, std::uint8_t entry) {
    return [=](TGFX& g) { return DrawLine(g, x0, y0, x1, y1, entry); };
}

struct Told : DocumentObserver {
    std::vector<int> changed;
    int strokesEnded = 0;
    void graphicsLoaded() override {}
    void graphicChanged(int position) override { changed.push_back(position); }
    void entriesChanged(const EntryMask&) override {}
    void strokeEnded() override { ++strokesEnded; }
};

TEST(Strokes, EachToolIsOneStepThatUndoesAndRedoes) {
    const struct {
        const char* name;
        std::function<void(Document&)> draw;
        const char* step;
    } cases[] = {
        {"pencil drag",
         [](Document& d) {
             ASSERT_TRUE(d.beginStroke(0, "Pencil"));
             d.strokePixels(Line(0, 0, 2, 1, 4));
             d.strokePixels(Line(2, 1, 4, 2, 4));
             d.endStroke();
         },
         "Pencil"},
        {"eraser",
         [](Document& d) {
             ASSERT_TRUE(d.beginStroke(0, "Eraser"));
             d.strokePixels(
                 Line(1, 1, 3, 1, static_cast<std::uint8_t>(d.palette().SeeThroughEntry())));
             d.endStroke();
         },
         "Eraser"},
        {"fill",
         [](Document& d) {
             ASSERT_TRUE(d.beginStroke(0, "Fill"));
             d.strokePixels([](TGFX& g) { return FloodFill(g, 2, 2, 5); });
             d.endStroke();
         },
         "Fill"},
        {"replace entry",
         [](Document& d) {
             d.editPixels(0, "Pencil", Line(0, 0, 0, 2, 3));
             d.editPixels(0, "Replace Entry", [](TGFX& g) { return ReplaceEntry(g, 1, 6); });
             commands::FlipHorizontal(d);
         },
         "Flip Horizontal"},
        {"flip vertical",
         [](Document& d) {
             d.editPixels(0, "Pencil", Line(0, 0, 4, 0, 3));
             commands::FlipVertical(d);
         },
         "Flip Vertical"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        LoadScene(s);
        const TGFX loaded = s.doc.graphics().at(0);
        const Bytes loadedStream = Compiled(s.doc);
        const EntryMask loadedEntries = s.doc.graphics().entriesInUse();
        c.draw(s.doc);
        EXPECT_FALSE(s.doc.strokeOpen());
        EXPECT_EQ(s.doc.undoStack().undoText(), QString::fromLatin1(c.step));
        const TGFX drawn = s.doc.graphics().at(0);
        ASSERT_NE(drawn.Pixels, loaded.Pixels);
        // The stroke changes pixels only: "Data size" keeps the loaded code until Compile.
        EXPECT_EQ(drawn.Data, loaded.Data);
        EXPECT_EQ(drawn.DataLength, loaded.DataLength);
        EXPECT_EQ(drawn.Pixels.size(), loaded.Pixels.size());
        EXPECT_TRUE(s.doc.hasUnwrittenEdits());
        EXPECT_TRUE(s.doc.graphicChangedSinceLoad(0));
        EXPECT_EQ(s.doc.graphics().entriesInUse(),
                  EntryUseCounts::Held(EntryUseCounts::Histogram(drawn.Pixels)) |
                      s.doc.graphics().entriesOf(1));
        const Bytes drawnStream = Compiled(s.doc);
        EXPECT_NE(drawnStream, loadedStream);

        while (s.doc.undoStack().canUndo())
            s.doc.undoStack().undo();
        EXPECT_EQ(s.doc.graphics().at(0), loaded);
        EXPECT_EQ(s.doc.graphics().entriesInUse(), loadedEntries);
        EXPECT_FALSE(s.doc.hasUnwrittenEdits());
        EXPECT_EQ(Compiled(s.doc), loadedStream);
        while (s.doc.undoStack().canRedo())
            s.doc.undoStack().redo();
        EXPECT_EQ(s.doc.graphics().at(0), drawn);
        EXPECT_EQ(Compiled(s.doc), drawnStream);
    }
}

TEST(Strokes, AStrokeTellsItsEndAndCountsAsItGoes) {
    Session s;
    LoadScene(s);
    Told told;
    s.doc.addObserver(&told);
    EXPECT_FALSE(s.doc.beginStroke(5, "Pencil")); // no graphic there
    ASSERT_TRUE(s.doc.beginStroke(1, "Pencil"));
    EXPECT_FALSE(s.doc.beginStroke(0, "Pencil")); // one stroke at a time
    EXPECT_TRUE(s.doc.strokeOpen());
    EXPECT_EQ(s.doc.strokeGraphic(), 1);
    s.doc.strokePixels(Line(0, 0, 2, 1, 9));
    // The counts follow each move; the observers wait for the release.
    EXPECT_TRUE(s.doc.graphics().entriesInUse().test(9));
    EXPECT_TRUE(told.changed.empty());
    EXPECT_EQ(s.doc.undoStack().count(), 0);
    s.doc.strokePixels(Line(0, 0, 2, 1, 2)); // back as it was
    EXPECT_FALSE(s.doc.graphics().entriesInUse().test(9));
    s.doc.strokePixels(Line(1, 0, 1, 0, 9));
    s.doc.endStroke();
    EXPECT_FALSE(s.doc.strokeOpen());
    EXPECT_EQ(s.doc.strokeGraphic(), -1);
    EXPECT_EQ(told.changed, std::vector<int>{1});
    EXPECT_EQ(told.strokesEnded, 1);
    EXPECT_EQ(s.doc.undoStack().count(), 1);

    // A stroke that changed nothing is no step, and changes no graphic.
    ASSERT_TRUE(s.doc.beginStroke(0, "Pencil"));
    s.doc.strokePixels(Line(0, 0, 4, 2, 1));
    s.doc.endStroke();
    EXPECT_EQ(s.doc.undoStack().count(), 1);
    EXPECT_EQ(told.changed, std::vector<int>{1});
    EXPECT_EQ(told.strokesEnded, 2);
    // Without an open stroke, nothing is drawn.
    EXPECT_FALSE(s.doc.strokePixels(Line(0, 0, 4, 2, 6)).changedAny());
    s.doc.removeObserver(&told);
}

TEST(Strokes, ReplaceEntryAsksForTheTwoEntries) {
    Session s;
    LoadScene(s);
    const TGFX loaded = s.doc.graphics().at(0);
    const TGFX other = s.doc.graphics().at(1);
    commands::ReplaceEntry(s.doc, s.ui, 4); // cancelled
    EXPECT_EQ(s.doc.undoStack().count(), 0);
    s.ui.EntryReplacementChoices = {EntryReplacement{1, 300}, EntryReplacement{1, 6}};
    commands::ReplaceEntry(s.doc, s.ui, 4); // out of range: nothing
    EXPECT_EQ(s.doc.graphics().at(0), loaded);
    commands::ReplaceEntry(s.doc, s.ui, 4);
    EXPECT_EQ(s.doc.undoStack().undoText(), "Replace Entry");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelIndexAt(s.doc.graphics().at(0), x, y), 6);
    EXPECT_EQ(s.doc.graphics().at(1), other);
    // The fill bytes hold 0, and keep it.
    EXPECT_EQ(s.doc.graphics().entriesOf(0), EntryMask().set(6).set(0));
}

// Many strokes of every tool over a realistic section, undone, give back the loaded section
// byte for byte; redone, the drawn one.
TEST(Strokes, RandomStrokesUndoneGiveTheSameCompile) {
    Session s;
    s.write("fw.bin", SectionBuilder(generators::MakeSection({.Seed = 11})).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    const Bytes loaded = Compiled(s.doc);
    std::mt19937 random(25);
    const int graphics = s.doc.graphics().count();
    ASSERT_GT(graphics, 3);
    for (int stroke = 0; stroke < 200; ++stroke) {
        const int position = static_cast<int>(random() % static_cast<unsigned>(graphics));
        const TGFX& graphic = s.doc.graphics().at(position);
        const int w = std::max<int>(graphic.Width, 1);
        const int h = std::max<int>(graphic.Height, 1);
        const auto entry = static_cast<std::uint8_t>(random() % 256);
        const auto at = [&] {
            return std::pair{int(random() % (w + 2)) - 1, int(random() % (h + 2)) - 1};
        };
        switch (random() % 5) {
        case 0:
        case 1: {
            ASSERT_TRUE(s.doc.beginStroke(position, "Pencil"));
            auto [x, y] = at();
            for (int move = 0; move < 6; ++move) {
                const auto [nx, ny] = at();
                s.doc.strokePixels(Line(x, y, nx, ny, entry));
                x = nx;
                y = ny;
            }
            s.doc.endStroke();
            break;
        }
        case 2: {
            const std::pair<int, int> seed = at();
            s.doc.editPixels(position, "Fill",
                             [&](TGFX& g) { return FloodFill(g, seed.first, seed.second, entry); });
            break;
        }
        case 3:
            s.doc.editPixels(position, "Replace Entry", [&](TGFX& g) {
                return ReplaceEntry(g, static_cast<std::uint8_t>(random() % 256), entry);
            });
            break;
        default:
            s.doc.editPixels(position, "Flip", random() % 2 ? FlipHorizontal : FlipVertical);
            break;
        }
    }
    ASSERT_GT(s.doc.undoStack().count(), 100);
    const Bytes drawn = Compiled(s.doc);
    ASSERT_NE(drawn, loaded);
    while (s.doc.undoStack().canUndo())
        s.doc.undoStack().undo();
    EXPECT_EQ(Compiled(s.doc), loaded);
    EXPECT_FALSE(s.doc.hasUnwrittenEdits());
    while (s.doc.undoStack().canRedo())
        s.doc.undoStack().redo();
    EXPECT_EQ(Compiled(s.doc), drawn);
}

// A step keeps the pixels a stroke changed, not the graphic.
// A verb that changes more than pixels while a stroke is open joins its step, and the undo
// gives back the graphic as it was, sizes and code included.
TEST(Strokes, AReplacementThatJoinsAStrokeIsUndoneExactly) {
    Session s;
    s.write("fw.bin", SectionBuilder().filled(1, 5, 3, 1).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    const TGFX before = s.doc.graphics().at(0);
    ASSERT_TRUE(s.doc.beginStroke(0, "Pencil"));
    s.doc.strokePixels([](TGFX& g) { return DrawLine(g, 0, 0, 2, 0, 4); });
    QImage wider(9, 3, QImage::Format_RGB32);
    wider.fill(qRgb(0, 0, 0));
    ASSERT_TRUE(s.doc.putPictureInPlace(0, wider, false));
    s.doc.endStroke();
    ASSERT_EQ(s.doc.undoStack().count(), 1);
    const TGFX after = s.doc.graphics().at(0);
    s.doc.undoStack().undo();
    EXPECT_EQ(s.doc.graphics().at(0), before);
    s.doc.undoStack().redo();
    EXPECT_EQ(s.doc.graphics().at(0), after);
}

TEST(Strokes, AStepKeepsOnlyTheChangedPixels) {
    Bytes held(1 << 20, 3);
    const Bytes other = held;
    for (const std::size_t at : {std::size_t{10}, std::size_t{12}, std::size_t{500000}})
        held[at] = 9;
    ChangedPixels change(held, other);
    EXPECT_LT(change.heldBytes(), 256u);
    EXPECT_EQ(change.changedBytes(), 4u); // 10 to 12 as one run, and 500000
    Bytes bytes = held;
    change.swap(bytes);
    EXPECT_EQ(bytes, other);
    change.swap(bytes);
    EXPECT_EQ(bytes, held);
}

} // namespace
} // namespace tessaline::testing
