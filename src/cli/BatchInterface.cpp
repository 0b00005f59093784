#include "cli/BatchInterface.h"

#include "cli/Console.h"
#include "cli/ExitStatus.h"

namespace tessaline::cli {

void BatchInterface::showInformation(const QString& text) {
    PrintMessage(text);
}

void BatchInterface::showError(const QString& text) {
    errorShown_ = true;
    PrintMessage(text);
}

void BatchInterface::showPlainMessage(const QString& text) {
    PrintMessage(text);
}

bool BatchInterface::askConfirmation(const QString&) {
    return false;
}

bool BatchInterface::askWarning(const QString&) {
    return sizeChangeAllowed_;
}

int BatchInterface::exitStatus() const {
    return errorShown_ ? ExitError : ExitSuccess;
}

} // namespace tessaline::cli
