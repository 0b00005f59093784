// View > "Ga&llery": its rows and texts, the filter line, thumbnails drawn again only where an
// edit, an undo, a colour or the transparent entry touched them, the selection in both
// directions, the cache's bound and the remembered geometry.

#include "WindowFixture.h"
#include "support/PictureOf.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryView.h"
#include "ui/GalleryWindow.h"
#include "ui/Thumbnail.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

namespace tessaline::uitest {
namespace {

// Rows of a width-4 graphic: entries 10 and 12.
const Bytes TwoEntries = {10, 10, 12, 12, 10, 10, 12, 12, 10, 10, 12, 12};
// A 3 x 2 graphic of entry 13 whose fill bytes hold 12.
const Bytes TwelveInFill = {13, 13, 13, 12, 13, 13, 13, 12};

// Maps each visible row to the graphic's place in the loaded list. The two differ once a filter is
// on: with "#8363" typed, row 0 holds position 3.
std::vector<int> PositionsShown(const GalleryModel& model) {
    std::vector<int> positions;
    for (int row = 0; row < model.rowCount(); ++row)
        positions.push_back(model.positionAt(row));
    return positions;
}

// Opens the gallery on four graphics chosen so that the tests can tell them apart: entry 12 is in
// 0 and 2, 11 only in 1, 14 only in 3, and all four sizes differ. Changing one of them shifts the
// expected rows in most tests below.
class Gallery : public WindowTest {
protected:
    // 0: 0x200, 4 x 3, entries 10 and 12; 1: 0x201, 12 x 5 of 11; 2: 0x1200, 3 x 2 of 13, 12 in
    // its fill; 3: 0x20AB (8363), 100 x 90 of 14.
    void SetUp() override {
        WindowTest::SetUp();
        loadSection(SectionBuilder()
                        .pixels(0x200, 4, 3, TwoEntries)
                        .filled(0x201, 12, 5, 11)
                        .pixels(0x1200, 3, 2, TwelveInFill)
                        .filled(0x20AB, 100, 90, 14)
                        .palette(GreyPalette()),
                    true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can take an open
        // gallery for granted.
        ASSERT_TRUE(triggerIfAvailable(action("mnuGallery")));
        ASSERT_TRUE(gallery().isVisible());
    }

    GalleryWindow& gallery() { return window().gallery(); }
    // The gallery's control of that name; a name it lacks fails the test.
    template <typename T> T* galleryControl(const char* name) { return Find<T>(gallery(), name); }
    GalleryModel& model() { return gallery().model(); }
    // Reads the palette at the time of the call, so after setColour the same entry gives the new
    // colour. A test that needs the old one has to keep it beforehand.
    DisplayColour colour(int entry) {
        return document().palette().DisplayPalette()[static_cast<std::size_t>(entry)];
    }
    // Every row's thumbnail, as a view showing them all would ask.
    void drawAll() {
        // Only the asking matters and the images are dropped: a thumbnail missing from the cache
        // is drawn and kept, one already there is not drawn again.
        for (int row = 0; row < model().rowCount(); ++row)
            model().data(model().index(row), GalleryModel::ThumbnailRole);
    }
    // Looks into the cache without asking the model, so nothing gets drawn by checking. It covers
    // positions 0 to 3 only, the fixture's four graphics, and lists them in ascending order.
    std::vector<int> cachedPositions() {
        std::vector<int> positions;
        for (int position = 0; position < 4; ++position)
            if (model().cache().find(position) != nullptr)
                positions.push_back(position);
        return positions;
    }
    // Flattens recorded dataChanged signals into row numbers. Each signal carries a first and a
    // last index, both included, so a span from 0 to 2 gives 0, 1, 2. Sorting makes the order of
    // the signals irrelevant, but duplicates stay: a row announced twice fails a comparison that
    // names it once.
    static std::vector<int> RowsOf(const QSignalSpy& spy) {
        std::vector<int> rows;
        for (const QList<QVariant>& signal : spy) {
            const auto first = signal.at(0).value<QModelIndex>().row();
            const auto last = signal.at(1).value<QModelIndex>().row();
            for (int row = first; row <= last; ++row)
                rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The rectangle is in the viewport's coordinates, so a click at this point has to be sent to
    // the viewport and not to the view.
    QPoint cellCentre(int row) {
        return galleryControl<GalleryView>("lvGallery")->visualRect(model().index(row)).center();
    }
    // Gives -1 when the view has no current index, as when the filter hides the selected graphic.
    int galleryCurrentRow() {
        return galleryControl<GalleryView>("lvGallery")->currentIndex().row();
    }
};

TEST_F(Gallery, ShowsEveryGraphicInListOrderInAWindowOfItsOwn) {
    EXPECT_EQ(action("mnuGallery")->text(), "Ga&llery");
    EXPECT_EQ(action("mnuGallery")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_TRUE(gallery().isWindow());
    EXPECT_EQ(gallery().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)); // resizable
    ASSERT_EQ(model().rowCount(), 4);
    EXPECT_EQ(PositionsShown(model()), (std::vector<int>{0, 1, 2, 3}));
    const QStringList texts = {"00000200  4 × 3", "00000201  12 × 5", "00001200  3 × 2",
                               "000020AB  100 × 90"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(model().data(model().index(row), Qt::DisplayRole).toString(), texts[row]);
    EXPECT_EQ(galleryControl<QLabel>("lblGalleryCount")->text(), "4 of 4 graphics");
    EXPECT_EQ(galleryControl<GalleryView>("lvGallery")->viewMode(), QListView::IconMode);
    // Thumbnails stand side by side in rows, not one under the other as in a list.
    const QRect first = galleryControl<GalleryView>("lvGallery")->visualRect(model().index(0));
    const QRect second = galleryControl<GalleryView>("lvGallery")->visualRect(model().index(1));
    // The same top edge and a left edge past the first cell's right one show that the second cell
    // lies beside the first.
    EXPECT_EQ(second.top(), first.top());
    EXPECT_GT(second.left(), first.right());
    EXPECT_TRUE(galleryControl<GalleryView>("lvGallery")->uniformItemSizes());

    // It stays open across loads and shows the new list.
    loadSection(SectionBuilder().graphics(3, 0x40).palette(GreyPalette()), true, "other.bin");
    EXPECT_TRUE(gallery().isVisible());
    EXPECT_EQ(galleryControl<QLabel>("lblGalleryCount")->text(), "3 of 3 graphics");
    EXPECT_EQ(model().data(model().index(0), Qt::DisplayRole).toString(), "00000040  4 × 2");
}

// Runs each case through the real controls and compares the rows left with the expected positions.
// The cases share one window, so each sets all the parts of the filter again.
TEST_F(Gallery, TheFilterLineAppliesAsItIsTypedAndCombines) {
    struct Case {
        QString id;
        std::optional<int> entry;
        std::optional<QSize> atLeast;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"", {}, {}, {0, 1, 2, 3}},
        {"201", {}, {}, {1}},           // a part of "00000201", not of "00002001"
        {"12", {}, {}, {2}},            // "00001200"
        {"ab", {}, {}, {3}},            // hexadecimal either case
        {"#512", {}, {}, {0}},          // 0x200
        {"#51", {}, {}, {0, 1}},        // 512 and 513
        {"#8363", {}, {}, {3}},         // 0x20AB
        {"", 12, {}, {0, 2}},           // fill bytes count
        {"", 11, {}, {1}},              //
        {"", 0, {}, {}},                //
        {"", {}, QSize(12, 5), {1, 3}}, //
        {"", {}, QSize(13, 1), {3}},    //
        {"#51", {}, QSize(5, 5), {1}},  // every part at once
        {"2", 10, QSize(1, 1), {0}},    //
    };
    for (const Case& c : cases) {
        galleryControl<QLineEdit>("edtGalleryId")->clear();
        // Typed key by key, so the filter passes through every partial text, such as "#5" on the
        // way to "#51". Only the rows after the last key are compared.
        QTest::keyClicks(galleryControl<QLineEdit>("edtGalleryId"), c.id);
        // An unticked box has to take its value out of the filter, since the spin box keeps the
        // number of an earlier case: after the case for entry 0, the case for 12 x 5 still has 0
        // standing there and expects two graphics.
        galleryControl<QCheckBox>("chkGalleryUsesEntry")->setChecked(c.entry.has_value());
        if (c.entry)
            galleryControl<QSpinBox>("spnGalleryEntry")->setValue(*c.entry);
        galleryControl<QCheckBox>("chkGallerySizeAtLeast")->setChecked(c.atLeast.has_value());
        if (c.atLeast) {
            // Both sides must reach the minimum, and equal is enough: the 12 x 5 graphic passes 12
            // x 5 and drops out at 13 x 1.
            galleryControl<QSpinBox>("spnGalleryWidth")->setValue(c.atLeast->width());
            galleryControl<QSpinBox>("spnGalleryHeight")->setValue(c.atLeast->height());
        }
        EXPECT_EQ(PositionsShown(model()), c.shown) << c.id.toStdString();
        EXPECT_EQ(galleryControl<QLabel>("lblGalleryCount")->text(),
                  QString("%1 of 4 graphics").arg(c.shown.size()))
            << c.id.toStdString();
    }

    // What cannot be an ID cannot be typed.
    galleryControl<QLineEdit>("edtGalleryId")->clear();
    QTest::keyClicks(galleryControl<QLineEdit>("edtGalleryId"), "xyz");
    EXPECT_EQ(galleryControl<QLineEdit>("edtGalleryId")->text(), "");
    // After "#" the ID is decimal, so the "a" is refused and the "5" before it stays.
    QTest::keyClicks(galleryControl<QLineEdit>("edtGalleryId"), "#5a");
    EXPECT_EQ(galleryControl<QLineEdit>("edtGalleryId")->text(), "#5");
    // A value set ticks its box.
    galleryControl<QCheckBox>("chkGalleryUsesEntry")->setChecked(false);
    // The last case left 10 in the spin box. A QSpinBox signals only a value that differs from the
    // one it has, so 11 counts as a change where 10 would not.
    galleryControl<QSpinBox>("spnGalleryEntry")->setValue(11);
    EXPECT_TRUE(galleryControl<QCheckBox>("chkGalleryUsesEntry")->isChecked());
}

// The filter stays ticked throughout, so the rows have to follow each edit, undo and redo by
// themselves.
TEST_F(Gallery, ChangedShowsTheGraphicsWhosePixelsDifferFromTheLoadThroughEditAndUndo) {
    galleryControl<QCheckBox>("chkGalleryChanged")->setChecked(true);
    EXPECT_EQ(PositionsShown(model()), std::vector<int>{});
    // Five rows of twelve pixels match the size of graphic 1, and the colour of entry 13 is one
    // the palette has, where the graphic was loaded as plain 11.
    const QImage recoloured = PictureOf(ColourRows(5, std::vector<DisplayColour>(12, colour(13))));
    ASSERT_TRUE(document().putPictureInPlace(1, recoloured, false));
    EXPECT_EQ(PositionsShown(model()), std::vector<int>{1});
    EXPECT_EQ(galleryControl<QLabel>("lblGalleryCount")->text(), "1 of 4 graphics");
    document().undoStack().undo();
    EXPECT_EQ(PositionsShown(model()), std::vector<int>{});
    document().undoStack().redo();
    EXPECT_EQ(PositionsShown(model()), std::vector<int>{1});
}

// A drawing stroke joins the filter at its release, and leaves it when undone.
TEST_F(Gallery, ChangedFollowsADrawingStroke) {
    galleryControl<QCheckBox>("chkGalleryChanged")->setChecked(true);
    ASSERT_TRUE(document().beginStroke(2, "Pencil"));
    document().strokePixels([](TGFX& g) { return DrawLine(g, 0, 0, 1, 0, 200); });
    EXPECT_EQ(PositionsShown(model()), std::vector<int>{}); // told at the release
    document().endStroke();
    EXPECT_EQ(PositionsShown(model()), std::vector<int>{2});
    document().undoStack().undo();
    EXPECT_EQ(PositionsShown(model()), std::vector<int>{});
}

// Checks three things after each change: which rows the model announces, which thumbnails leave
// the cache, and how many are drawn when the view asks again.
TEST_F(Gallery, AnEditOrAnUndoDrawsAgainOnlyTheThumbnailItTouched) {
    drawAll();
    ASSERT_EQ(cachedPositions(), (std::vector<int>{0, 1, 2, 3}));
    // Taken as a baseline because the open gallery may have drawn thumbnails of its own before.
    const int drawn = model().thumbnailsDrawn();
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);

    const QImage recoloured = PictureOf(ColourRows(5, std::vector<DisplayColour>(12, colour(13))));
    ASSERT_TRUE(document().putPictureInPlace(1, recoloured, false));
    EXPECT_EQ(RowsOf(changed), std::vector<int>{1});
    // The edit only drops the outdated thumbnail. Its redraw waits until somebody asks for it.
    EXPECT_EQ(cachedPositions(), (std::vector<int>{0, 2, 3}));
    drawAll();
    // All four rows are asked for, three come from the cache, and only position 1 adds to the
    // count.
    EXPECT_EQ(model().thumbnailsDrawn(), drawn + 1);
    EXPECT_EQ(model().thumbnail(1).pixel(0, 0), ToQRgb(colour(13)));

    changed.clear();
    document().undoStack().undo();
    EXPECT_EQ(RowsOf(changed), std::vector<int>{1});
    EXPECT_EQ(model().thumbnail(1).pixel(0, 0), ToQRgb(colour(11)));
    // Has to follow the pixel check above, whose call makes the second draw. The earlier look at
    // this thumbnail came from the cache and added nothing.
    EXPECT_EQ(model().thumbnailsDrawn(), drawn + 2);
}

// Takes one set of thumbnails through a colour edit, its undo, the transparent entry and a new
// load. The cache is filled again before most steps, so that a thumbnail wrongly kept would still
// be there to show it.
TEST_F(Gallery, AColourChangeDrawsAgainTheThumbnailsOfTheGraphicsThatUseTheEntry) {
    drawAll();
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    const DisplayColour red = MakeDisplayColour(250, 0, 0);
    document().setColour(12, red);
    EXPECT_EQ(RowsOf(changed), (std::vector<int>{0, 2})); // 2 only in its fill bytes
    EXPECT_EQ(cachedPositions(), (std::vector<int>{1, 3}));
    // A 4 x 3 graphic in a 64-pixel cell: 16 x 16 pixels a pixel; entry 12 from column 2.
    const QImage thumbnail = model().thumbnail(0);
    ASSERT_EQ(thumbnail.size(), QSize(64, 48));
    // Pixel 40 divided by the factor 16 falls in column 2, which holds entry 12. Pixel 0 falls in
    // column 0, entry 10.
    EXPECT_EQ(thumbnail.pixel(40, 0), ToQRgb(document().palette().DisplayPalette()[12]));
    EXPECT_EQ(thumbnail.pixel(0, 0), ToQRgb(colour(10)));

    // Undone: the same rows again, and the old colour.
    drawAll();
    // The spy keeps adding up signals. Without this, rows 0 and 2 of the colour change would be
    // counted again with those of the undo.
    changed.clear();
    document().undoStack().undo();
    EXPECT_EQ(RowsOf(changed), (std::vector<int>{0, 2}));
    EXPECT_EQ(model().thumbnail(0).pixel(40, 0), ToQRgb(colour(12)));

    // The transparent entry hides its pixels once it is ticked, and only then.
    drawAll();
    changed.clear();
    document().setTransparentSelection(12, colour(12));
    // Choosing the entry alone changes no picture while the box is unticked, so no row may be
    // announced.
    EXPECT_TRUE(RowsOf(changed).empty());
    document().setUseTransparentChecked(true);
    EXPECT_EQ(RowsOf(changed), (std::vector<int>{0, 2}));
    EXPECT_EQ(qAlpha(model().thumbnail(0).pixel(40, 0)), 0);
    EXPECT_EQ(model().thumbnail(0).pixel(0, 0), ToQRgb(colour(10)));

    // A load draws everything again: what is cached now shows the new graphics.
    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
    loadSection(SectionBuilder().graphics(2).palette(GreyPalette()), true, "other.bin");
    EXPECT_GE(reset.count(), 1);
    // Goes through whatever the cache holds by now. The new graphics are 4 x 2, enlarged 16 times
    // to 64 x 32; a thumbnail left from the old list, such as the 50 x 45 one of the 100 x 90
    // graphic, would fail.
    for (const int position : model().cache().positions())
        EXPECT_EQ(model().cache().find(position)->size(), QSize(64, 32)) << position;
}

// Enlarging takes the largest whole factor that fits both sides: 12 x 5 in 256 allows 21 by width
// and 51 by height, so 21 gives 252 x 105. Reducing halves until it fits, at most to 1/8, and
// rounds up: 300 x 10 is still 75 wide at 1/4, so 1/8 gives 38 x 2. At 1/8, 600 is 75 wide and is
// cut to 64.
TEST_F(Gallery, ThumbnailsScaleByWholeFactorsOrByHalvesNeverSmoothed) {
    struct Case {
        std::uint16_t width;
        std::uint16_t height;
        int cell;
        QSize thumbnail;
    };
    const Case cases[] = {
        {4, 3, 64, {64, 48}},     // 16x
        {5, 5, 32, {30, 30}},     // 6x
        {12, 5, 256, {252, 105}}, // 21x
        {64, 64, 64, {64, 64}},   // 1x
        {100, 90, 64, {50, 45}},  // 1/2
        {65, 10, 64, {33, 5}},    // 1/2, the last half-block kept
        {300, 10, 64, {38, 2}},   // 1/8
        {600, 8, 64, {64, 1}},    // 1/8 is not enough: cut at the cell
    };
    const PlotColours colours{DistinctColours(), -1};
    GraphicPlotter plotter;
    for (const Case& c : cases) {
        // Alternate entries 1 and 2 along each row: a reduction shows every other column's.
        TGFX graphic = FilledGraphic(1, c.width, c.height, 1);
        // Rows lie width plus RowFill bytes apart in Pixels. Stepping by the width alone would
        // shift the pattern on every row of a graphic that has fill bytes.
        const std::size_t stride = std::size_t{c.width} + graphic.RowFill;
        for (std::size_t y = 0; y < c.height; ++y)
            for (std::size_t x = 1; x < c.width; x += 2)
                graphic.Pixels[y * stride + x] = 2;
        const QImage thumbnail = DrawThumbnail(graphic, c.cell, colours, plotter);
        EXPECT_EQ(thumbnail.size(), c.thumbnail) << c.width << "x" << c.height << " in " << c.cell;
        const PlotPlacement placement = ThumbnailPlacement(graphic, c.cell);
        for (int x = 0; x < thumbnail.width(); ++x) {
            // Finds the source column behind thumbnail pixel x. Reduced by 2, x = 3 shows column
            // 6; enlarged by 16, x = 40 shows column 2. Every divisor above 1 here is even, so a
            // reduced row must be entry 1 throughout, and smoothing would show as a mix with entry
            // 2.
            const int column = placement.Divisor > 1 ? x * placement.Divisor : x / placement.Factor;
            const int entry = column % 2 == 0 ? 1 : 2;
            ASSERT_EQ(thumbnail.pixel(x, thumbnail.height() - 1), ToQRgb(DistinctColours()[entry]))
                << c.width << "x" << c.height << " at " << x;
        }
    }
    // A graphic without width has nothing to draw and gives a null image.
    EXPECT_TRUE(DrawThumbnail(FilledGraphic(1, 0, 4, 1), 64, colours, plotter).isNull());
}

// Follows the selection both ways: from the gallery to the list and the drawn graphic, then from
// the main window back. The steps build on each other, each starting at the row the last one
// chose.
TEST_F(Gallery, ChoosingAThumbnailSelectsItsGraphicAsAClickOnItsListLine) {
    GalleryView* view = galleryControl<GalleryView>("lvGallery");
    EXPECT_EQ(galleryCurrentRow(), 0); // the load selected the first
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(2));
    EXPECT_EQ(list()->currentRow(), 2);
    EXPECT_EQ(document().currentIndex(), 2); // drawn
    EXPECT_EQ(document().view().label(Label::Position), "3/4");

    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(list()->currentRow(), 3);
    EXPECT_EQ(document().currentIndex(), 3);

    // The main window's selection moves the gallery's current thumbnail.
    press(button("cmdBefore"), Qt::LeftButton);
    EXPECT_EQ(galleryCurrentRow(), 2);
    // A line selected without drawing: Enter in the gallery draws it.
    window().userInterface().selectGraphicListLine(1);
    EXPECT_EQ(galleryCurrentRow(), 1);
    // The list line has moved to 1 while the drawn graphic is still 2, which is the difference
    // Enter then closes.
    EXPECT_EQ(document().currentIndex(), 2);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(document().currentIndex(), 1);

    // A filter that leaves the main window's graphic out moves nothing there.
    QTest::keyClicks(galleryControl<QLineEdit>("edtGalleryId"), "#8363");
    EXPECT_EQ(list()->currentRow(), 1);
    // Only position 3 passes this filter, so the selected graphic 1 has no row to be current.
    // Clearing the filter brings it back as the current one.
    EXPECT_FALSE(view->currentIndex().isValid());
    galleryControl<QLineEdit>("edtGalleryId")->clear();
    EXPECT_EQ(galleryCurrentRow(), 1);
}

TEST_F(Gallery, TheMainWindowsSelectionIsKeptInView) {
    loadSection(SectionBuilder().graphics(400).palette(GreyPalette()), true, "many.bin");
    gallery().resize(420, 320);
    // Lets the new size and the layout take effect before the cells' places are read.
    QApplication::processEvents();
    GalleryView* view = galleryControl<GalleryView>("lvGallery");
    // The last, the first and one in the middle: each is far from the one before, so the view has
    // to scroll each time in so small a window.
    for (const int position : {399, 0, 250}) {
        window().userInterface().selectGraphicListLine(position);
        ASSERT_EQ(galleryCurrentRow(), position);
        // A cell that is partly visible is enough.
        EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())))
            << position;
    }
}

// Each graphic is 64 x 64, which fills the 256 cell exactly at factor 4. All thumbnails therefore
// cost the same number of bytes, and the expected count is a plain division.
TEST_F(Gallery, TheCacheKeepsTheThumbnailsUsedLastWithinItsBound) {
    TTGFX graphics;
    for (int k = 0; k < 300; ++k)
        graphics.push_back(FilledGraphic(static_cast<std::uint32_t>(k), 64, 64,
                                         static_cast<std::uint8_t>(1 + k % 200)));
    loadSection(SectionBuilder().graphics(graphics).palette(GreyPalette()), true, "large.bin");
    galleryControl<QSlider>("sldGalleryCell")->setValue(MaxCellSize);
    ASSERT_EQ(model().cellSize(), 256);
    // Four bytes a pixel make 262144 for the picture, plus what the cache charges for each entry
    // beside its pixels.
    const qsizetype each = qsizetype{256} * 256 * 4 + ThumbnailCache::BytesBesidePixels;
    drawAll();
    const ThumbnailCache& cache = model().cache();
    EXPECT_LE(cache.bytes(), ThumbnailCache::MaxBytes);
    // The division rounds down, so the cache must hold as many thumbnails as fit, not merely stay
    // under the bound.
    EXPECT_EQ(cache.count(), ThumbnailCache::MaxBytes / each);
    // Rows were asked for from 0 to 299, so the last was used most recently and stays, while the
    // first had to make room.
    EXPECT_NE(cache.find(299), nullptr);
    EXPECT_EQ(cache.find(0), nullptr);
    // A smaller cell draws every thumbnail again, smaller.
    galleryControl<QSlider>("sldGalleryCell")->setValue(MinCellSize);
    // The new cell size empties the cache at once, and this has to be read before the next line
    // draws a thumbnail into it.
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(model().thumbnail(5).size(), QSize(32, 32));
}

TEST_F(Gallery, RemembersItsGeometryBetweenRuns) {
    gallery().resize(640, 410);
    gallery().move(40, 30);
    QApplication::processEvents();
    // Read back after the events have run, and not taken from the numbers asked for, since the
    // window system may place the window differently.
    const QRect placed = gallery().geometry();
    // Closed before the second main window exists, so the second one has to find the geometry
    // already stored.
    gallery().close();
    MainWindow second;
    second.gallery().open();
    EXPECT_EQ(second.gallery().geometry(), placed);
    second.gallery().close();
}

} // namespace
} // namespace tessaline::uitest
