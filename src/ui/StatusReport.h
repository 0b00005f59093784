#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <vector>

class QUndoCommand;
class QUndoStack;

namespace tessaline {

class StatusLine;

// Keeps the status line's message true. A message reports the edit step the command showing
// it made, if any ("Replaced graphic 001 ..."); it is taken away by the next edit, by the next
// load, and by undoing or redoing the step it reported. Messages of commands that made no step
// ("Wrote ...") stay through the undoing of other steps.
class StatusReport : public QObject {
public:
    StatusReport(StatusLine& line, QUndoStack& history);

    // The window runs each handler between these; nested handlers count as the outer one.
    void commandStarts();
    void commandEnds();

    void show(const QString& text);
    // A file's load began to change the document.
    void fileLoaded();

private:
    void historyMoved();
    void clear();

    StatusLine& line_;
    QUndoStack& history_;
    std::vector<const QUndoCommand*> steps_; // the history as last seen, oldest first
    std::size_t index_ = 0;                  // its index then
    int depth_ = 0;
    const QUndoCommand* made_ = nullptr;     // the step the running command pushed
    const QUndoCommand* reported_ = nullptr; // the step the message shown reports
};

} // namespace tessaline
