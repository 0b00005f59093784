#pragma once

#include "document/EditState.h"

#include <QUndoCommand>
#include <cstddef>
#include <memory>

namespace tessaline {

class Document;

// What one edit changed: the document's parts it touched as they were before and after it,
// and the memory the two hold.
struct EditChange {
    EditChange(EditState before, EditState after);

    EditState Before;
    EditState After;
    std::size_t Bytes = 0;
};

// One undo step: puts an edit's change back, or makes it again. The change is shared, so that
// the history can make its steps again when it drops the oldest.
class EditStep : public QUndoCommand {
public:
    EditStep(Document& document, const QString& text, std::shared_ptr<const EditChange> change);

    void undo() override;
    void redo() override;

    std::size_t bytes() const { return change_->Bytes; }
    // The same step, again made, as a new command of its own.
    std::unique_ptr<EditStep> again() const;

private:
    Document& document_;
    std::shared_ptr<const EditChange> change_;
    bool done_ = true; // the edit was made before its step was pushed
};

} // namespace tessaline
