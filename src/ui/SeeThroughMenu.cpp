#include "ui/SeeThroughMenu.h"

#include "document/Prompts.h"
#include "ui/NamedChild.h"
#include "ui/ViewSettings.h"

#include <QAction>
#include <QWidget>

namespace tessaline {

SeeThroughMenu::SeeThroughMenu(QWidget& window, Shown shown)
    : shown_(std::move(shown)), background_(ReadSeeThroughBackground()),
      mnuBackgroundPanel(NamedChild<QAction>(window, "mnuBackgroundPanel")),
      mnuBackgroundCheckerboard(NamedChild<QAction>(window, "mnuBackgroundCheckerboard")),
      mnuBackgroundColour(NamedChild<QAction>(window, "mnuBackgroundColour")) {
    check();
    shown_(background_);
}

void SeeThroughMenu::choose(SeeThroughBackground::Kind kind) {
    SeeThroughBackground background = background_;
    background.kind = kind;
    apply(background);
}

void SeeThroughMenu::chooseColour(Prompts& prompts) {
    // The item is checked as it is chosen; until the colour comes, the choice before stays.
    check();
    const std::optional<DisplayColour> colour = prompts.chooseColour(background_.colour);
    if (!colour)
        return;
    apply({SeeThroughBackground::Kind::Colour, *colour});
}

void SeeThroughMenu::apply(const SeeThroughBackground& background) {
    background_ = background;
    WriteSeeThroughBackground(background_);
    check();
    shown_(background_);
}

void SeeThroughMenu::check() {
    using Kind = SeeThroughBackground::Kind;
    mnuBackgroundPanel->setChecked(background_.kind == Kind::PanelColour);
    mnuBackgroundCheckerboard->setChecked(background_.kind == Kind::Checkerboard);
    mnuBackgroundColour->setChecked(background_.kind == Kind::Colour);
}

} // namespace tessaline
