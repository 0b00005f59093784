#pragma once

#include "document/Durability.h"
#include "formats/Error.h"

#include <cstddef>

namespace tessaline {

// Why a batch of writes should stop before it replaces anything: the number of a caught
// signal, ExitRequested when the window is closed during an export, or 0 for none. The state
// is process-wide, as signals are; a batch that stopped clears it.
constexpr int ExitRequested = -1;
int PendingInterruption();
void RequestInterruption(int reason);
void ClearInterruption();
// A signal a write caught and put off acts as it would have, now that the write left nothing
// half-done behind and its handlers are released: reason is an Interrupted's, or one still
// pending after a write that finished. Nothing happens for 0 or ExitRequested.
void RaiseCaughtSignal(int reason);

// A batch stopped by an interruption: "Interrupted: N of M files written".
class Interrupted : public Error {
public:
    Interrupted(int reason, std::size_t written, std::size_t total);
    int reason() const { return reason_; }

private:
    int reason_;
};

// Catches the interrupting signals for as long as it lives.
class InterruptionScope {
public:
    explicit InterruptionScope(Durability& durability = SystemDurability())
        : durability_(durability) {
        durability_.catchInterruptions();
    }
    ~InterruptionScope() { durability_.releaseInterruptions(); }
    InterruptionScope(const InterruptionScope&) = delete;
    InterruptionScope& operator=(const InterruptionScope&) = delete;

private:
    Durability& durability_;
};

} // namespace tessaline
