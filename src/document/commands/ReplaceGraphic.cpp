/*
 * Puts the staged graphic in place of one in the list: a differing size is asked about first, then
 * the document replaces it and the status line tells the result. The entry point for the selected
 * graphic passes its position on and redraws only when the replacement went through.
 */
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

namespace tessaline::commands {

void ReplaceGraphic(Document& document, Prompts& ui) {
    const int position = document.selectedGraphic();
    if (position < 0)
        return;
    if (ReplaceGraphicAt(document, ui, position))
        document.drawSelectedGraphic();
}

bool ReplaceGraphicAt(Document& document, Prompts& ui, int position) {
    if (!document.graphics().holds(position))
        return false;
    const TGFX& graphic = document.graphics().at(position);
    const TGFX& staged = document.staged().Graphic;
    if (graphic.Height != staged.Height || graphic.Width != staged.Width) {
        if (!ui.askWarning(SizeQuestion()))
            return false;
    }
    // A load may have arrived while the box was open; the document checks the position again.
    const auto report = document.replaceGraphic(position);
    if (!report)
        return false;
    // Looked up again after the replacement, so the status shows the ID and size now in the list.
    const TGFX& replaced = document.graphics().at(position);
    document.showStatus(ReplacedStatus(position, replaced.ID, replaced.Width, replaced.Height) +
                        ReplacedDetail(*report));
    return true;
}

} // namespace tessaline::commands
