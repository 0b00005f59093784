#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tessaline {

class MainWindow;

// tessaline-editor [FILE]: the window's command line.
struct EditorCommandLine {
    std::optional<int> ExitStatus; // set when the window must not open: --help, --version, an error
    std::optional<QString> File;   // absolute, as the load dialog gives it
};

// --help and --version, answered from the raw arguments before the platform is opened, so
// that they need no display. Prints the answer; nullopt when neither was asked for.
std::optional<int> AnswerHelpOrVersion(const QStringList& arguments);

// The arguments Qt left once it took its own (-platform, -style, ...): prints a usage error
// on stderr and sets the exit status 2 for an unknown option or more than one file.
EditorCommandLine ParseEditorCommandLine(const QStringList& arguments);

// Loads the file as "&Load File" would once the event loop runs, so that its messages open
// over the shown window.
void LoadAtStart(MainWindow& window, const QString& file);

} // namespace tessaline
