#include "document/PixelTools.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

namespace {

int GraphicOnScreen(const Document& document) {
    const int position = document.currentIndex();
    return document.graphics().holds(position) && !document.strokeOpen() ? position : -1;
}

// One undo step of tool on the graphic on screen, drawn again when it changed a pixel.
void EditGraphicOnScreen(Document& document, const QString& text, const Document::PixelTool& tool) {
    const int position = GraphicOnScreen(document);
    if (position >= 0 && document.editPixels(position, text, tool).changedAny())
        document.drawSelectedGraphic();
}

} // namespace

void ReplaceEntry(Document& document, Prompts& ui, int drawingEntry) {
    const int position = GraphicOnScreen(document);
    if (position < 0)
        return;
    const std::optional<EntryReplacement> chosen = ui.chooseEntryReplacement(0, drawingEntry);
    if (!chosen || chosen->From < 0 || chosen->From >= PaletteSize || chosen->To < 0 ||
        chosen->To >= PaletteSize)
        return;
    const auto from = static_cast<std::uint8_t>(chosen->From);
    const auto to = static_cast<std::uint8_t>(chosen->To);
    EditGraphicOnScreen(document, QStringLiteral("Replace Entry"),
                        [&](TGFX& graphic) { return tessaline::ReplaceEntry(graphic, from, to); });
}

void FlipHorizontal(Document& document) {
    EditGraphicOnScreen(document, QStringLiteral("Flip Horizontal"), tessaline::FlipHorizontal);
}

void FlipVertical(Document& document) {
    EditGraphicOnScreen(document, QStringLiteral("Flip Vertical"), tessaline::FlipVertical);
}

} // namespace tessaline::commands
