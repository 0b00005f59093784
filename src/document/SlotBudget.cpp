#include "document/SlotBudget.h"

#include "formats/SectionContainer.h"
#include "image/StreamCompiling.h"

#include <QMetaObject>
#include <exception>
#include <utility>

namespace tessaline {

SlotBudget::SlotBudget(std::function<std::optional<CompileSnapshot>()> take,
                       std::function<void(std::optional<std::size_t>)> shown)
    : take_(std::move(take)), shown_(std::move(shown)),
      generation_(std::make_shared<std::atomic<std::uint64_t>>(0)) {
    pause_.setSingleShot(true);
    pause_.setInterval(PauseMs);
    QObject::connect(&pause_, &QTimer::timeout, &context_, [this] { start(); });
    // One compile at a time: a newer one waits for the older, which then finds itself stale.
    pool_.setMaxThreadCount(1);
}

SlotBudget::~SlotBudget() {
    pause_.stop();
    ++*generation_;
    pool_.clear();
    pool_.waitForDone();
}

void SlotBudget::changed() {
    ++*generation_;
    pause_.start();
}

std::size_t SlotBudget::CompiledLength(const CompileSnapshot& snapshot) {
    const ByteView loaded = snapshot.LoadedStream ? ByteView(*snapshot.LoadedStream) : ByteView();
    const Bytes stream = CompileStream(
        GraphicSpan(std::span<const GraphicSpan::Shared>(snapshot.Graphics)), snapshot.Raw, loaded);
    return ContainerLength(CompileSlot(stream, snapshot.Compressed).Slot);
}

void SlotBudget::start() {
    std::optional<CompileSnapshot> snapshot = take_();
    if (!snapshot) {
        shown_(std::nullopt);
        return;
    }
    const std::uint64_t generation = *generation_;
    auto current = generation_;
    QObject* context = &context_;
    auto* self = this;
    pool_.start([snapshot = std::move(*snapshot), generation, current, context, self] {
        if (*current != generation)
            return;
        std::optional<std::size_t> length;
        try {
            length = CompiledLength(snapshot);
        } catch (const std::exception&) {
            // Memory ran out or the stream could not be built: no length is shown rather than
            // one the document has left; Compile says what went wrong when the user runs it.
        }
        // Delivered on the context's thread; the destructor waits for this task, so self is
        // alive until then, and an event left for a context already gone is dropped by Qt.
        QMetaObject::invokeMethod(
            context,
            [self, current, generation, length] {
                if (*current == generation)
                    self->shown_(length);
            },
            Qt::QueuedConnection);
    });
}

} // namespace tessaline
