// Which graphics use each palette entry, kept in step with the edits and their undoing, and the
// texts the status line shows of it.

#include "document/Session.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// Graphic 1: 3 3 4 4; graphic 2 (2 wide, so two fill bytes): 4 0 | 5 5; graphic 3: 4 6 6 6.
// Entry 5 is held by fill bytes alone; entry 7 by no graphic.
void LoadScene(Session& s) {
    s.write("use.bin", SectionBuilder()
                           .pixels(0x90, 4, 1, Bytes{3, 3, 4, 4})
                           .pixels(0x91, 2, 1, Bytes{4, 0, 5, 5})
                           .pixels(0x92, 4, 1, Bytes{4, 6, 6, 6})
                           .palette(DistinctGreys())
                           .firmware(false));
    ASSERT_TRUE(s.load("use.bin"));
}

struct Use {
    int entry;
    std::vector<int> graphics;
    std::uint64_t pixels;
};

void ExpectUses(const Document& d, const std::vector<Use>& uses) {
    for (const Use& use : uses) {
        SCOPED_TRACE(use.entry);
        EXPECT_EQ(d.graphics().graphicsUsing(use.entry), use.graphics);
        EXPECT_EQ(d.graphics().pixelsUsing(use.entry), use.pixels);
    }
}

TEST(PaletteUsage, FollowsAReplacementItsUndoAndItsRedo) {
    Session s;
    LoadScene(s);
    const std::vector<Use> loaded = {{0, {1}, 1}, {3, {0}, 2}, {4, {0, 1, 2}, 4},
                                     {5, {1}, 2}, {6, {2}, 3}, {7, {}, 0}};
    ExpectUses(s.doc, loaded);

    // Graphic 3 becomes four pixels of entry 3's colour.
    const DisplayColour three = s.doc.palette().DisplayPalette()[3];
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(
            s.doc, s.writePicture("p.png", PictureOf({{three, three, three, three}}), "PNG"));
        ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 2));
    }));
    ASSERT_EQ(s.doc.graphics().at(2).Pixels, (Bytes{3, 3, 3, 3}));
    const std::vector<Use> replaced = {{3, {0, 2}, 6}, {4, {0, 1}, 3}, {6, {}, 0}};
    ExpectUses(s.doc, replaced);

    s.doc.undoStack().undo();
    ExpectUses(s.doc, loaded);
    s.doc.undoStack().redo();
    ExpectUses(s.doc, replaced);

    // A load that finds no palette counts no graphic, though the list still shows them.
    s.write("nopalette.bin", SectionBuilder().filled(0x93, 4, 4, 3).firmware(false));
    s.ui.ConfirmationAnswers = {true};
    s.load("nopalette.bin");
    ExpectUses(s.doc, {{3, {}, 0}, {4, {}, 0}});
}

TEST(PaletteUsage, Texts) {
    const std::uint32_t raw = 0xFFBE6E60; // Y 96 Cb 110 Cr 190, flag FF
    const DisplayColour colour = MakeDisplayColour(0xB5, 0x3B, 0x41);
    const struct {
        std::size_t graphics;
        std::uint64_t pixels;
        const char* tail;
    } uses[] = {
        {12, 3456, "used by 12 graphics, 3456 pixels"},
        {1, 1, "used by 1 graphic, 1 pixel"},
        {0, 0, "used by no graphic"},
    };
    for (const auto& use : uses)
        EXPECT_EQ(commands::EntryUseStatus(17, colour, raw, use.graphics, use.pixels),
                  QStringLiteral("entry 17  #B53B41  Y 96 Cb 110 Cr 190 flag FF  ") + use.tail);

    const struct {
        std::vector<int> others;
        const char* text;
    } shared[] = {
        {{2}, "Entry 17 is also used by graphic 003"},
        {{2, 16}, "Entry 17 is also used by graphics 003 and 017"},
        {{2, 16, 20}, "Entry 17 is also used by graphics 003, 017 and 021"},
        {{2, 16, 20, 30, 31, 32, 33, 34, 35, 36, 37, 38},
         "Entry 17 is also used by graphics 003, 017, 021 and 9 more"},
    };
    for (const auto& c : shared)
        EXPECT_EQ(commands::SharedEntryStatus(17, c.others), c.text);
}

// The box stays as it is; the other graphics are named in a field of their own, and the
// status message is left alone.
TEST(PaletteUsage, ARefusedEditNamesTheOtherGraphics) {
    Session s;
    LoadScene(s);
    s.doc.setCheckSharedColour(true);
    s.doc.selectLine(0);
    s.ui.Statuses.clear();
    s.ui.ConfirmationAnswers = {false};
    EXPECT_FALSE(commands::OfferColourEdit(s.doc, s.ui, 4));
    EXPECT_EQ(s.ui.Boxes,
              (std::vector<Box>{{BoxKind::Confirmation,
                                 "Color Used in another graphics! Do you want to modify?"}}));
    ASSERT_FALSE(s.ui.SharedEntries.empty());
    EXPECT_EQ(s.ui.SharedEntries.back(), "Entry 4 is also used by graphics 002 and 003");
    EXPECT_TRUE(s.ui.Statuses.empty());

    // The next offer takes the text away, whatever it comes to.
    s.ui.ColourChoices = {std::nullopt};
    s.ui.ConfirmationAnswers = {true};
    commands::OfferColourEdit(s.doc, s.ui, 4);
    EXPECT_EQ(s.ui.SharedEntries.back(), "");
}

} // namespace
} // namespace tessaline::testing
