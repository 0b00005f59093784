#pragma once

#include "document/Prompts.h"

#include <functional>

namespace tessaline::cli {

// The tool's face towards the document: every box the window would show becomes a line on
// stderr, word for word, but no one is asked. A question is answered No (the tool never runs
// a command that asks), and every dialog counts as cancelled. The size warning is not printed:
// it goes on only when the user allowed size changes, and build says then what changed. The
// tool shows no view: its documents are made without one.
class BatchInterface : public Prompts {
public:
    void showInformation(const QString& text) override;
    void showError(const QString& text) override;
    void showWarning(const QString& text) override;
    void showPlainMessage(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    bool askWarning(const QString& text) override;

    void allowSizeChange(bool allowed) { sizeChangeAllowed_ = allowed; }

    // Runs a command as RunCommand does, for commands that write a file. A write an
    // interrupting signal stopped before its rename ("Interrupted: 0 of 1 files written") and a
    // signal caught after a write finished ("Interrupted: 1 of 1 files written") are said on
    // stderr, and make the exit status 128 + the signal's number. Returns true when the command
    // ended without an error or an interruption.
    bool run(const std::function<void()>& command);

    // Information and plain messages do not count: only an error box makes a run fail.
    bool errorShown() const { return errorShown_; }
    // The signal that interrupted the run, or 0.
    int interruption() const { return interruption_; }
    int exitStatus() const;

private:
    bool errorShown_ = false;
    bool sizeChangeAllowed_ = false;
    int interruption_ = 0;
};

} // namespace tessaline::cli
