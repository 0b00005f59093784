#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "image/ColourConversion.h"

#include <vector>

namespace tessaline::commands {

namespace {

enum class Offer { Taken, Declined, OwnColour };

Offer OfferEntry(Document& document, Prompts& ui, int index) {
    if (document.view().checkSharedColour()) {
        if (!document.graphics().ColourUsedElsewhere(document.selectedGraphic(), index))
            return Offer::OwnColour;
        if (!ui.askConfirmation(
                QStringLiteral("Color Used in another graphics! Do you want to modify?"))) {
            // The box names no graphic: the status line then says which share the entry.
            std::vector<int> others = document.graphics().graphicsUsing(index);
            std::erase(others, document.selectedGraphic());
            document.showSharedEntry(SharedEntryStatus(index, others));
            return Offer::Declined;
        }
    }
    EditColour(document, ui, index);
    return Offer::Taken;
}

} // namespace

bool OfferColourEdit(Document& document, Prompts& ui, int index) {
    return OfferColourEditAmong(document, ui, {index});
}

bool OfferColourEditAmong(Document& document, Prompts& ui, const std::vector<int>& entries) {
    document.showSharedEntry(QString());
    std::optional<int> passedOver;
    bool asked = false;
    for (const int entry : entries) {
        switch (OfferEntry(document, ui, entry)) {
        case Offer::Taken:
            return true;
        case Offer::Declined:
            asked = true;
            break;
        case Offer::OwnColour:
            if (!passedOver)
                passedOver = entry;
            break;
        }
    }
    // Once the user has answered a question, the click did what they chose.
    if (passedOver && !asked)
        document.showStatus(OwnColourHint(*passedOver));
    return false;
}

bool EditColour(Document& document, Prompts& ui, int index) {
    const auto colour =
        ui.chooseColour(document.palette().DisplayPalette()[static_cast<std::size_t>(index)]);
    if (!colour)
        return false;
    // The raw entry is read back after this call, so the comparison below uses the new value.
    document.setColour(index, *colour);
    // The conversions are lossy: say what the written section will show instead.
    const std::uint32_t raw = document.palette().RawPalette()[static_cast<std::size_t>(index)];
    if (const DisplayColour loaded = RawToDisplay(raw); loaded != *colour)
        document.showStatus(StoredColourStatus(index, raw, loaded));
    document.drawSelectedGraphic();
    return true;
}

} // namespace tessaline::commands
