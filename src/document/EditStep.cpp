#include "document/EditStep.h"

#include "document/Document.h"

#include <utility>

namespace tessaline {

EditChange::EditChange(EditState before, EditState after)
    : Before(std::move(before)), After(std::move(after)),
      Bytes(sizeof(EditChange) + HeldBytes(Before) + HeldBytes(After)) {}

EditStep::EditStep(Document& document, const QString& text,
                   std::shared_ptr<const EditChange> change)
    : QUndoCommand(text), document_(document), change_(std::move(change)) {}

void EditStep::undo() {
    document_.restoreEdit(change_->Before);
    done_ = false;
}

void EditStep::redo() {
    // QUndoStack::push redoes at once; the edit itself already made the change.
    if (done_)
        return;
    document_.restoreEdit(change_->After);
    done_ = true;
}

std::unique_ptr<EditStep> EditStep::again() const {
    return std::make_unique<EditStep>(document_, text(), change_);
}

} // namespace tessaline
