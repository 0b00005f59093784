#pragma once

#include "document/GraphicListView.h"
#include "document/ViewItems.h"
#include "document/ViewSink.h"
#include "image/DisplayColour.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tessaline {

// The entry whose pixels the viewer can hide, and its sample.
struct TransparentSelection {
    DisplayColour Colour = 0x00FFFFFF;
    int Tag = 0;
    bool operator==(const TransparentSelection&) const = default;
};

// What the window shows of the document, kept here so that every front end reads the same:
// label texts, caption, the compression indicator, enabled states, the two check marks, the
// graphic list with its selected line, and the transparent-colour selection. Every change is
// passed on to the sink, and the list's to the list view when there is one, as it happens.
// Only the document changes it.
//
// The selected line is the list's, which the user moves; it is kept apart from the position
// of the graphic on screen (Document::currentIndex), which only a drawing sets. The two differ
// while a drawing lets events run and a click moves the selection.
class ViewState {
public:
    // list may be null: a face without a list.
    ViewState(ViewSink& sink, GraphicListView* list, const QString& versionText);

    const QString& label(Label label) const { return labels_[static_cast<std::size_t>(label)]; }
    // The caption as shown: the section's own, then " *" while edits are unwritten.
    QString caption() const;
    bool compressionIndicatorGreen() const { return indicatorGreen_; }
    // The control's own state; a menu item also needs its menu (see isAvailable).
    bool isEnabled(Control control) const { return enabled_[static_cast<std::size_t>(control)]; }
    bool isAvailable(Control control) const;
    bool useTransparentChecked() const { return useTransparent_; }
    bool checkSharedColour() const { return checkSharedColour_; }
    // "Existing colours only": pictures taken by colour add none, each colour takes the
    // nearest opaque entry ("Load Graphic", "Load &Folder…").
    bool existingColoursOnly() const { return existingColoursOnly_; }
    const QStringList& listLines() const { return listLines_; }
    // The selected line of the list; -1 for none.
    int selectedLine() const { return selectedLine_; }
    const TransparentSelection& transparent() const { return transparent_; }
    // Set while the document ticks or unticks "Use Tranparent Color :"; the box's handler then
    // must not redraw.
    bool suppressTransparentClick() const { return suppressTransparentClick_; }

    void setLabel(Label label, const QString& text);
    void setCaption(const QString& caption);
    void setUnwrittenEdits(bool unwritten);
    void setIndicator(bool compressed);
    void setEnabled(Control control, bool enabled);
    void tickTransparentBox(bool checked);       // as the program, under suppressTransparentClick
    void setUseTransparentChecked(bool checked); // the user clicked the box
    void setCheckSharedColour(bool checked);
    void setExistingColoursOnly(bool checked) { existingColoursOnly_ = checked; }
    void setTransparent(const TransparentSelection& selection);
    void clearList(); // no line is selected then
    void addListLine(const QString& line);
    // The program selects a line (-1, or a line the list does not hold, for none); the list
    // view shows it. It never draws by itself.
    void selectLine(int line);
    // The user selected a line in the list view, which shows it already.
    void takeUserSelection(int line);

    // Sends every piece of view state to the interface, e.g. right after the window exists.
    void publish();

private:
    int heldLine(int line) const { return line >= 0 && line < listLines_.size() ? line : -1; }

    ViewSink& sink_;
    GraphicListView* list_;
    std::array<QString, LabelCount> labels_;
    std::array<bool, ControlCount> enabled_{};
    QString caption_;
    bool unwritten_ = false;
    bool indicatorGreen_ = false;
    bool useTransparent_ = false;
    bool checkSharedColour_ = true;
    bool existingColoursOnly_ = false;
    QStringList listLines_;
    int selectedLine_ = -1;
    TransparentSelection transparent_;
    bool suppressTransparentClick_ = false;
};

} // namespace tessaline
