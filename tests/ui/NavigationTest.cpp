// "<", ">", the list's clicks and keys, and selections made by the program.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/CaptionLabel.h"

#include <QTest>

namespace tessaline::uitest {
namespace {

class Navigation : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Three graphics of different sizes and entries, so each drawing is recognisable.
        loadSection(SectionBuilder()
                        .filled(0x70, 10, 4, 20)
                        .filled(0x71, 6, 6, 21)
                        .filled(0x72, 2, 8, 22)
                        .palette(DistinctGreys()));
    }

    // The entry the viewer's centre shows, or -1 for none of the three.
    int shownEntry() {
        const DisplayColour centre = viewerPixel(109, 104); // inside all three
        // The greys are distinct and each graphic is filled with one entry, so a match identifies
        // the drawn graphic; the background gives -1.
        for (int entry : {20, 21, 22}) {
            if (centre == document().palette().DisplayPalette()[static_cast<std::size_t>(entry)])
                return entry;
        }
        return -1;
    }
    QString indexText() { return window().userInterface().labelControl(Label::Position)->text(); }

    // The point is in the coordinates of the list's viewport, so clicks using it must go to
    // viewport() and not to the list itself.
    QPoint lineCentre(int row) {
        QListWidget* lines = list();
        return lines->visualItemRect(lines->item(row)).center();
    }
};

TEST_F(Navigation, ButtonsStopAtBothEnds) {
    // The presses form one sequence, each starting where the last one ended: the index goes 0, 1,
    // 2, 2, 1. Reordering or removing a row changes what the later rows should expect.
    const struct {
        const char* button;
        int expectedIndex;
        int expectedEntry;
        const char* text;
    } presses[] = {
        {"cmdBefore", 0, 20, "1/3"}, // on the first: nothing
        {"cmdAfter", 1, 21, "2/3"},  {"cmdAfter", 2, 22, "3/3"},
        {"cmdAfter", 2, 22, "3/3"}, // on the last: nothing
        {"cmdBefore", 1, 21, "2/3"},
    };
    for (const auto& p : presses) {
        QTest::mouseClick(button(p.button), Qt::LeftButton);
        EXPECT_EQ(document().currentIndex(), p.expectedIndex) << p.text;
        // The document, the list, the viewer and the caption are checked separately, since each
        // could fall out of step with the others.
        EXPECT_EQ(list()->currentRow(), p.expectedIndex) << p.text;
        EXPECT_EQ(shownEntry(), p.expectedEntry) << p.text;
        EXPECT_EQ(indexText(), p.text);
    }
}

TEST_F(Navigation, ClicksAndKeysInTheListDraw) {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, lineCentre(2));
    EXPECT_EQ(shownEntry(), 22);
    EXPECT_EQ(indexText(), "3/3");
    // The key goes to the list, which moves from row 2 to row 1; the drawing has to follow the
    // keyboard just as it follows a click.
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(shownEntry(), 21);
    EXPECT_EQ(document().currentIndex(), 1);
}

TEST_F(Navigation, SelectingFromTheProgramDoesNotDrawButAClickOnThatLineDoes) {
    // Only the highlighted row moves to 2. The document's current index stays 0 and the viewer
    // still shows the first graphic, of entry 20.
    document().selectLine(2);
    EXPECT_EQ(list()->currentRow(), 2);
    EXPECT_EQ(shownEntry(), 20);
    EXPECT_EQ(document().currentIndex(), 0);
    // Row 2 is already the current row, so this click changes no selection; drawing that relied on
    // a row change alone would miss it.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, lineCentre(2));
    EXPECT_EQ(shownEntry(), 22);
    EXPECT_EQ(document().currentIndex(), 2);
}

TEST_F(Navigation, APaletteWithoutGraphicsLeavesNothingToNavigate) {
    {
        // The message box opens during the load itself, so its answer has to be ready beforehand.
        ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
        loadSection(SectionBuilder().palette(DistinctGreys()), false, "nographics.bin");
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].text, "No graphics!");
    }
    EXPECT_EQ(list()->count(), 0);
    // The caption and index are read here rather than assumed: the test only requires that the
    // clicks below leave them as they were after the load.
    const QString before = indexText();
    const int index = document().currentIndex();
    button("cmdBefore")->click();
    button("cmdAfter")->click();
    // The check box is included because a click on it must also cope with there being no graphic.
    QTest::mouseClick(control<QCheckBox>("chkUseTranColor"), Qt::LeftButton);
    EXPECT_EQ(indexText(), before);
    EXPECT_EQ(document().currentIndex(), index);
}

} // namespace
} // namespace tessaline::uitest
