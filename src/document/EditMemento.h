#pragma once

#include <cstddef>
#include <optional>

namespace tessaline {

class Document;

// One part of the document an edit touched, kept as the other side of the edit has it.
// Swapping it into the document puts that side back and keeps the side the document held, so
// the same memento undoes the edit and then makes it again.
//
// A verb registers a memento for each part it is about to change (Document::touch...), once
// per edit; a new kind of edit adds its memento and its registration, and nothing else.
class EditMemento {
public:
    virtual ~EditMemento() = default;

    // The edit is over: false when the part is as it was (the memento is then dropped);
    // otherwise the memento may shrink to what differs.
    virtual bool settle(const Document& document) = 0;
    virtual void swap(Document& document) = 0;
    // The memory the memento holds, itself included.
    virtual std::size_t heldBytes() const = 0;
    // The list position of the graphic it keeps, if it keeps one: undoing shows that graphic.
    virtual std::optional<int> graphicPosition() const { return std::nullopt; }
};

} // namespace tessaline
