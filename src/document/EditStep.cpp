#include "document/EditStep.h"

#include "document/Document.h"

#include <utility>

namespace tessaline {

EditChange::EditChange(EditState before, EditState after)
    : Before(std::move(before)), After(std::move(after)) {
    for (const auto& [position, graphic] : After.Graphics) {
        const auto was = Before.Graphics.find(position);
        if (was != Before.Graphics.end())
            Graphics.emplace(position, GraphicMemento(graphic, was->second));
    }
    Before.Graphics.clear();
    After.Graphics.clear();
    Bytes = sizeof(EditChange) + HeldBytes(Before) + HeldBytes(After);
    for (const auto& [position, memento] : Graphics)
        Bytes += sizeof(position) + memento.heldBytes();
}

EditStep::EditStep(Document& document, const QString& text, std::shared_ptr<EditChange> change)
    : QUndoCommand(text), document_(document), change_(std::move(change)) {}

void EditStep::undo() {
    document_.restoreEdit(change_->Before, change_->Graphics);
    done_ = false;
}

void EditStep::redo() {
    // QUndoStack::push redoes at once; the edit itself already made the change.
    if (done_)
        return;
    document_.restoreEdit(change_->After, change_->Graphics);
    done_ = true;
}

std::unique_ptr<EditStep> EditStep::again() const {
    return std::make_unique<EditStep>(document_, text(), change_);
}

} // namespace tessaline
