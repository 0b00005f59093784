#include "document/commands/Commands.h"

namespace tessaline::commands {

bool OfferColourEdit(Document& document, UserInterface& ui, int index) {
    if (document.view().checkSharedColour()) {
        if (!document.graphics().ColourUsedElsewhere(document.selectedGraphic(), index))
            return false;
        if (!ui.askConfirmation(
                QStringLiteral("Color Used in another graphics! Do you want to modify?")))
            return false;
    }
    EditColour(document, ui, index);
    return true;
}

bool EditColour(Document& document, UserInterface& ui, int index) {
    const auto colour =
        ui.chooseColour(document.palette().DisplayPalette()[static_cast<std::size_t>(index)]);
    if (!colour)
        return false;
    document.setColour(index, *colour);
    ui.drawSelectedGraphic();
    return true;
}

} // namespace tessaline::commands
