// The pointer names and edits the pixel it lies in, whatever fraction of a surface pixel its
// position carries: at a scale factor of 2 every device pixel is half a surface pixel. The
// events come through the window, as the window system's do.
// PointerAtScale runs once more in a process of its own with QT_SCALE_FACTOR=2.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "document/QtColour.h"
#include "ui/GraphicViewer.h"
#include "ui/StatusLine.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QWindow>

namespace tessaline::uitest {
namespace {

// A 3 x 3 graphic of entries 10 to 18, row by row; one fill byte after each row.
class PointerAtScale : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        loadSection(SectionBuilder()
                        .pixels(0xD0, 3, 3, Bytes{10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0})
                        .palette(DistinctGreys()));
        // Off: a click offers the clicked entry at once, shared or not.
        action("mnuChecksharedcolor")->trigger();
    }

    static int EntryOf(QPoint pixel) { return 10 + pixel.x() + 3 * pixel.y(); }
    DisplayColour colour(int entry) {
        return document().palette().DisplayPalette()[static_cast<std::size_t>(entry)];
    }
    // Through the window, as the window system's events come: Qt maps them to the surface,
    // and hands it its position rounded to whole pixels.
    void send(QEvent::Type type, QPointF at) {
        QWidget* viewer = surface();
        const QPointF inWindow = at + QPointF(viewer->mapTo(&window(), QPoint(0, 0)));
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, inWindow, inWindow, viewer->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window().windowHandle(), &event);
    }
    // The pixel the status line names for the pointer there; none when it names nothing.
    std::optional<QPoint> named(QPointF at) {
        send(QEvent::MouseMove, at);
        const QRegularExpressionMatch m = QRegularExpression(R"(^x (\d+)  y (\d+)  entry (\d+) )")
                                              .match(window().statusLine().pointer());
        if (!m.hasMatch())
            return std::nullopt;
        const QPoint pixel(m.captured(1).toInt(), m.captured(2).toInt());
        EXPECT_EQ(m.captured(3).toInt(), EntryOf(pixel));
        return pixel;
    }
    // The entry a click there offers to edit; none when it offers nothing.
    std::optional<DisplayColour> offered(QPointF at) {
        colourAnswers.push_back(std::nullopt);
        colourPresets.clear();
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
        if (colourPresets.empty()) {
            colourAnswers.clear();
            return std::nullopt;
        }
        return colourPresets.front();
    }
};

TEST_F(PointerAtScale, FractionsNearEachEdgeOfAPixelBelongToThePixelTheyLieIn) {
    // The middle pixel (1, 1) covers [left, left + 1) x [top, top + 1) of the surface.
    const QPoint middle(1, 1);
    const QRect cell = window().viewer().zoom().cellRect(middle);
    const double left = cell.left(), top = cell.top();
    const double right = cell.right() + 1, bottom = cell.bottom() + 1;
    const double centreX = (left + right) / 2, centreY = (top + bottom) / 2;
    for (const double f : {0.25, 0.5, 0.75}) {
        const struct {
            const char* edge;
            QPointF inside;
            QPointF outside;
            QPoint neighbour;
        } edges[] = {
            {"left", {left + f, centreY}, {left - f, centreY}, {0, 1}},
            {"right", {right - f, centreY}, {right + f, centreY}, {2, 1}},
            {"top", {centreX, top + f}, {centreX, top - f}, {1, 0}},
            {"bottom", {centreX, bottom - f}, {centreX, bottom + f}, {1, 2}},
        };
        for (const auto& e : edges) {
            SCOPED_TRACE(std::string(e.edge) + " edge, fraction " + std::to_string(f));
            EXPECT_EQ(named(e.inside), middle);
            EXPECT_EQ(named(e.outside), e.neighbour);
            EXPECT_EQ(offered(e.inside), colour(EntryOf(middle)));
            EXPECT_EQ(offered(e.outside), colour(EntryOf(e.neighbour)));
        }
    }
    // Just past the graphic's last pixel lies the background: nothing is named or offered.
    const QRect last = window().viewer().zoom().cellRect({2, 2});
    const QPointF beyond(last.right() + 1.25, last.bottom() + 0.5);
    EXPECT_EQ(named(beyond), std::nullopt);
    EXPECT_EQ(offered(beyond), std::nullopt);
}

// What the screen shows at a device pixel is what the pointer there names and edits: the
// window system gives each device pixel's position in surface pixels, a half at a factor of 2.
TEST_F(PointerAtScale, EachDevicePixelNamesThePixelDrawnThere) {
    QWidget* viewer = surface();
    const double ratio = viewer->devicePixelRatioF();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
        ASSERT_EQ(ratio, 2.0);
    }
    const QImage shown = viewer->grab().toImage();
    const QRect graphic =
        window().viewer().zoom().cellRect({0, 0}).united(window().viewer().zoom().cellRect({2, 2}));
    // Every device pixel of the graphic and a device pixel around it.
    const QRect device(QPoint(static_cast<int>(graphic.left() * ratio) - 1,
                              static_cast<int>(graphic.top() * ratio) - 1),
                       QPoint(static_cast<int>((graphic.right() + 1) * ratio),
                              static_cast<int>((graphic.bottom() + 1) * ratio)));
    int checked = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            SCOPED_TRACE("device pixel " + std::to_string(x) + "," + std::to_string(y));
            const QPointF at(x / ratio, y / ratio);
            const std::optional<QPoint> pixel = named(at);
            const DisplayColour drawn = FromQRgb(shown.pixel(x, y));
            if (!graphic.contains(GraphicSurface::PixelUnder(at))) {
                EXPECT_EQ(pixel, std::nullopt);
                continue;
            }
            ASSERT_TRUE(pixel);
            EXPECT_EQ(drawn, colour(EntryOf(*pixel)));
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(9 * ratio * ratio));
    // A click on the first pixel's last device pixel edits it; on the next one, its neighbour.
    const QRect first = window().viewer().zoom().cellRect({0, 0});
    EXPECT_EQ(offered(QPointF(first.right() + 1, first.top() + 0.5)), colour(EntryOf({1, 0})));
    EXPECT_EQ(offered(QPointF(first.right() + 1 - 1 / ratio, first.top() + 0.5)),
              colour(EntryOf({0, 0})));
}

} // namespace
} // namespace tessaline::uitest
