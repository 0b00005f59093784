#pragma once

#include "formats/Bytes.h"
#include "image/GraphicSpan.h"
#include "image/Palette.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaline {

// What a compile needs, frozen: the counted graphics, shared with the document's list (a
// replacement puts a new graphic there and leaves this one alone), the raw palette, the
// stream as loaded (for its YTS block) and whether it was compressed.
struct CompileSnapshot {
    std::vector<GraphicSpan::Shared> Graphics;
    PaletteEntries Raw{};
    std::shared_ptr<const Bytes> LoadedStream;
    bool Compressed = false;
};

// The length Compile would give now (the container it builds, compressed exactly when the
// loaded one was), for the status line while the user edits. An edit only restarts a short
// pause; once the edits pause, a snapshot is taken and compiled on a worker thread, so that
// typing and drawing never wait for it. A result that a later edit made stale is dropped.
class SlotBudget {
public:
    static constexpr int PauseMs = 300;

    // take makes the snapshot when the pause ends (nullopt: nothing to compile, told as it is);
    // shown receives each length.
    SlotBudget(std::function<std::optional<CompileSnapshot>()> take,
               std::function<void(std::optional<std::size_t>)> shown);
    SlotBudget(const SlotBudget&) = delete;
    SlotBudget& operator=(const SlotBudget&) = delete;
    // Waits for a compile under way: it reads nothing of the document, but reports here.
    ~SlotBudget();

    // The document changed: whatever is being computed is stale; a new one starts after the
    // pause.
    void changed();

    // The length of the compile of a snapshot, as Compile reports it.
    static std::size_t CompiledLength(const CompileSnapshot& snapshot);

private:
    void start();

    std::function<std::optional<CompileSnapshot>()> take_;
    std::function<void(std::optional<std::size_t>)> shown_;
    QTimer pause_;
    QObject context_; // where the worker's result is delivered, on this object's thread
    QThreadPool pool_;
    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
};

} // namespace tessaline
