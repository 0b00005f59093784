#pragma once

#include "ui/SeeThroughBackground.h"

#include <functional>

class QAction;
class QWidget;

namespace tessaline {

class Prompts;

// View > "See-through &Background": the three exclusive choices, the one the program starts
// with (as last chosen, kept in the settings), and whoever shows it: told of the background
// at the start and after every change.
class SeeThroughMenu {
public:
    using Shown = std::function<void(const SeeThroughBackground&)>;

    // The window holds the menu's items, each found by its name.
    SeeThroughMenu(QWidget& window, Shown shown);

    const SeeThroughBackground& background() const { return background_; }

    // "&Panel Colour" and "&Checkerboard".
    void choose(SeeThroughBackground::Kind kind);
    // "C&olour…": asks for the colour, preset to the last one chosen (white the first time);
    // cancelled, the choice before stays.
    void chooseColour(Prompts& prompts);

private:
    void apply(const SeeThroughBackground& background);
    void check();

    Shown shown_;
    SeeThroughBackground background_;
    QAction* mnuBackgroundPanel;
    QAction* mnuBackgroundCheckerboard;
    QAction* mnuBackgroundColour;
};

} // namespace tessaline
