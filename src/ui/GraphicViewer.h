#pragma once

#include "image/DisplayColour.h"
#include "image/Graphic.h"
#include "ui/GraphicPlotter.h"
#include "ui/SeeThroughBackground.h"
#include "ui/ViewerZoom.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace tessaline {

class Document;
class GraphicSurface;
class GraphicsPage;
class ShapeWidget;

// The viewer's drawing routine and the state it keeps between drawings: the graphic on screen
// and where it sits (to erase it), the zoom, and the flag that makes a drawing started while
// another one lets events run return at once.
class GraphicViewer {
public:
    GraphicViewer(GraphicsPage& page, Document& document, std::function<void()> letEventsRun,
                  int scrollBarExtent);

    // Draws the graphic selected in the list, centred in the panel, marks the swatches of
    // the entries it uses and sets the graphic labels. The zoom factor stays; the pan is
    // clamped to what the new graphic allows.
    void draw();

    // The graphic on screen drawn again at the current factor, grid and pan, in the palette's
    // current colours; marks and labels stay. Nothing while a drawing is under way: it plots
    // at the new zoom once it gets there.
    void redrawView();

    // A drawing stroke changed the graphic on screen within the graphic pixels from (left, top)
    // up to, not including, (right, bottom): those pixels are taken from the document and
    // plotted again, and the swatches of the entries they hold marked, without the event pass
    // of a drawing (a stroke lets nothing else run). Nothing while a drawing is under way.
    void redrawPixels(int left, int top, int right, int bottom);

    // The swatch marks again from the graphic on screen, as a drawing sets them: a stroke may
    // have covered the last pixels of an entry. Nothing while a drawing is under way.
    void markUsedEntries();

    // Zoom and pan, each followed by redrawView. Anchors are surface points.
    const ViewerZoom& zoom() const { return zoom_; }
    void setFactor(int factor);
    void setFactor(int factor, QPoint anchor);
    void zoomToFit();
    void setGridChecked(bool checked);
    // The zoom level: the factor from 1 on, 1/2, 1/4 and 1/8 below it (ViewerZoom::setLevel).
    void setLevel(int level);
    void setLevel(int level, QPoint anchor);
    // What see-through pixels and the space around the graphic show; the view is drawn again.
    void setBackground(const SeeThroughBackground& background);
    // The surface (and the panel around it, one pixel wider on each side) takes a new size;
    // the view is drawn again.
    void resizeSurface(QSize surface);
    void scrollTo(QPoint scroll);
    void panBy(QPoint delta);

    // Told after every drawing and every change of zoom or pan (the scroll bars, the View
    // menu and the status line follow).
    void setViewChanged(std::function<void()> viewChanged) {
        viewChanged_ = std::move(viewChanged);
    }

    // Told each time the viewer has written its surface: an erasure (false), or a plot of the
    // graphic on screen (true). What draws over the viewer's drawing makes itself again there.
    void setSurfaceRewritten(std::function<void(bool plotted)> rewritten) {
        surfaceRewritten_ = std::move(rewritten);
    }

    // The graphic pixel shown at the surface point: none beside the graphic, on a grid line
    // or under a scroll bar.
    std::optional<QPoint> pixelAt(QPoint point) const { return zoom_.pixelAt(point); }
    // The entry a pixel of the graphic on screen holds; index 0 where Pixels is short.
    int entryAt(QPoint pixel) const;

    // The grid's colour: never black, which the surface shows see-through.
    static constexpr DisplayColour GridColour = GraphicPlotter::GridColour;

    // The graphic's first pixel lies at (drawOriginX() + 1, drawOriginY() + 1) on the surface.
    int drawOriginX() const { return DrawOriginX; }
    int drawOriginY() const { return DrawOriginY; }
    // The size of the graphic drawn last; 0 before the first drawing.
    int drawnWidth() const { return DrawnWidth; }
    int drawnHeight() const { return DrawnHeight; }
    // A drawing is under way: it lets events run in the middle.
    bool isDrawing() const { return Drawing; }

private:
    void eraseLastGraphic();
    void clearMarks();
    // Marks the swatches of the entries the graphic uses, and the sample when it hides one
    // of them, then draws the part of the graphic the surface shows.
    void paint(const TGFX& graphic);
    void markEntries(const TGFX& graphic);
    // Which entries the graphic's pixels (not its fill bytes) hold, in view or not.
    using UsedEntries = std::array<bool, 256>;
    static UsedEntries usedEntries(const TGFX& graphic);
    // Writes the part of the graphic the view shows, every pixel of it (hidden ones black),
    // so that it needs no erasing of its own; blacks out what the last plot covered beyond it.
    void plotVisible(const TGFX& graphic);
    // How every plot of the viewer lies and what its pixels show: the zoom, the hidden entry,
    // and black kept opaque where the surface shows a background of its own.
    PlotPlacement placement() const;
    PlotColours colours() const;

    GraphicsPage& page_; // its swatches
    GraphicSurface* ImageGFX;
    ShapeWidget* shpTranColor;
    Document& document_;
    std::function<void()> letEventsRun_;
    std::function<void()> viewChanged_;
    std::function<void(bool)> surfaceRewritten_;
    ViewerZoom zoom_;
    // The viewer's own copy of the graphic on screen: a load, replacement or colour edit that
    // runs while events are let through may change or drop the graphic in the document, and
    // a zoom or pan draws again what is on screen.
    TGFX shown_;
    QRect plotted_; // the surface area the last plot covered
    GraphicPlotter plotter_;
    int DrawOriginX = 0;
    int DrawOriginY = 0;
    int DrawnWidth = 0;
    int DrawnHeight = 0;
    bool Drawing = false;
};

} // namespace tessaline
