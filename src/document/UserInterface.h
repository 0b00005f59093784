#pragma once

#include "document/ViewItems.h"
#include "image/DisplayColour.h"

#include <QImage>
#include <QString>
#include <optional>

namespace tessaline {

// The narrow face through which commands reach the user. The window implements it with
// widgets and dialogs, the command-line tool with answers of its own, the tests with a
// script. Nothing here knows about widgets.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Modal boxes. Information and error boxes have one button, Yes.
    virtual void showInformation(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    // A warning that asks nothing: one button, Yes.
    virtual void showWarning(const QString& text) = 0;
    // Yes/No question; closing the box counts as No.
    virtual bool askConfirmation(const QString& text) = 0;
    // Warning with Yes and No; returns whether to go on. Only No stops: closing goes on.
    virtual bool askWarning(const QString& text) = 0;
    // The one plain box with an OK button.
    virtual void showPlainMessage(const QString& text) = 0;
    // A line that says what just happened ("Wrote ..."), beside the boxes: it asks nothing and
    // replaces none of them. A face without a status line ignores it.
    virtual void showStatus(const QString& text) { (void)text; }
    // A file whose load found a section, told before its messages: the window keeps it among
    // its recent files. A face without such a list ignores it.
    virtual void sectionFileLoaded(const QString& path) { (void)path; }
    // A file Save As wrote, which is now the document's: kept among the recent files too.
    virtual void sectionFileSaved(const QString& path) { (void)path; }
    // Whether to drop edits no output has written: a Yes/No question like the others, kept
    // apart so that a face can answer it on its own terms.
    virtual bool askToDiscardEdits(const QString& text) { return askConfirmation(text); }
    // Whether to replace what cannot be had back: the loaded file, or exported files someone
    // changed since. A Yes/No question whose default answer is No.
    virtual bool askToReplace(const QString& text) { return askConfirmation(text); }

    // The items of a mod pack that conflict with the loaded section are listed: "Apply the
    // Others" (true) or "Cancel", which is the default and what closing the box means.
    virtual bool askToApplyOthers(const QString& text) = 0;
    // What a command did, one item a line, ended by its result: an information box, which a
    // face may lay out for many lines.
    virtual void showReport(const QString& text) { showInformation(text); }

    // Dialogs; nullopt when cancelled.
    virtual std::optional<QString> chooseFirmwareFile() = 0;
    virtual std::optional<QString> choosePictureFile() = 0;
    // A folder of pictures (Graphics > "Load &Folder…").
    virtual std::optional<QString> chooseFolder() = 0;
    virtual std::optional<DisplayColour> chooseColour(DisplayColour preset) = 0;
    // A palette file (.gpl, .pal, .act, .hex or .png) to write and one to read.
    virtual std::optional<QString> choosePaletteFileToWrite() = 0;
    virtual std::optional<QString> choosePaletteFileToRead() = 0;
    // A mod pack (.tessmod) to read.
    virtual std::optional<QString> chooseModPackFile() = 0;
    // Save dialogs: the file Save As writes, of the loaded file's kind (a firmware image, or
    // a section file); a BPS patch (.bps); a mod pack (.tessmod).
    virtual std::optional<QString> chooseFileToSaveAs(bool firmwareImage) = 0;
    virtual std::optional<QString> choosePatchFileToWrite() = 0;
    virtual std::optional<QString> chooseModPackFileToWrite() = 0;
    // A sprite sheet's JSON (.json) to read.
    virtual std::optional<QString> chooseSheetFile() = 0;

    // View state, mirrored from the document as it changes.
    virtual void labelChanged(Label label, const QString& text) = 0;
    virtual void captionChanged(const QString& caption) = 0;
    // Green while a compressed container is loaded, red otherwise.
    virtual void compressionIndicatorChanged(bool compressed) = 0;
    virtual void enabledChanged(Control command, bool enabled) = 0;
    // Ticks or unticks "Use Tranparent Color :". The document holds
    // SuppressTransparentClick while it calls this, so the box's handler must not redraw.
    virtual void transparentCheckBoxTicked(bool checked) = 0;
    virtual void swatchChanged(int index, DisplayColour colour, const QString& hint) = 0;
    virtual void transparentSampleChanged(DisplayColour colour, int tag) = 0;
    virtual void importPictureChanged(const QImage& picture) = 0;

    // The graphic list. Selecting a line from the program never draws by itself.
    virtual void graphicListCleared() = 0;
    virtual void graphicListLineAdded(const QString& line) = 0;
    virtual void selectGraphicListLine(int position) = 0;
    // The selected line as the list reports it (the user may have changed it); -1 for none.
    virtual int selectedGraphicListLine() const = 0;
    // Draws the graphic selected in the list (the window's ListGraphicsClick).
    virtual void drawSelectedGraphic() = 0;

    virtual bool isGraphicsPageShowing() const = 0;
    virtual void focusGraphicList() = 0;
    // Lets pending window events run.
    virtual void processPendingEvents() = 0;
};

} // namespace tessaline
