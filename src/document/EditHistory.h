#pragma once

#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <memory>

namespace tessaline {

class EditStep;

// The document's undo steps, bounded by the memory they hold rather than by their number:
// past the limit the oldest steps are dropped, never the newest, which is kept alone even
// when it is larger than the limit. The Edit menu's actions and the status line read the
// stack; only the history pushes onto it.
class EditHistory {
public:
    static constexpr std::size_t DefaultLimit = std::size_t{256} * 1024 * 1024;

    EditHistory();

    QUndoStack& stack() { return stack_; }
    const QUndoStack& stack() const { return stack_; }

    // Takes the step of an edit already made (its redo does nothing on the push), then drops
    // the oldest steps past the limit. Throws what memory allocation throws; the history is
    // then empty, never a mixture of steps with one missing between them.
    void record(std::unique_ptr<EditStep> step);
    void clear() { stack_.clear(); }

    // What the steps hold, in bytes.
    std::size_t bytes() const;
    std::size_t limit() const { return limit_; }
    // Holds from the next step recorded on.
    void setLimit(std::size_t bytes);

    // Called with each step's size before it is stored: the tests make it throw std::bad_alloc
    // as memory running out there would.
    std::function<void(std::size_t)> BeforeStoring;

private:
    // Drops the oldest steps until the rest fit in the limit, or only the newest is left.
    void trim();

    QUndoStack stack_;
    std::size_t limit_ = DefaultLimit;
};

} // namespace tessaline
