#pragma once

class QMenu;
class QMenuBar;
class QUndoStack;

namespace tessaline {

// MainMenu1: the window's menus and items with their accelerators and start states. Each menu
// and item carries its designed name (mnuLoadFirmware, mnuZoomIn, ...) as objectName, by which
// the window binds its handlers and its parts find them (NamedChild).
class MainMenu {
public:
    explicit MainMenu(QMenuBar* bar);

    // "&Edit", between File and Palette: Undo and Redo of the document's history, their texts
    // naming the step, each disabled when there is nothing to take back or do again.
    void addEditMenu(QMenuBar* bar, QUndoStack& history);

private:
    QMenu* mnuPalette = nullptr;
};

} // namespace tessaline
