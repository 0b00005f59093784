#include "ui/StatusReport.h"

#include "ui/StatusLine.h"

#include <QUndoStack>
#include <algorithm>

namespace tessaline {

StatusReport::StatusReport(StatusLine& line, QUndoStack& history) : line_(line), history_(history) {
    connect(&history, &QUndoStack::indexChanged, this, [this] { historyMoved(); });
    historyMoved();
}

void StatusReport::commandStarts() {
    if (depth_++ == 0)
        made_ = nullptr;
}

void StatusReport::commandEnds() {
    if (--depth_ == 0)
        made_ = nullptr;
}

void StatusReport::show(const QString& text) {
    line_.showMessage(text);
    reported_ = made_;
}

void StatusReport::fileLoaded() {
    clear();
}

void StatusReport::clear() {
    reported_ = nullptr;
    line_.showMessage(QString());
}

void StatusReport::historyMoved() {
    const std::size_t index = static_cast<std::size_t>(history_.index());
    std::vector<const QUndoCommand*> steps;
    steps.reserve(static_cast<std::size_t>(history_.count()));
    for (int i = 0; i < history_.count(); ++i)
        steps.push_back(history_.command(i));
    // A pushed step takes the place of whatever lay past the index; a step undone or redone
    // is one seen before, in the place it had.
    const bool pushed =
        index > 0 && (index > steps_.size() || steps_[index - 1] != steps[index - 1]);
    // The steps undone or redone: those between the index before and the index now.
    const auto from = steps_.begin() + static_cast<std::ptrdiff_t>(std::min(index, index_));
    const auto to = steps_.begin() +
                    static_cast<std::ptrdiff_t>(std::min(std::max(index, index_), steps_.size()));
    const bool reportedMoved = reported_ != nullptr && std::find(from, to, reported_) != to;
    steps_ = std::move(steps);
    index_ = index;

    if (pushed) {
        made_ = steps_[index - 1];
        clear(); // the next edit
    } else if (steps_.empty() || reportedMoved) {
        clear(); // a load, or the reported step taken back or done again
    }
}

} // namespace tessaline
