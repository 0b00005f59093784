// The Edition page shows the whole staged picture: at its own size in a scroll area in the
// page's free space, the designed places of its controls kept.

#include "ui/EditionPage.h"

#include "WindowFixture.h"
#include "support/PictureOf.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace tessaline::uitest {
namespace {

using EditionPageLayout = WindowTest;

TEST_F(EditionPageLayout, APictureShowsAtItsSizeAndScrollsWhenLargerThanTheFreeSpace) {
    EditionPage& edition = *window().TabSheet1;
    window().PageControl1->setCurrentWidget(&edition);
    const struct {
        const char* what;
        QSize size;
        bool scrolls;
    } pictures[] = {
        {"small", {40, 30}, false},
        {"wider and taller than the page", {900, 700}, true},
        {"small again", {3, 2}, false},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.what);
        QImage picture(p.size, QImage::Format_RGB32);
        picture.fill(qRgb(200, 40, 90));
        picture.setPixel(p.size.width() - 1, p.size.height() - 1, qRgb(1, 2, 3));
        pictureAnswers.push_back(writePicture("picture.bmp", picture));
        QTest::mouseClick(edition.cmdLoadGFX, Qt::LeftButton);
        QApplication::processEvents();

        // At 1x, its first pixel where the designed page puts the picture.
        EXPECT_EQ(edition.imgImport->size(), p.size);
        EXPECT_EQ(edition.imgImport->pixmap().size(), p.size);
        EXPECT_EQ(edition.imgImport->mapTo(&edition, QPoint(0, 0)), QPoint(8, 16));
        EXPECT_EQ(edition.cmdLoadGFX->geometry(), QRect(312, 16, 75, 25));

        // The area lies in the page, beside the button, and scrolls when the picture is larger.
        const QRect area = edition.scrImport->geometry();
        EXPECT_TRUE(edition.rect().contains(area));
        EXPECT_FALSE(area.intersects(edition.cmdLoadGFX->geometry()));
        EXPECT_GT(area.height(), 300);
        EXPECT_EQ(edition.scrImport->horizontalScrollBar()->isVisible(), p.scrolls);
        EXPECT_EQ(edition.scrImport->verticalScrollBar()->isVisible(), p.scrolls);
        if (p.scrolls) {
            // Scrolled to the end, the picture's last pixel shows inside the area.
            edition.scrImport->horizontalScrollBar()->setValue(
                edition.scrImport->horizontalScrollBar()->maximum());
            edition.scrImport->verticalScrollBar()->setValue(
                edition.scrImport->verticalScrollBar()->maximum());
            const QPoint last = edition.imgImport->mapTo(
                edition.scrImport->viewport(), QPoint(p.size.width() - 1, p.size.height() - 1));
            EXPECT_TRUE(edition.scrImport->viewport()->rect().contains(last));
        }
    }
}

} // namespace
} // namespace tessaline::uitest
