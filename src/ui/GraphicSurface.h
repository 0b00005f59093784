#pragma once

#include "image/DisplayColour.h"
#include "ui/GraphicPlotter.h"
#include "ui/ImageTarget.h"
#include "ui/SeeThroughBackground.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>

class QSinglePointEvent;

namespace tessaline {

// The viewer's drawing surface: per-pixel reads and writes and filled rectangles, clipped at
// its edges. Black is shown see-through, so undrawn and erased areas show the colour of the
// panel behind it; reading a pixel returns what was written (black where nothing was). A
// background of its own (setBackground) shows through GraphicPlotter::SeeThrough alone, and
// black is then drawn black.
class GraphicSurface : public QWidget, public PlotTarget {
    Q_OBJECT
public:
    explicit GraphicSurface(QWidget* parent, QSize size);

    // The surface pixel a pointer position lies in. Positions carry fractions of a pixel
    // (at a scale factor of 2 every device pixel is half a surface pixel): a pixel covers
    // [x, x + 1), so the position is floored, never rounded.
    static QPoint PixelUnder(QPointF position);
    // The pointer's position on the surface with its fraction. Qt hands a child widget its
    // position rounded to whole pixels; the position in the window keeps the fraction.
    QPointF exactPosition(const QSinglePointEvent& event) const;

    int surfaceWidth() const { return image_.width(); }
    int surfaceHeight() const { return image_.height(); }

    // What see-through pixels show. Pixels written before keep how they were stored: the
    // caller draws again what it wants shown in the new way.
    void setBackground(const SeeThroughBackground& background);
    const SeeThroughBackground& background() const { return background_; }

    // Gives the surface a new size, every pixel see-through; the caller draws again.
    void resizeSurface(QSize size);

    // Black outside the surface.
    DisplayColour pixel(int x, int y) const;
    // What to write to have the pixel stored as it is now, see-through or not, whatever the
    // background: GraphicPlotter::SeeThrough for a see-through pixel.
    DisplayColour storedPixel(int x, int y) const;
    // The colour the screen shows there: a see-through pixel shows the background, or the
    // panel's colour behind the surface.
    DisplayColour shownColour(int x, int y) const;
    // Writes outside the surface are dropped.
    void setPixel(int x, int y, DisplayColour colour);
    // Fills from (left, top) up to, but not including, (right, bottom).
    void fillRect(int left, int top, int right, int bottom, DisplayColour colour) override;
    void fillAll(DisplayColour colour);

    // For drawing many pixels at once: neither schedules a repaint, so the caller updates the
    // area it wrote once it is done. Both are clipped at the surface's edges.
    // Writes count colours from (x, y) rightwards.
    void writeRow(int x, int y, const DisplayColour* colours, int count) override;
    // Copies row from's columns left up to, not including, right into row to.
    void copyRow(int from, int to, int left, int right) override;

    // Every pixel the writes above were asked for since the surface was made, counted before
    // they are clipped at its edges: what drawing costs, whatever the graphic's size claims.
    std::uint64_t pixelWrites() const { return pixelWrites_; }

signals:
    void mousePressed(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint position);
    // The pointer moved over the surface, or left it.
    void mouseMoved(QPoint position);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Premultiplied ARGB where black is stored fully transparent; everything else opaque.
    QImage image_;
    ImageTarget pixels_; // writes image_
    SeeThroughBackground background_;
    std::uint64_t pixelWrites_ = 0;
};

} // namespace tessaline
