#pragma once

#include "document/EditState.h"

#include <QUndoCommand>

namespace tessaline {

class Document;

// One undo step: the document as it was before an edit and after it.
class EditStep : public QUndoCommand {
public:
    EditStep(Document& document, const QString& text, EditState before, EditState after);

    void undo() override;
    void redo() override;

private:
    Document& document_;
    EditState before_;
    EditState after_;
    bool done_ = true; // the edit was made before its step was pushed
};

} // namespace tessaline
