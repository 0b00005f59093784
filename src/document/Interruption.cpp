#include "document/Interruption.h"

#include <QString>
#include <csignal>

namespace tessaline {

namespace {

// Written from a signal handler: nothing but a plain store of this type is safe there.
volatile std::sig_atomic_t Pending = 0;

} // namespace

int PendingInterruption() {
    return Pending;
}

void RequestInterruption(int reason) {
    Pending = reason;
}

void ClearInterruption() {
    Pending = 0;
}

void RaiseCaughtSignal(int reason) {
    if (reason <= 0)
        return;
    ClearInterruption();
    std::raise(reason);
}

Interrupted::Interrupted(int reason, std::size_t written, std::size_t total)
    : Error(QStringLiteral("Interrupted: %1 of %2 files written")
                .arg(written)
                .arg(total)
                .toStdString()),
      reason_(reason) {}

} // namespace tessaline
