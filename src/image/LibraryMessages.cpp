/*
 * Holds one process-wide handler pointer in an atomic, so installing and reporting may run on
 * different threads; null drops the message.
 */
#include "image/LibraryMessages.h"

#include <atomic>

namespace tessaline {

namespace {

std::atomic<LibraryMessageHandler> InstalledHandler{nullptr};

} // namespace

void InstallLibraryMessageHandler(LibraryMessageHandler handler) noexcept {
    InstalledHandler.store(handler);
}

void ReportLibraryMessage(const char* message) noexcept {
    if (const LibraryMessageHandler handler = InstalledHandler.load())
        handler(message);
}

} // namespace tessaline
