// Changing palette colours from a swatch and from the viewer, under "Check shared color".

#include "ModalAnswer.h"
#include "WindowFixture.h"

#include <QColorDialog>
#include <QTest>

namespace tessaline::uitest {
namespace {

// Drives palette colour edits through the editor window, by clicks on swatches and on viewer
// pixels, with the shared-colour rule on or off. A test loads a small file whose pixels and greys
// are known, queues the answers for the message boxes and the colour dialog, clicks, and then
// looks at which palette entries moved. Answers must be queued before the click that uses them.
// reload() must come before changedEntries(), because the latter measures against the palette that
// reload() saved.
constexpr DisplayColour NewColour = MakeDisplayColour(250, 2, 0);
const QString Question = "Color Used in another graphics! Do you want to modify?";

// Graphic 1 (on screen, drawn from (107, 105)):  3 3 4 4 / 7 7 8 8
// Graphic 2:                                     4 7 8 0
// Entry 3 is used by graphic 1 only; 4, 7 and 8 by both; 7 and 8 show the same grey.
class ColourEdit : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PaletteEntries entries = DistinctGreys();
        // A viewer click is matched by colour, so two entries of one grey are needed to test which
        // of them is offered first.
        entries[7] = entries[8] = Grey(100);
        path_ = writeFile("colours.bin", SectionBuilder()
                                             .pixels(0x90, 4, 2, Bytes{3, 3, 4, 4, 7, 7, 8, 8})
                                             .pixels(0x91, 4, 1, Bytes{4, 7, 8, 0})
                                             .palette(entries)
                                             .firmware(false));
    }

    // Loads the file afresh so that edits from an earlier table row do not leak into the next,
    // then sets the rule and saves the palette to compare with.
    void reload(bool checkShared) {
        loadThroughMenu(path_);
        QAction* item = action("mnuChecksharedcolor");
        // Triggering flips the item, and its state carries over from the row before, so it is
        // triggered only when it differs from the wanted state.
        if (item->isChecked() != checkShared)
            item->trigger();
        loaded_ = document().palette().DisplayPalette();
    }
    // The entries whose colour differs from the load.
    std::vector<int> changedEntries() {
        // Scans the whole palette, so an edit that also hit a wrong entry shows up. The result is
        // in ascending order, and the expected lists must be too.
        std::vector<int> changed;
        for (int i = 0; i < 256; ++i)
            if (document().palette().DisplayPalette()[static_cast<std::size_t>(i)] !=
                loaded_[static_cast<std::size_t>(i)])
                changed.push_back(i);
        return changed;
    }

    QString path_;
    // The palette as it stood after the last reload(). It is all zero until then, so a test that
    // loads in another way cannot use changedEntries().
    std::array<DisplayColour, 256> loaded_{};
};

using Answers = std::vector<ModalAnswers::Answer>;
const ModalAnswers::Answer Yes = ModalAnswers::Click(QMessageBox::Yes);
const ModalAnswers::Answer No = ModalAnswers::Click(QMessageBox::No);

TEST_F(ColourEdit, SwatchClickFollowsTheSharedColourRule) {
    // Entry 4 is in both graphics: with the rule on, its click asks first, Yes leads to the colour
    // dialog, and only entry 4 changes. Entry 3 is in one graphic: with the rule on, its click
    // opens neither box nor dialog, and with the rule off it is edited without a question.
    const struct {
        const char* what;
        bool checkShared;
        int entry;
        Answers boxes;
        bool dialog;                         // the colour dialog opens
        // Also empty in rows where no dialog opens; it is queued only when the dialog flag is set.
        std::optional<DisplayColour> chosen; // its answer; nothing for Cancel
        std::vector<int> changed;
    } cases[] = {
        {"own colour, rule on", true, 3, {}, false, {}, {}},
        {"shared, Yes, confirmed", true, 4, {Yes}, true, NewColour, {4}},
        {"shared, No", true, 4, {No}, false, {}, {}},
        {"shared, closed", true, 4, {ModalAnswers::CloseWindow()}, false, {}, {}},
        {"shared, Yes, cancelled", true, 4, {Yes}, true, {}, {}},
        {"own colour, rule off", false, 3, {}, true, NewColour, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reload(c.checkShared);
        if (c.dialog)
            colourAnswers.push_back(c.chosen);
        // Cleared so that the count checked below covers this click alone.
        colourPresets.clear();
        ModalAnswers answers(c.boxes);
        press(&swatch(c.entry), Qt::LeftButton);

        EXPECT_EQ(answers.seen().size(), c.boxes.size());
        for (const SeenModal& box : answers.seen()) {
            EXPECT_EQ(box.text, Question);
            EXPECT_EQ(box.buttons, (std::vector{QMessageBox::Yes, QMessageBox::No}));
        }
        // Stops the test here on a wrong count, since the first element is read next.
        ASSERT_EQ(colourPresets.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            // The dialog must open on the entry's current colour, which at that moment is still
            // the loaded one.
            EXPECT_EQ(colourPresets[0], loaded_[static_cast<std::size_t>(c.entry)]);
        }
        EXPECT_EQ(changedEntries(), c.changed);
        for (int entry : c.changed) {
            EXPECT_EQ(document().palette().DisplayPalette()[static_cast<std::size_t>(entry)],
                      NewColour);
            // The swatch is checked apart from the document, as it could keep showing the old
            // colour after the palette changed.
            EXPECT_EQ(swatch(entry).fillColour(), QColor(250, 2, 0));
        }
        // Drops any answer still queued, so the next row starts with only its own.
        colourAnswers.clear();
    }
}

TEST_F(ColourEdit, AnEditIsRedrawnAtOnce) {
    reload(false);
    colourAnswers.push_back(NewColour);
    press(&swatch(4), Qt::LeftButton);
    // The graphic starts at (107, 105), so x = 109 is the third pixel of the top row 3 3 4 4,
    // which is entry 4.
    EXPECT_EQ(viewerPixel(109, 105), NewColour);
}

TEST_F(ColourEdit, ViewerClickEditsTheLowerEntryOfAColourFirst) {
    const QPoint grey(107, 106); // entries 7 and 8 both show this colour
    // Entries 7 and 8 are both shared, so with the rule on each one asks in turn: No to 7 moves on
    // to 8, and a second No ends without a dialog. With the rule off, 7 is edited at once and 8
    // keeps its grey.
    const struct {
        const char* what;
        bool checkShared;
        Answers boxes;
        bool dialog;
        std::vector<int> changed;
    } cases[] = {
        {"rule off", false, {}, true, {7}},
        {"rule on, Yes", true, {Yes}, true, {7}},
        {"rule on, No then Yes", true, {No, Yes}, true, {8}},
        {"rule on, No twice", true, {No, No}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reload(c.checkShared);
        if (c.dialog)
            colourAnswers.push_back(NewColour);
        ModalAnswers answers(c.boxes);
        press(surface(), Qt::LeftButton, grey);
        EXPECT_EQ(answers.seen().size(), c.boxes.size());
        EXPECT_EQ(changedEntries(), c.changed);
    }
}

TEST_F(ColourEdit, ViewerClicksThatChangeNothing) {
    reload(true);
    ModalAnswers answers({});
    press(surface(), Qt::LeftButton, {107, 105});  // entry 3: only this graphic uses it
    press(surface(), Qt::RightButton, {109, 105}); // right button: not handled
    press(surface(), Qt::LeftButton, {5, 5});      // background black: no entry shows it
    EXPECT_TRUE(answers.seen().empty());
    EXPECT_TRUE(changedEntries().empty());
}

// The see-through background reads as black; a graphic that uses a black entry must not be
// offered for editing by a click beside it. Inside it, a black pixel still picks its entry.
TEST_F(ColourEdit, ClickBesideTheGraphicPicksNothingEvenWhenItUsesBlack) {
    PaletteEntries entries = DistinctGreys();
    entries[9] = Grey(0);
    loadSection(SectionBuilder().pixels(0x93, 4, 1, Bytes{9, 9, 5, 5}).palette(entries));
    QAction* rule = action("mnuChecksharedcolor");
    if (rule->isChecked())
        rule->trigger(); // off: any entry the graphic uses is edited at once

    ModalAnswers answers({});
    press(surface(), Qt::LeftButton, {5, 5});
    press(surface(), Qt::LeftButton, {106, 105}); // just left of the first pixel
    // With the rule off a picked entry would open the dialog with no box before it, so no preset
    // means nothing was picked.
    EXPECT_TRUE(colourPresets.empty());

    // The empty answer cancels the dialog; the test needs only to see that it opened.
    colourAnswers.push_back(std::nullopt);
    press(surface(), Qt::LeftButton, {107, 105});
    EXPECT_EQ(colourPresets, std::vector<DisplayColour>{0});
    EXPECT_TRUE(answers.seen().empty());
}

TEST_F(ColourEdit, AfterALoadWithoutPaletteNoClickEditsOrPicks) {
    reload(false); // rule off: a click on an entry the graphic uses would edit it at once
    {
        ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
        loadSection(SectionBuilder().filled(0x92, 4, 4, 3), false, "nopalette.bin");
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].text, "No palette!");
    }
    // The document holds no graphics while the list still has a current row, so the clicks below
    // meet a window that shows more than the document has.
    ASSERT_EQ(document().graphics().count(), 0);
    ASSERT_EQ(list()->currentRow(), 0); // the earlier graphics stay listed

    ModalAnswers answers({});
    press(&swatch(3), Qt::LeftButton);
    press(surface(), Qt::LeftButton, {107, 105});
    press(&swatch(4), Qt::RightButton);
    EXPECT_TRUE(answers.seen().empty());
    EXPECT_TRUE(colourPresets.empty());
    // The saved palette dates from before the failed load, so this also shows that the load left
    // the display palette as it was.
    EXPECT_TRUE(changedEntries().empty());
    EXPECT_EQ(document().view().transparent().Tag, 0);
}

TEST_F(ColourEdit, TheRealColourDialogIsPresetAndItsAnswerTaken) {
    reload(false);
    // Without this hook the window opens a real QColorDialog, which the two steps below answer in
    // order: the first sets a colour and accepts, the second rejects.
    window().userInterface().Dialogs.colour = nullptr;
    QColor preset;
    ModalAnswers answers({[&](QWidget* modal) {
                              auto* dialog = qobject_cast<QColorDialog*>(modal);
                              ASSERT_NE(dialog, nullptr);
                              // Read before the new colour is set, or the preset would be lost.
                              preset = dialog->currentColor();
                              dialog->setCurrentColor(QColor(250, 2, 0));
                              dialog->accept();
                          },
                          [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }});
    press(&swatch(3), Qt::LeftButton);
    const DisplayColour before = loaded_[3];
    EXPECT_EQ(preset, QColor(RedOf(before), GreenOf(before), BlueOf(before)));
    EXPECT_EQ(changedEntries(), std::vector<int>{3});
    EXPECT_EQ(document().palette().DisplayPalette()[3], NewColour);

    press(&swatch(4), Qt::LeftButton); // cancelled
    // The first edit stays and the cancelled one adds nothing.
    EXPECT_EQ(changedEntries(), std::vector<int>{3});
    EXPECT_EQ(answers.seen().size(), 2u);
}

} // namespace
} // namespace tessaline::uitest
