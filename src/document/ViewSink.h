#pragma once

#include "document/ViewItems.h"
#include "image/DisplayColour.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <optional>

namespace tessaline {

// Where the document's view state goes as it changes: the labels, the caption, the enabled
// states, the check box, the swatches, the import picture and the status line. The document
// tells every change as it happens and asks nothing back. A face shows what it has and leaves
// out the rest, which then goes nowhere; a new view notification goes here.
class ViewSink {
public:
    virtual ~ViewSink() = default;

    virtual void labelChanged(Label /*label*/, const QString& /*text*/) {}
    virtual void captionChanged(const QString& /*caption*/) {}
    // Green while a compressed container is loaded, red otherwise.
    virtual void compressionIndicatorChanged(bool /*compressed*/) {}
    virtual void enabledChanged(Control /*control*/, bool /*enabled*/) {}
    // Ticks or unticks "Use Tranparent Color :". The document holds
    // SuppressTransparentClick while it calls this, so the box's handler must not redraw.
    virtual void transparentCheckBoxTicked(bool /*checked*/) {}
    virtual void swatchChanged(int /*index*/, DisplayColour /*colour*/, const QString& /*hint*/) {}
    virtual void transparentSampleChanged(DisplayColour /*colour*/, int /*tag*/) {}
    virtual void importPictureChanged(const QImage& /*picture*/) {}
    // A line that says what just happened ("Wrote ..."), beside the boxes: it asks nothing and
    // replaces none of them.
    virtual void showStatus(const QString& /*text*/) {}
    // A file whose load found a section, told before its messages: the window keeps it among
    // its recent files.
    virtual void sectionFileLoaded(const QString& /*path*/) {}
    // A file Save As wrote, which is now the document's: kept among the recent files too.
    virtual void sectionFileSaved(const QString& /*path*/) {}
    // Which other graphics use an entry whose colour edit the user just refused ("Entry 17 is
    // also used by graphics ..."); "" once another colour edit is offered.
    virtual void sharedEntryShown(const QString& /*text*/) {}
    // The length Compile would give now, told a little after the edits pause; nullopt while
    // there is nothing to compile.
    virtual void slotBudgetChanged(std::optional<std::size_t> /*length*/) {}
};

} // namespace tessaline
