#pragma once

#include "image/Graphic.h"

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

    int DrawOriginX = 0;
    int DrawOriginY = 0;
    int DrawnWidth = 0;
    int DrawnHeight = 0;
    bool Drawing = false;

private:
    void eraseLastGraphic();
    void clearMarks();
    void paint(const TGFX& graphic);
    void plot(std::size_t column, std::size_t row, std::uint8_t index);
    void paintMissing(const TGFX& graphic, std::size_t row, std::size_t column);

    GraphicsPage& page_;
    Document& document_;
    std::function<void()> letEventsRun_;
};

} // namespace tessaline
