#pragma once

#include "image/DisplayColour.h"

#include <QPoint>
#include <QRect>

class QPainter;

namespace tessaline {

// What the viewer and the gallery show where a graphic is see-through: the panel behind the
// drawing, as designed, where hidden pixels and opaque black look alike; or a checkerboard or
// a colour of the user's, under hidden pixels and around the graphic only, with black drawn
// black.
struct SeeThroughBackground {
    enum class Kind { PanelColour, Checkerboard, Colour };

    static constexpr int SquareSize = 8; // screen pixels
    static constexpr DisplayColour DarkSquare = 0x00C0C0C0;
    static constexpr DisplayColour LightSquare = 0x00FFFFFF;

    Kind kind = Kind::PanelColour;
    // The Colour choice's, kept while another is chosen; the first one offered is white.
    DisplayColour colour = LightSquare;

    // Anything but the panel: hidden pixels and opaque black are told apart.
    bool showsOwn() const { return kind != Kind::PanelColour; }
    bool operator==(const SeeThroughBackground&) const = default;
};

// The colour the background shows at point, squares counted from squaresOrigin; the panel
// colour's is the panel's own, which only the panel knows.
DisplayColour SeeThroughColourAt(QPoint point, QPoint squaresOrigin,
                                 const SeeThroughBackground& background, DisplayColour panel);

// Paints the background over area, its checkerboard squares counted from squaresOrigin, so
// that a square stays put however little of it is painted; the panel colour paints nothing.
void PaintSeeThrough(QPainter& painter, QRect area, QPoint squaresOrigin,
                     const SeeThroughBackground& background);

} // namespace tessaline
