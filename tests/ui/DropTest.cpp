// Dropping files on the window.

#include "WindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tessaline::uitest {
namespace {

using Drop = WindowTest;

TEST_F(Drop, OneSectionFileLoadsAndAnythingElseIsIgnored) {
    // The same loadable bytes go into all three files, so only name, number and location can
    // decide; notes.txt would load if the content were looked at.
    const Bytes firmware =
        SectionBuilder().filled(0xF0, 4, 4, 5).palette(DistinctGreys()).firmware(false);
    const QUrl upper = QUrl::fromLocalFile(writeFile("upper.BIN", firmware));
    const QUrl mixed = QUrl::fromLocalFile(writeFile("mixed.Gui", firmware));
    const QUrl text = QUrl::fromLocalFile(writeFile("notes.txt", firmware));
    const struct {
        const char* what;
        QList<QUrl> urls;
        bool loads;
    } cases[] = {
        {"a text file", {text}, false},
        {"two section files", {upper, mixed}, false},
        {"a remote file", {QUrl("https://example.org/fw.bin")}, false},
        {"one .BIN", {upper}, true},
        {"one .Gui", {mixed}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A load is recognised by a changed path, so the two loading rows must use different
        // files: dropping the same one twice would look like no load.
        const QString readBefore = document().paths().ReadFilePath;
        QMimeData data;
        data.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.loads);
        // Sent even when the drag was refused, so the drop handler has to turn the files away by
        // itself.
        QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &drop);
        // Runs queued events first, so that a load put off until after the drop is counted too.
        QCoreApplication::processEvents();
        EXPECT_EQ(document().paths().ReadFilePath != readBefore, c.loads);
        if (c.loads) {
            EXPECT_EQ(document().graphics().count(), 1);
            EXPECT_EQ(document().paths().WorkFolder, QDir(folder.path()).absolutePath() + "/");
        }
    }
}

} // namespace
} // namespace tessaline::uitest
