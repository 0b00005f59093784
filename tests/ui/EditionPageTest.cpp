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
    EditionPage& edition = *control<EditionPage>("TabSheet1");
    control<QTabWidget>("PageControl1")->setCurrentWidget(&edition);
    QPushButton* load = button("cmdLoadGFX");
    QLabel* shown = control<QLabel>("imgImport");
    QScrollArea* area = control<QScrollArea>("scrImport");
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
        QTest::mouseClick(load, Qt::LeftButton);
        QApplication::processEvents();

        // At 1x, its first pixel where the designed page puts the picture.
        EXPECT_EQ(shown->size(), p.size);
        EXPECT_EQ(shown->pixmap().size(), p.size);
        EXPECT_EQ(shown->mapTo(&edition, QPoint(0, 0)), QPoint(8, 16));
        EXPECT_EQ(load->geometry(), QRect(312, 16, 75, 25));

        // The area lies in the page, beside the button, and scrolls when the picture is larger.
        const QRect room = area->geometry();
        EXPECT_TRUE(edition.rect().contains(room));
        EXPECT_FALSE(room.intersects(load->geometry()));
        EXPECT_GT(room.height(), 300);
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), p.scrolls);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), p.scrolls);
        if (p.scrolls) {
            // Scrolled to the end, the picture's last pixel shows inside the area.
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            const QPoint last =
                shown->mapTo(area->viewport(), QPoint(p.size.width() - 1, p.size.height() - 1));
            EXPECT_TRUE(area->viewport()->rect().contains(last));
        }
    }
}

} // namespace
} // namespace tessaline::uitest
