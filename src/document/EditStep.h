#pragma once

#include "document/EditState.h"
#include "document/GraphicMemento.h"

#include <QUndoCommand>
#include <cstddef>
#include <map>
#include <memory>

namespace tessaline {

class Document;

// What one edit changed, and the memory that takes: the palette, the transparent selection and
// the import it touched as they were before and after it, and for each graphic it changed only
// what differs (GraphicMemento), which the step swaps in and out.
struct EditChange {
    // The states keep the touched graphics whole; the change keeps their differences.
    EditChange(EditState before, EditState after);

    EditState Before;
    EditState After;
    std::map<int, GraphicMemento> Graphics; // by list position
    std::size_t Bytes = 0;
};

// One undo step: puts an edit's change back, or makes it again. The change is shared, so that
// the history can make its steps again when it drops the oldest; one command at a time holds it.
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
