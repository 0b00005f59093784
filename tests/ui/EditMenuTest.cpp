// The Edit menu: Undo and Redo of the document's history, and the question before unwritten
// edits are closed away.

#include "ModalAnswer.h"
#include "WindowFixture.h"

#include <QMenuBar>
#include <QTest>

namespace tessaline::uitest {
namespace {

// Works the window through clicks, shortcuts and menu items and checks what one colour edit does
// to the Edit menu, the drawn picture and the title. A click on swatch 4 gets its colour from
// colourAnswers, so a test pushes the answer before it presses. The edit is then undone and
// redone, or the window is closed over it.
constexpr DisplayColour NewColour = MakeDisplayColour(250, 2, 0);

// Each test starts with one 4 x 2 graphic whose pixels are all entry 4, so recolouring that entry
// must change the pixel the tests sample.
class EditMenu : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        loadSection(SectionBuilder().filled(0xA0, 4, 2, 4).palette(DistinctGreys()));
        QAction* rule = action("mnuChecksharedcolor");
        if (rule->isChecked())
            rule->trigger(); // off: a swatch click edits its entry at once
    }
    QAction* undo() { return action("mnuUndo"); }
    QAction* redo() { return action("mnuRedo"); }
};

TEST_F(EditMenu, SitsBetweenFileAndPaletteAndStartsWithNothingToDo) {
    QStringList menus;
    for (QAction* menu : window().menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Palette", "&Graphics", "&View", "&Draw",
                                  "Tessaline", "Help"}));
    // With an empty history the texts are bare; a step adds its name, as in "&Undo Colour of Entry
    // 4".
    EXPECT_EQ(undo()->text(), "&Undo");
    EXPECT_EQ(redo()->text(), "&Redo");
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_FALSE(redo()->isEnabled());
    EXPECT_EQ(undo()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                   QKeySequence(Qt::CTRL | Qt::Key_Y)}));
}

TEST_F(EditMenu, UndoAndRedoNameTheStepAndPutTheColourBack) {
    // Read before the edit, as the reference that the undo must restore exactly.
    const DisplayColour loaded = viewerPixel(108, 105);
    colourAnswers.push_back(NewColour);
    press(&swatch(4), Qt::LeftButton);
    ASSERT_EQ(viewerPixel(108, 105), NewColour);
    EXPECT_TRUE(window().windowTitle().endsWith(" *"));
    EXPECT_TRUE(undo()->isEnabled());
    EXPECT_EQ(undo()->text(), "&Undo Colour of Entry 4");

    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(viewerPixel(108, 105), loaded);
    EXPECT_EQ(swatch(4).fillColour(),
              QColor::fromRgb(RedOf(loaded), GreenOf(loaded), BlueOf(loaded)));
    // The only step is taken back, so nothing is left to write: the mark goes and the step's name
    // moves from Undo to Redo.
    EXPECT_FALSE(window().windowTitle().endsWith(" *"));
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(redo()->text(), "&Redo Colour of Entry 4");

    QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(viewerPixel(108, 105), NewColour);
    EXPECT_TRUE(window().windowTitle().endsWith(" *"));
}

TEST_F(EditMenu, ClosingWithUnwrittenEditsAsksFirst) {
    colourAnswers.push_back(NewColour);
    press(&swatch(4), Qt::LeftButton);
    window().userInterface().Dialogs.discardEdits = nullptr; // the real question box
    {
        // No leaves the edits unwritten, so the exit below has to ask again. The block ends this
        // object before the next one starts answering.
        ModalAnswers answers({ModalAnswers::Click(QMessageBox::No)});
        EXPECT_FALSE(window().close());
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].text, "The changes to fw have not been written. Discard them?");
        EXPECT_EQ(answers.seen()[0].buttons, (std::vector{QMessageBox::Yes, QMessageBox::No}));
        EXPECT_TRUE(window().isVisible());
    }
    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    triggerIfAvailable(action("mnuExit"));
    EXPECT_EQ(answers.seen().size(), 1u);
    EXPECT_FALSE(window().isVisible());
}

} // namespace
} // namespace tessaline::uitest
