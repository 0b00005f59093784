/*
 * Keeps the shown state in plain members and mirrors it outward. A setter that notifies stores its
 * value before it calls the sink or the list view, so a listener that reads the state back finds
 * the new value. The setters for a click or selection the user made only store, since the
 * interface shows it already. Construction notifies nobody; publish sends the stored state once
 * there is a window to receive it.
 */
#include "document/ViewState.h"

#include "document/FlagScope.h"

namespace tessaline {

// Fills labels and enabled flags from their start values without calling the sink, which may not
// be ready to show anything yet.
ViewState::ViewState(ViewSink& sink, GraphicListView* list, const QString& versionText)
    : sink_(sink), list_(list), caption_(StartCaption(versionText)) {
    for (int i = 0; i < LabelCount; ++i)
        labels_[static_cast<std::size_t>(i)] = LabelStartText(static_cast<Label>(i));
    for (int i = 0; i < ControlCount; ++i)
        enabled_[static_cast<std::size_t>(i)] = ControlStartEnabled(static_cast<Control>(i));
}

QString ViewState::caption() const {
    return unwritten_ ? caption_ + QStringLiteral(" *") : caption_;
}

// An item whose own flag is on is still unavailable while its menu is off. Only the direct parent
// is looked at, and a control without one depends on its own flag alone.
bool ViewState::isAvailable(Control control) const {
    const auto menu = ParentMenu(control);
    return isEnabled(control) && (!menu || isEnabled(*menu));
}

void ViewState::setLabel(Label label, const QString& text) {
    labels_[static_cast<std::size_t>(label)] = text;
    sink_.labelChanged(label, text);
}

void ViewState::setCaption(const QString& caption) {
    caption_ = caption;
    // The parameter hides the method of the same name, hence this->. The sink gets the composed
    // caption, so an unwritten mark survives a change of section.
    sink_.captionChanged(this->caption());
}

void ViewState::setUnwrittenEdits(bool unwritten) {
    // Repeated edits report the same flag; returning here spares the sink a caption that has not
    // changed.
    if (unwritten == unwritten_)
        return;
    unwritten_ = unwritten;
    sink_.captionChanged(caption());
}

void ViewState::setIndicator(bool compressed) {
    indicatorGreen_ = compressed;
    sink_.compressionIndicatorChanged(compressed);
}

void ViewState::setEnabled(Control control, bool enabled) {
    enabled_[static_cast<std::size_t>(control)] = enabled;
    sink_.enabledChanged(control, enabled);
}

void ViewState::tickTransparentBox(bool checked) {
    // Must stand before the sink call: ticking the box can run its click handler, which reads this
    // flag to tell the program's tick from the user's.
    const FlagScope guard(suppressTransparentClick_);
    useTransparent_ = checked;
    sink_.transparentCheckBoxTicked(checked);
}

void ViewState::setUseTransparentChecked(bool checked) {
    useTransparent_ = checked;
}

void ViewState::setCheckSharedColour(bool checked) {
    checkSharedColour_ = checked;
}

void ViewState::setTransparent(const TransparentSelection& selection) {
    transparent_ = selection;
    sink_.transparentSampleChanged(selection.Colour, selection.Tag);
}

void ViewState::clearList() {
    listLines_.clear();
    selectedLine_ = -1;
    if (list_ != nullptr)
        list_->graphicListCleared();
}

void ViewState::addListLine(const QString& line) {
    listLines_.append(line);
    if (list_ != nullptr)
        list_->graphicListLineAdded(line);
}

void ViewState::selectLine(int line) {
    // With three lines held, 2 stays 2, while 3 or -5 becomes -1. Lines therefore have to be added
    // before one of them can be selected.
    selectedLine_ = heldLine(line);
    if (list_ != nullptr)
        list_->selectGraphicListLine(selectedLine_);
}

void ViewState::takeUserSelection(int line) {
    selectedLine_ = heldLine(line);
}

void ViewState::publish() {
    for (int i = 0; i < LabelCount; ++i)
        sink_.labelChanged(static_cast<Label>(i), labels_[static_cast<std::size_t>(i)]);
    sink_.captionChanged(caption());
    sink_.compressionIndicatorChanged(indicatorGreen_);
    for (int i = 0; i < ControlCount; ++i)
        sink_.enabledChanged(static_cast<Control>(i), enabled_[static_cast<std::size_t>(i)]);
    tickTransparentBox(useTransparent_);
    sink_.transparentSampleChanged(transparent_.Colour, transparent_.Tag);
    if (list_ == nullptr)
        return;
    // Cleared first, so that publishing again does not double the lines; the selection comes last
    // because its line must exist in the view by then.
    list_->graphicListCleared();
    for (const QString& line : listLines_)
        list_->graphicListLineAdded(line);
    list_->selectGraphicListLine(selectedLine_);
}

} // namespace tessaline
