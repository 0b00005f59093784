#pragma once

#include "document/Prompts.h"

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

    // Information and plain messages do not count: only an error box makes a run fail.
    bool errorShown() const { return errorShown_; }
    int exitStatus() const;

private:
    bool errorShown_ = false;
    bool sizeChangeAllowed_ = false;
};

} // namespace tessaline::cli
