/*
 * Answers pointer moves over the palette swatches and changes in the document by refreshing the
 * status line's text, the viewer's highlight and the swatches' dots. The event filter turns enter
 * and leave events into hovered_, which decides both text and highlight. The document's notices
 * bring text and dots up to date from the counts it keeps.
 */
#include "ui/PaletteUsage.h"

#include "document/Document.h"
#include "document/commands/StatusTexts.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/GraphicsPage.h"
#include "ui/NamedChild.h"
#include "ui/ShapeWidget.h"
#include "ui/StatusLine.h"

#include <QEvent>

namespace tessaline {

PaletteUsage::PaletteUsage(GraphicsPage& page, Document& document, GraphicViewer& viewer,
                           StatusLine& status)
    : page_(page), document_(document), status_(status),
      highlight_(viewer, *NamedChild<GraphicSurface>(page, "ImageGFX")) {
    for (int i = 0; i < SwatchCount; ++i)
        page_.swatch(i).installEventFilter(this);
    viewer.setSurfaceRewritten([this](bool plotted) { highlight_.surfaceRewritten(plotted); });
    document_.addObserver(this);
}

PaletteUsage::~PaletteUsage() {
    document_.removeObserver(this);
}

void PaletteUsage::setMarkUnused(bool marked) {
    markUnused_ = marked;
    markUnused();
}

bool PaletteUsage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const auto* swatch = static_cast<ShapeWidget*>(watched);
        // A leave clears the entry only while it is still the hovered one: if entering swatch 5 is
        // told before leaving swatch 4, the late leave changes nothing.
        if (event->type() == QEvent::Enter)
            hover(swatch->tag());
        else if (hovered_ == swatch->tag())
            hover(-1);
    }
    return QObject::eventFilter(watched, event);
}

void PaletteUsage::hover(int entry) {
    hovered_ = entry;
    showUse();
    // Nothing to mark before a palette and its graphics are loaded.
    highlight_.show(document_.graphics().count() > 0 ? entry : -1);
}

void PaletteUsage::showUse() {
    // Must come before the cast below: -1 as std::size_t would index far outside the palettes.
    if (hovered_ < 0 || document_.graphics().count() == 0) {
        status_.showEntryUse(QString());
        return;
    }
    const auto at = static_cast<std::size_t>(hovered_);
    const GraphicList& graphics = document_.graphics();
    status_.showEntryUse(commands::EntryUseStatus(
        hovered_, document_.palette().DisplayPalette()[at], document_.palette().RawPalette()[at],
        graphics.graphicsUsing(hovered_).size(), graphics.pixelsUsing(hovered_)));
}

void PaletteUsage::markUnused() {
    // Before anything is counted (nothing loaded, or a load without palette) no entry is
    // marked: the swatches show no palette then.
    const GraphicList& graphics = document_.graphics();
    const bool counted = graphics.count() > 0;
    for (int i = 0; i < SwatchCount; ++i)
        page_.swatch(i).setDotted(markUnused_ && counted && graphics.pixelsUsing(i) == 0);
}

void PaletteUsage::graphicsLoaded() {
    markUnused();
    showUse();
}

// The position is not needed, since one graphic can be the first or last user of several entries.
void PaletteUsage::graphicChanged(int) {
    markUnused();
    showUse();
}

// The text shows the entry's colours, so it goes stale only when the hovered entry is in the mask.
void PaletteUsage::entriesChanged(const EntryMask& entries) {
    if (hovered_ >= 0 && entries[static_cast<std::size_t>(hovered_)])
        showUse();
}

} // namespace tessaline
