#include "document/EditStep.h"

#include "document/Document.h"

#include <utility>

namespace tessaline {

EditStep::EditStep(Document& document, const QString& text, EditState before, EditState after)
    : QUndoCommand(text), document_(document), before_(std::move(before)),
      after_(std::move(after)) {}

void EditStep::undo() {
    document_.restoreEdit(before_);
    done_ = false;
}

void EditStep::redo() {
    // QUndoStack::push redoes at once; the edit itself already made the change.
    if (done_)
        return;
    document_.restoreEdit(after_);
    done_ = true;
}

} // namespace tessaline
