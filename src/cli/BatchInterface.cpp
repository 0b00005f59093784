#include "cli/BatchInterface.h"

#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "document/Interruption.h"
#include "document/RunCommand.h"

namespace tessaline::cli {

void BatchInterface::showInformation(const QString& text) {
    PrintMessage(text);
}

void BatchInterface::showError(const QString& text) {
    errorShown_ = true;
    PrintMessage(text);
}

void BatchInterface::showWarning(const QString& text) {
    PrintMessage(text);
}

void BatchInterface::showPlainMessage(const QString& text) {
    PrintMessage(text);
}

// A question the window would ask is still shown; the tool answers it on its own.
bool BatchInterface::askConfirmation(const QString& text) {
    PrintMessage(text);
    return false;
}

// The window's only warning question is whether a picture of another size may replace its
// graphic: the command line has answered it already, and a printed question would ask what
// no one can answer.
bool BatchInterface::askWarning(const QString&) {
    return sizeChangeAllowed_;
}

bool BatchInterface::run(const std::function<void()>& command) {
    const bool ended = RunCommand(*this, [&] {
        try {
            command();
        } catch (const Interrupted& interrupted) {
            interruption_ = interrupted.reason();
            PrintMessage(QString::fromStdString(interrupted.what()));
        }
    });
    if (const int signal = PendingInterruption(); signal > 0 && interruption_ == 0) {
        ClearInterruption();
        interruption_ = signal;
        PrintMessage(QString::fromStdString(Interrupted(signal, 1, 1).what()));
    }
    return ended && interruption_ == 0;
}

int BatchInterface::exitStatus() const {
    if (interruption_ > 0)
        return ExitSignalBase + interruption_;
    return errorShown_ ? ExitError : ExitSuccess;
}

} // namespace tessaline::cli
