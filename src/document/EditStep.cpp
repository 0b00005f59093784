/*
 * Undo and redo make the same swap, so done_ must track which side the mementos hold.
 */
#include "document/EditStep.h"

#include "document/Document.h"

#include <utility>

namespace tessaline {

EditChange::EditChange(std::vector<std::unique_ptr<EditMemento>> parts)
    : Parts(std::move(parts)), Bytes(sizeof(EditChange)) {
    // sizeof(part) is the vector's pointer slot; heldBytes already includes the memento itself.
    for (const std::unique_ptr<EditMemento>& part : Parts)
        Bytes += sizeof(part) + part->heldBytes();
}

EditStep::EditStep(Document& document, const QString& text, std::shared_ptr<EditChange> change)
    : QUndoCommand(text), document_(document), change_(std::move(change)) {}

void EditStep::undo() {
    document_.swapEdit(change_->Parts);
    done_ = false;
}

void EditStep::redo() {
    // QUndoStack::push redoes at once; the edit itself already made the change.
    if (done_)
        return;
    document_.swapEdit(change_->Parts);
    done_ = true;
}

// Only for a step now made: the copy starts with done_ true, so its push swaps nothing.
std::unique_ptr<EditStep> EditStep::again() const {
    return std::make_unique<EditStep>(document_, text(), change_);
}

} // namespace tessaline
