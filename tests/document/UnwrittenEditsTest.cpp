// The document knows which edits no output holds yet: the caption says so, and a load asks
// before it throws them away.

#include "document/Session.h"
#include "document/commands/Commands.h"

#include <QUndoStack>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

const QString Loaded = "Tessaline Editor - 0.6 -  by Kelmor from Vantrell Team - fw";

// One free entry: a picture of a new colour changes the palette.
void Load(Session& s) {
    s.write("fw.bin", SectionBuilder().graphics(2).palette(OneFreeEntry()).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
}

// What Insert and "Create GUI file" write is the state of the last Compile: edits made after
// it stay unwritten, and undoing or redoing back to the written state clears the mark.
TEST(UnwrittenEdits, TheCaptionMarksEditsNoOutputHolds) {
    Session s;
    Load(s);
    const auto caption = [&] { return s.doc.view().caption(); };
    EXPECT_EQ(caption(), Loaded);

    s.doc.setColour(5, 0x0000FF);
    EXPECT_EQ(caption(), Loaded + " *");
    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
    EXPECT_EQ(caption(), Loaded + " *") << "Compile writes only its test copy";
    s.doc.setColour(6, 0x00FF00);
    ASSERT_TRUE(s.run([&] { commands::CreateGuiFile(s.doc); }));
    EXPECT_TRUE(s.doc.hasUnwrittenEdits()) << "the second edit came after the Compile";
    s.doc.undoStack().undo();
    EXPECT_EQ(caption(), Loaded) << "back at the compiled and written state";
    s.doc.undoStack().undo();
    EXPECT_EQ(caption(), Loaded + " *") << "the loaded state is no longer what was written";
    s.doc.undoStack().redo();
    EXPECT_EQ(caption(), Loaded);

    // Insert writes the same; into a firmware without a container it writes nothing.
    s.doc.setColour(7, 0xFF0000);
    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
    s.write("plain.bin", Bytes(70000, 0x11));
    ASSERT_TRUE(s.run([&] { commands::InsertInFirmwareAt(s.doc, s.path("plain.bin")); }));
    EXPECT_TRUE(s.doc.hasUnwrittenEdits());
    s.write("target.bin", SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.run([&] { commands::InsertInFirmwareAt(s.doc, s.path("target.bin")); }));
    EXPECT_FALSE(s.doc.hasUnwrittenEdits());
    EXPECT_EQ(caption(), "Tessaline Editor - 0.6 -  by Kelmor from Vantrell Team - fw")
        << "the caption names the loaded file; Insert does not change it";
}

// The mark follows what Compile writes, the raw palette and the graphics, not the history: a
// step that only stages a picture stays an undo step without the mark, and edits that undo
// each other leave none.
TEST(UnwrittenEdits, OnlyAChangedPaletteOrGraphicMarksTheCaption) {
    Session s;
    Load(s);
    const DisplayColour held = s.doc.palette().DisplayPalette()[3];
    const DisplayColour grey = s.doc.palette().DisplayPalette()[5]; // a grey converts exactly
    const struct {
        const char* step;
        std::function<void()> edit;
        bool marked;
    } steps[] = {
        {"Load Graphic of colours the palette holds",
         [&] {
             s.doc.importPicture(PictureOf({{held, held}}));
         },
         false},
        {"Get from Directory of such a picture", [&] { s.doc.addColoursOf(PictureOf({{held}})); },
         false},
        {"Replace by inserted Graphic", [&] { s.doc.replaceGraphic(0); }, true},
        {"its undoing", [&] { s.doc.undoStack().undo(); }, false},
        {"its redoing", [&] { s.doc.undoStack().redo(); }, true},
        {"its undoing again", [&] { s.doc.undoStack().undo(); }, false},
        {"a colour changed", [&] { s.doc.setColour(5, 0x00FF00); }, true},
        {"the colour set back", [&] { s.doc.setColour(5, grey); }, false},
        {"a Load Graphic that adds a colour", [&] { s.doc.importPicture(PictureOf({{0x123456}})); },
         true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const int before = s.doc.undoStack().index();
        ASSERT_TRUE(s.run(step.edit));
        EXPECT_NE(s.doc.undoStack().index(), before) << "every step is one of the history";
        EXPECT_EQ(s.doc.hasUnwrittenEdits(), step.marked);
        EXPECT_EQ(s.doc.view().caption().endsWith(" *"), step.marked);
    }

    // What an output wrote is what the Compile before it built: a staging since is no edit,
    // and a load then asks nothing.
    Session t;
    Load(t);
    t.doc.setColour(6, 0x00FF00);
    ASSERT_TRUE(t.run([&] { commands::Compile(t.doc, t.ui); }));
    ASSERT_TRUE(t.run([&] { t.doc.importPicture(PictureOf({{held}})); }));
    ASSERT_TRUE(t.run([&] { commands::CreateGuiFile(t.doc); }));
    EXPECT_FALSE(t.doc.hasUnwrittenEdits());
    t.ui.FirmwareChoices = {t.path("fw.bin")};
    ASSERT_TRUE(t.run([&] { commands::LoadFile(t.doc, t.ui); }));
    EXPECT_TRUE(t.ui.DiscardQuestions.empty());
}

// The question comes before any file dialog; No, or closing the box, cancels the load.
TEST(UnwrittenEdits, ALoadAsksBeforeDiscardingThem) {
    const struct {
        const char* name;
        bool loadFirst;
        std::deque<bool> answers;
        QString question;
        bool loads;
    } cases[] = {
        {"discarded", true, {true}, "The changes to fw have not been written. Discard them?", true},
        {"kept", true, {false}, "The changes to fw have not been written. Discard them?", false},
        {"nothing loaded yet",
         false,
         {false},
         "The changes have not been written. Discard them?",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        if (c.loadFirst)
            Load(s);
        ASSERT_TRUE(s.run([&] { s.doc.importPicture(PictureOf({{0x123456}})); }));
        ASSERT_TRUE(s.doc.hasUnwrittenEdits());
        s.write("other.bin", SectionBuilder().graphics(3).palette(GreyPalette(7)).firmware(true));
        s.ui.FirmwareChoices = {s.path("other.bin")};
        s.ui.DiscardAnswers = c.answers;
        s.ui.Boxes.clear();
        ASSERT_TRUE(s.run([&] { commands::LoadFile(s.doc, s.ui); }));
        EXPECT_EQ(s.ui.DiscardQuestions, std::vector<QString>{c.question});
        EXPECT_EQ(s.ui.FirmwareChoices.empty(), c.loads) << "no dialog after No";
        EXPECT_EQ(s.doc.graphics().count(), c.loads ? 3 : (c.loadFirst ? 2 : 0));
        EXPECT_EQ(s.doc.hasUnwrittenEdits(), !c.loads);
    }

    // Without unwritten edits nothing is asked.
    Session s;
    Load(s);
    s.ui.FirmwareChoices = {s.path("fw.bin")};
    ASSERT_TRUE(s.run([&] { commands::LoadFile(s.doc, s.ui); }));
    EXPECT_TRUE(s.ui.DiscardQuestions.empty());
}

} // namespace
} // namespace tessaline::testing
