// Events that arrive while a drawing lets pending events run: the nested drawing returns at
// once and the interrupted one finishes the graphic it took.

#include "WindowFixture.h"
#include "document/commands/Commands.h"
#include "ui/CaptionLabel.h"
#include "ui/GraphicViewer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace tessaline::uitest {
namespace {

class Reentry : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A large first graphic, so that reading it after it is gone would not pass unseen;
        // a small second one among large ones, so that any nested drawing would leave a trace.
        loadSection(SectionBuilder()
                        .filled(0xC0, 200, 200, 20)
                        .filled(0xC1, 10, 4, 21)
                        .filled(0xC2, 150, 150, 22)
                        .filled(0xC3, 120, 120, 23)
                        .palette(DistinctGreys()));
    }

    static void postClick(QWidget* widget, QPoint at = {}) {
        const QPointF local = at.isNull() ? QPointF(widget->rect().center()) : QPointF(at);
        const QPointF global = widget->mapToGlobal(local);
        QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                            Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier));
        QCoreApplication::postEvent(widget,
                                    new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    void postLineClick(int row) {
        QListWidget* lines = list();
        postClick(lines->viewport(), lines->visualItemRect(lines->item(row)).center());
    }
    void postKey(Qt::Key key) {
        QCoreApplication::postEvent(list(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(list(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
    DisplayColour colour(int entry) {
        return document().palette().DisplayPalette()[static_cast<std::size_t>(entry)];
    }
    QString indexText() { return window().userInterface().labelControl(Label::Position)->text(); }
};

TEST_F(Reentry, ABurstOfNavigationDrawsNothingMoreButMovesThePosition) {
    button("cmdAfter")->click();
    button("cmdAfter")->click(); // the 150 x 150 graphic is on screen
    postClick(button("cmdAfter"));
    postClick(button("cmdBefore"));
    postClick(button("cmdAfter"));
    postKey(Qt::Key_Up);
    postLineClick(2);
    postKey(Qt::Key_Down);
    postClick(button("cmdAfter"));
    postClick(button("cmdBefore"));

    // This drawing of the small graphic lets the burst run in the middle of it.
    document().selectLine(1);
    window().ListGraphicsClick();

    EXPECT_FALSE(window().viewer().isDrawing());
    // Only the small graphic is on screen: the nested drawings returned at once.
    EXPECT_EQ(viewerPixel(105, 103), colour(21));
    EXPECT_TRUE(BlackOutside(*surface(), QRect(105, 103, 10, 4)));
    EXPECT_EQ(window().viewer().drawnWidth(), 10);
    // The presses moved the position all the same, and the label shows where it ended up,
    // not where the drawing started.
    const int position = document().currentIndex();
    EXPECT_NE(position, 1);
    EXPECT_EQ(indexText(), QString("%1/4").arg(position + 1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(BlackOutside(*surface(), QRect(105, 103, 10, 4)));
}

TEST_F(Reentry, ALoadDuringADrawingLeavesTheDrawingItsOwnCopy) {
    const QString smaller = writeFile(
        "smaller.bin",
        SectionBuilder().filled(0xD0, 10, 4, 30).palette(DistinctGreys()).firmware(false));
    QMetaObject::invokeMethod(
        &window(),
        [this, smaller] { commands::LoadFileAt(document(), window().userInterface(), smaller); },
        Qt::QueuedConnection);
    postClick(button("cmdAfter"));

    document().selectLine(0);
    window().ListGraphicsClick();

    EXPECT_FALSE(window().viewer().isDrawing());
    EXPECT_EQ(document().graphics().count(), 1);
    ASSERT_EQ(document().graphics().held(), 1u);
    EXPECT_EQ(viewerPixel(9, 5), colour(20)); // the old first graphic, drawn to its end
    EXPECT_EQ(indexText(), "1/1");

    // The next drawing erases it and shows the new graphic.
    window().ListGraphicsClick();
    EXPECT_EQ(viewerPixel(9, 5), 0u);
    EXPECT_EQ(viewerPixel(105, 103), colour(30));
}

TEST_F(Reentry, AColourEditDuringADrawingTakesEffectInIt) {
    QMetaObject::invokeMethod(
        &window(), [this] { document().setColour(20, MakeDisplayColour(1, 2, 3)); },
        Qt::QueuedConnection);
    window().ListGraphicsClick();
    EXPECT_EQ(viewerPixel(100, 100), MakeDisplayColour(1, 2, 3));
}

} // namespace
} // namespace tessaline::uitest
