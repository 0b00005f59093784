#pragma once

#include "image/Graphic.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tessaline {

class Document;
class GraphicsPage;

// The viewer's drawing routine and the state it keeps between drawings: where the last
// graphic sits (to erase it) and the flag that makes a drawing started while another one
// lets events run return at once.
class GraphicViewer {
public:
    GraphicViewer(GraphicsPage& page, Document& document, std::function<void()> letEventsRun);

    // Draws the graphic selected in the list, centred in the panel, marks the swatches of
    // the entries it uses and sets the graphic labels.
    void draw();

    // Where a graphic of that extent starts in the panel: the panel's centre less half the
    // graphic, rounded to nearest with ties to even. Its first pixel lies one further in.
    static int OriginFor(int panelExtent, int graphicExtent);

    // True when the surface point lies on the graphic drawn last, not on the space around it.
    bool isOnGraphic(int x, int y) const;

    int DrawOriginX = 0;
    int DrawOriginY = 0;
    int DrawnWidth = 0;
    int DrawnHeight = 0;
    bool Drawing = false;

private:
    void eraseLastGraphic();
    void clearMarks();
    // Marks the swatches of the entries the graphic uses, and the sample when it hides one
    // of them, then draws the part of the graphic the surface shows.
    void paint(const TGFX& graphic);
    // Which entries the graphic's pixels (not its fill bytes) hold, in view or not.
    using UsedEntries = std::array<bool, 256>;
    static UsedEntries usedEntries(const TGFX& graphic);
    void plotVisible(const TGFX& graphic);

    GraphicsPage& page_;
    Document& document_;
    std::function<void()> letEventsRun_;
};

} // namespace tessaline
