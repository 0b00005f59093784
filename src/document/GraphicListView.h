#pragma once

#include <QString>

namespace tessaline {

// The list of graphics as a face shows it, and its drawing of the graphic selected there. The
// document keeps the lines and the selected line (ViewState) and the list mirrors them: every
// line and every selection the program makes is told here, and the face reports each change
// of the selection the user makes (Document::listSelectionChanged) as it happens. Selecting a
// line from the program never draws by itself.
class GraphicListView {
public:
    virtual ~GraphicListView() = default;

    virtual void graphicListCleared() = 0;
    virtual void graphicListLineAdded(const QString& line) = 0;
    // The line the model selected, -1 for none.
    virtual void selectGraphicListLine(int position) = 0;
    // Draws the graphic of the selected line (the window's ListGraphicsClick).
    virtual void drawSelectedGraphic() = 0;
    // A load puts the focus on the list while the list's page is showing.
    virtual bool isGraphicsPageShowing() const = 0;
    virtual void focusGraphicList() = 0;
};

} // namespace tessaline
