#include "document/ViewState.h"

#include "document/FlagScope.h"

namespace tessaline {

ViewState::ViewState(UserInterface& ui, const QString& versionText)
    : ui_(ui), caption_(StartCaption(versionText)) {
    for (int i = 0; i < LabelCount; ++i)
        labels_[static_cast<std::size_t>(i)] = LabelStartText(static_cast<Label>(i));
    for (int i = 0; i < ControlCount; ++i)
        enabled_[static_cast<std::size_t>(i)] = ControlStartEnabled(static_cast<Control>(i));
}

QString ViewState::caption() const {
    return unwritten_ ? caption_ + QStringLiteral(" *") : caption_;
}

bool ViewState::isAvailable(Control control) const {
    const auto menu = ParentMenu(control);
    return isEnabled(control) && (!menu || isEnabled(*menu));
}

void ViewState::setLabel(Label label, const QString& text) {
    labels_[static_cast<std::size_t>(label)] = text;
    ui_.labelChanged(label, text);
}

void ViewState::setCaption(const QString& caption) {
    caption_ = caption;
    ui_.captionChanged(this->caption());
}

void ViewState::setUnwrittenEdits(bool unwritten) {
    if (unwritten == unwritten_)
        return;
    unwritten_ = unwritten;
    ui_.captionChanged(caption());
}

void ViewState::setIndicator(bool compressed) {
    indicatorGreen_ = compressed;
    ui_.compressionIndicatorChanged(compressed);
}

void ViewState::setEnabled(Control control, bool enabled) {
    enabled_[static_cast<std::size_t>(control)] = enabled;
    ui_.enabledChanged(control, enabled);
}

void ViewState::tickTransparentBox(bool checked) {
    const FlagScope guard(suppressTransparentClick_);
    useTransparent_ = checked;
    ui_.transparentCheckBoxTicked(checked);
}

void ViewState::setUseTransparentChecked(bool checked) {
    useTransparent_ = checked;
}

void ViewState::setCheckSharedColour(bool checked) {
    checkSharedColour_ = checked;
}

void ViewState::setTransparent(const TransparentSelection& selection) {
    transparent_ = selection;
    ui_.transparentSampleChanged(selection.Colour, selection.Tag);
}

void ViewState::clearList() {
    listLines_.clear();
    ui_.graphicListCleared();
}

void ViewState::addListLine(const QString& line) {
    listLines_.append(line);
    ui_.graphicListLineAdded(line);
}

void ViewState::publish() {
    for (int i = 0; i < LabelCount; ++i)
        ui_.labelChanged(static_cast<Label>(i), labels_[static_cast<std::size_t>(i)]);
    ui_.captionChanged(caption());
    ui_.compressionIndicatorChanged(indicatorGreen_);
    for (int i = 0; i < ControlCount; ++i)
        ui_.enabledChanged(static_cast<Control>(i), enabled_[static_cast<std::size_t>(i)]);
    tickTransparentBox(useTransparent_);
    ui_.transparentSampleChanged(transparent_.Colour, transparent_.Tag);
    ui_.graphicListCleared();
    for (const QString& line : listLines_)
        ui_.graphicListLineAdded(line);
}

} // namespace tessaline
