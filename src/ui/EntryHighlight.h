#pragma once

#include "image/DisplayColour.h"

#include <QPoint>
#include <QTimer>
#include <vector>

namespace tessaline {

class GraphicSurface;
class GraphicViewer;

// Shows on the viewer which pixels of the graphic on screen hold one palette entry, while the
// pointer is on its swatch: from 4x on, the border of each region of them, one screen pixel
// wide, inside the region, in a colour that stands out from what is drawn there; below 4x
// those pixels blink, inverted twice a second. It writes over the viewer's drawing and keeps
// what it covered, so that hiding it gives the drawing back exactly; a drawing of the
// viewer's own in the meantime takes its place, and the mark is made again over it.
class EntryHighlight {
public:
    // From this factor on the border is drawn; below it the pixels blink.
    static constexpr int OutlineFactor = 4;
    static constexpr int BlinkMs = 250; // each half of the blink

    EntryHighlight(const GraphicViewer& viewer, GraphicSurface& surface);

    // Marks the pixels of entry; -1 marks none.
    void show(int entry);
    void hide() { show(-1); }
    int entry() const { return entry_; }

    // The viewer wrote the surface again (an erasure, or a plot once plotted is true): what
    // was kept is gone with what covered it, and a shown mark is made again over a new plot.
    void surfaceRewritten(bool plotted);

    // The colour that stands out from what the screen shows (GraphicSurface::shownColour):
    // near-black on light colours, white on dark ones. Never black itself, which the surface
    // shows see-through.
    static DisplayColour Outline(DisplayColour shown);
    // What the screen shows inverted, never black.
    static DisplayColour Inverted(DisplayColour shown);

private:
    struct Kept {
        QPoint At;
        DisplayColour Colour;
    };
    // The surface points to mark, each once, row by row.
    std::vector<QPoint> points() const;
    void mark();
    void restore();
    void write(QPoint at, DisplayColour colour);

    const GraphicViewer& viewer_;
    GraphicSurface& surface_;
    int entry_ = -1;
    bool erased_ = false;    // erased and not yet plotted again: nothing to mark over
    std::vector<Kept> kept_; // what the mark covers, as the viewer drew it
    QTimer blink_;
};

} // namespace tessaline
