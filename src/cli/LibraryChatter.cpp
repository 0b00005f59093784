/*
 * Sends the messages of Qt and of the image library through two handlers that share one flag, off
 * until ShowChatter turns it on.
 */
#include "cli/LibraryChatter.h"

#include "cli/Console.h"
#include "image/LibraryMessages.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace tessaline::cli {

namespace {

// Atomic because Qt may call a message handler from whichever thread logs.
std::atomic<bool> ChatterShown{false};

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (ChatterShown.load() || type == QtFatalMsg)
        PrintMessage(qFormatLogMessage(type, context, message));
}

// From inside libpng: no allocation, no exception.
void OnLibraryMessage(const char* message) noexcept {
    if (!ChatterShown.load())
        return;
    // PrintMessage takes a QString, which could allocate, so the bytes go straight to stderr.
    std::fwrite(message, 1, std::strlen(message), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

void InstallChatterHandlers() {
    qInstallMessageHandler(OnQtMessage);
    InstallLibraryMessageHandler(OnLibraryMessage);
}

void ShowChatter(bool shown) {
    ChatterShown.store(shown);
}

} // namespace tessaline::cli
