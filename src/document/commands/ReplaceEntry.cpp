#include "document/PixelTools.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

namespace {

int GraphicOnScreen(const Document& document) {
    const int position = document.currentIndex();
    return document.graphics().holds(position) && !document.strokeOpen() ? position : -1;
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
    const PixelEdit edit =
        document.editPixels(position, QStringLiteral("Replace Entry"), [&](TGFX& graphic) {
            return tessaline::ReplaceEntry(graphic, from, to);
        });
    if (edit.changedAny())
        document.drawSelectedGraphic();
}

void FlipHorizontal(Document& document) {
    const int position = GraphicOnScreen(document);
    if (position < 0)
        return;
    if (document.editPixels(position, QStringLiteral("Flip Horizontal"), tessaline::FlipHorizontal)
            .changedAny())
        document.drawSelectedGraphic();
}

void FlipVertical(Document& document) {
    const int position = GraphicOnScreen(document);
    if (position < 0)
        return;
    if (document.editPixels(position, QStringLiteral("Flip Vertical"), tessaline::FlipVertical)
            .changedAny())
        document.drawSelectedGraphic();
}

} // namespace tessaline::commands
