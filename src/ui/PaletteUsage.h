#pragma once

#include "document/DocumentObserver.h"
#include "ui/EntryHighlight.h"

#include <QObject>

namespace tessaline {

class Document;
class GraphicViewer;
class GraphicsPage;
class StatusLine;

// Which graphics use a palette entry, at a glance: while the pointer is on a swatch, the
// status line says what uses its entry and the viewer marks the pixels of the graphic on
// screen that hold it (EntryHighlight); with View > "Mark &Unused Entries" ticked, every
// swatch no graphic uses carries a dot. It reads the document's counts, kept with each
// graphic, and never the pixels of all of them; it follows each change the document tells.
class PaletteUsage : public QObject, private DocumentObserver {
public:
    PaletteUsage(GraphicsPage& page, Document& document, GraphicViewer& viewer, StatusLine& status);
    PaletteUsage(const PaletteUsage&) = delete;
    PaletteUsage& operator=(const PaletteUsage&) = delete;
    ~PaletteUsage() override;

    // View > "Mark &Unused Entries".
    void setMarkUnused(bool marked);
    bool marksUnused() const { return markUnused_; }
    // The entry whose swatch the pointer is on; -1 for none.
    int hoveredEntry() const { return hovered_; }
    EntryHighlight& highlight() { return highlight_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hover(int entry);
    void showUse();
    void markUnused();

    void graphicsLoaded() override;
    void graphicChanged(int position) override;
    void entriesChanged(const EntryMask& entries) override;

    GraphicsPage& page_;
    Document& document_;
    StatusLine& status_;
    EntryHighlight highlight_;
    int hovered_ = -1;
    bool markUnused_ = false;
};

} // namespace tessaline
