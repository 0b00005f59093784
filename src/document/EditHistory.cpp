#include "document/EditHistory.h"

#include "document/EditStep.h"

#include <QSignalBlocker>
#include <vector>

namespace tessaline {

namespace {

const EditStep& StepAt(const QUndoStack& stack, int index) {
    return static_cast<const EditStep&>(*stack.command(index));
}

} // namespace

EditHistory::EditHistory() = default;

void EditHistory::record(std::unique_ptr<EditStep> step) {
    try {
        if (BeforeStoring)
            BeforeStoring(step->bytes());
        stack_.push(step.release());
        trim();
    } catch (...) {
        stack_.clear();
        throw;
    }
}

std::size_t EditHistory::bytes() const {
    std::size_t total = 0;
    for (int i = 0; i < stack_.count(); ++i)
        total += StepAt(stack_, i).bytes();
    return total;
}

void EditHistory::setLimit(std::size_t bytes) {
    limit_ = bytes;
}

// Runs right after a push, which took away the steps undone: every step kept is made.
void EditHistory::trim() {
    std::size_t total = bytes();
    int dropped = 0;
    while (total > limit_ && stack_.count() - dropped > 1)
        total -= StepAt(stack_, dropped++).bytes();
    if (dropped == 0)
        return;
    // QUndoStack cannot let go of its oldest commands: it is made again of the steps kept,
    // each a new command over the same change. Only the last push is heard, as one new step.
    std::vector<std::unique_ptr<EditStep>> kept;
    kept.reserve(static_cast<std::size_t>(stack_.count() - dropped));
    for (int i = dropped; i < stack_.count(); ++i)
        kept.push_back(StepAt(stack_, i).again());
    {
        const QSignalBlocker quiet(stack_);
        stack_.clear();
        for (std::size_t i = 0; i + 1 < kept.size(); ++i)
            stack_.push(kept[i].release());
    }
    stack_.push(kept.back().release());
}

} // namespace tessaline
