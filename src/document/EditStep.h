#pragma once

#include "document/EditMemento.h"

#include <QUndoCommand>
#include <cstddef>
#include <memory>
#include <vector>

namespace tessaline {

class Document;

// What one edit changed: the mementos of the parts it changed, in the order it touched them,
// and the memory they hold.
struct EditChange {
    explicit EditChange(std::vector<std::unique_ptr<EditMemento>> parts);

    std::vector<std::unique_ptr<EditMemento>> Parts;
    std::size_t Bytes = 0;
};

// One undo step: swaps an edit's mementos in to put it back, and again to make it again. The
// change is shared, so that the history can make its steps again when it drops the oldest; one
// command at a time holds it.
class EditStep : public QUndoCommand {
public:
    EditStep(Document& document, const QString& text, std::shared_ptr<EditChange> change);

    void undo() override;
    void redo() override;

    std::size_t bytes() const { return change_->Bytes; }
    // The same step, again made, as a new command of its own.
    std::unique_ptr<EditStep> again() const;

private:
    Document& document_;
    std::shared_ptr<EditChange> change_;
    bool done_ = true; // the edit was made before its step was pushed
};

} // namespace tessaline
