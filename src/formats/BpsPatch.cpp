#include "formats/BpsPatch.h"

#include "formats/BpsNumber.h"
#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/Error.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace tessaline {

namespace {

// The smallest patch: the magic, three one-byte numbers and the checksums.
constexpr std::size_t MinimumPatchSize = BpsMagic.size() + 3 + BpsTrailerSize;

// Past this many separate stretches written over the source, or source copies, the in-place
// plan stops keeping count and the target gets a buffer of its own.
constexpr std::size_t MaxTrackedStretches = std::size_t{1} << 20;

[[noreturn]] void Fail(const std::string& what) {
    throw Error(what);
}

// One action as the patch states it, with every offset resolved.
struct Step {
    BpsAction Kind = BpsAction::SourceRead;
    std::uint64_t Length = 0;
    std::uint64_t Output = 0; // where it writes in the target
    std::uint64_t From = 0;   // source offset, target offset, or the literal's offset in Actions
    std::size_t At = 0;       // the action's offset in the patch
};

// Walks the actions in order, keeping the three offsets the format makes them relative to,
// and refuses each action that would reach outside the source, the target or the patch.
class ActionReader {
public:
    explicit ActionReader(const BpsPatch& patch) : patch_(patch), reader_(patch.Actions) {}

    bool done() const { return pos_ >= patch_.Actions.size(); }
    std::uint64_t output() const { return output_; }

    Step next() {
        Step step;
        step.At = patch_.ActionsOffset + pos_;
        const std::uint64_t word = number(step.At);
        step.Kind = static_cast<BpsAction>(word & 3);
        step.Length = (word >> 2) + 1;
        step.Output = output_;
        if (step.Length > patch_.TargetSize - output_)
            failAt(step.At,
                   "it writes past the target's " + std::to_string(patch_.TargetSize) + " bytes");
        switch (step.Kind) {
        case BpsAction::SourceRead:
            if (output_ > patch_.SourceSize || step.Length > patch_.SourceSize - output_)
                failAt(step.At, "it reads past the end of the source");
            step.From = output_;
            break;
        case BpsAction::TargetRead:
            if (step.Length > patch_.Actions.size() - pos_)
                failAt(step.At, "its bytes run past the end of the actions");
            step.From = pos_;
            pos_ += static_cast<std::size_t>(step.Length);
            break;
        case BpsAction::SourceCopy:
            sourceOffset_ = moved(sourceOffset_, patch_.SourceSize, step.At);
            if (step.Length > patch_.SourceSize - sourceOffset_)
                failAt(step.At, "it copies from past the end of the source");
            step.From = sourceOffset_;
            sourceOffset_ += step.Length;
            break;
        case BpsAction::TargetCopy:
            targetOffset_ = moved(targetOffset_, output_, step.At);
            if (targetOffset_ >= output_)
                failAt(step.At, "it copies target bytes not yet written");
            step.From = targetOffset_;
            targetOffset_ += step.Length;
            break;
        }
        output_ += step.Length;
        return step;
    }

private:
    [[noreturn]] static void failAt(std::size_t at, const std::string& what) {
        Fail("action at byte " + std::to_string(at) + ": " + what);
    }

    std::uint64_t number(std::size_t at) {
        const auto value = ReadBpsNumber(reader_, pos_, patch_.Actions.size());
        if (!value)
            failAt(at, "its number is cut short or too large");
        return *value;
    }

    // A copy's offset moves by a signed amount, the sign in the low bit; it must stay within
    // 0..limit.
    std::uint64_t moved(std::uint64_t offset, std::uint64_t limit, std::size_t at) {
        const std::uint64_t word = number(at);
        const std::uint64_t distance = word >> 1;
        if ((word & 1) != 0) {
            if (distance > offset)
                failAt(at, "it copies from before the start");
            return offset - distance;
        }
        if (distance > limit || offset > limit - distance)
            failAt(at, "it copies from past the end");
        return offset + distance;
    }

    const BpsPatch& patch_;
    ByteReader reader_;
    std::size_t pos_ = 0;
    std::uint64_t output_ = 0;
    std::uint64_t sourceOffset_ = 0;
    std::uint64_t targetOffset_ = 0;
};

// How the target is built. In place, in the source's own buffer, a source read writes
// nothing, and every action writes after the ones before it; a source copy that reads bytes an
// earlier action already overwrote there reads them instead from a copy made before any
// action ran. Only when those copies would be too large does the target get a buffer of its
// own.
struct ApplyPlan {
    bool InPlace = true;
    // For each source copy in order: where its bytes start in Saved, or NotSaved when it
    // reads the buffer itself.
    std::vector<std::size_t> SavedAt;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> SavedStretches; // source offset, length
    std::size_t SavedSize = 0;
};

constexpr std::size_t NotSaved = static_cast<std::size_t>(-1);

// Reads every action once, so that a damaged patch is refused before any byte is made, and
// plans the build. The stretches overwritten in place come in order, so a binary search finds
// whether a copy's bytes meet one.
ApplyPlan PlanActions(const BpsPatch& patch) {
    ApplyPlan plan;
    const std::uint64_t maxSaved = patch.TargetSize / 4;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> overwritten; // [begin, end), in order
    ActionReader actions(patch);
    while (!actions.done()) {
        const Step step = actions.next();
        if (step.Kind == BpsAction::SourceRead || !plan.InPlace)
            continue;
        if (step.Kind == BpsAction::SourceCopy) {
            const auto after = std::upper_bound(
                overwritten.begin(), overwritten.end(), step.From,
                [](std::uint64_t offset, const auto& stretch) { return offset < stretch.second; });
            const bool met = after != overwritten.end() && after->first < step.From + step.Length;
            plan.SavedAt.push_back(met ? plan.SavedSize : NotSaved);
            if (met) {
                plan.SavedStretches.emplace_back(step.From, step.Length);
                plan.SavedSize += static_cast<std::size_t>(step.Length);
            }
            if (plan.SavedAt.size() > MaxTrackedStretches || plan.SavedSize > maxSaved)
                plan.InPlace = false;
        }
        if (!overwritten.empty() && overwritten.back().second == step.Output)
            overwritten.back().second += step.Length;
        else if (overwritten.size() < MaxTrackedStretches)
            overwritten.emplace_back(step.Output, step.Output + step.Length);
        else
            plan.InPlace = false;
    }
    if (actions.output() != patch.TargetSize)
        Fail("the actions end after " + std::to_string(actions.output()) + " of the target's " +
             std::to_string(patch.TargetSize) + " bytes");
    if (!plan.InPlace) {
        plan.SavedAt.clear();
        plan.SavedStretches.clear();
        plan.SavedSize = 0;
    }
    return plan;
}

// Target copies may overlap what they write, which repeats their first bytes: copied byte by
// byte as the format defines them, in whole blocks when they do not overlap.
void CopyWithinTarget(std::uint8_t* target, std::size_t from, std::size_t to, std::size_t n) {
    if (to - from >= n) {
        std::memcpy(target + to, target + from, n);
        return;
    }
    for (std::size_t k = 0; k < n; ++k)
        target[to + k] = target[from + k];
}

} // namespace

std::uint32_t BpsChecksum(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

BpsPatch ReadBpsPatch(ByteView patch) {
    const ByteReader reader(patch);
    if (!reader.matches(0, BpsMagic))
        Fail("it does not begin with \"BPS1\"");
    if (patch.size() < MinimumPatchSize)
        Fail("it ends before its header and checksums");
    BpsPatch read;
    const std::size_t trailer = patch.size() - BpsTrailerSize;
    std::size_t pos = BpsMagic.size();
    const auto sourceSize = ReadBpsNumber(reader, pos, trailer);
    const auto targetSize = ReadBpsNumber(reader, pos, trailer);
    const auto metadataSize = ReadBpsNumber(reader, pos, trailer);
    if (!sourceSize || !targetSize || !metadataSize)
        Fail("its header is cut short or damaged");
    if (*metadataSize > trailer - pos)
        Fail("its metadata runs past its end");
    read.SourceSize = *sourceSize;
    read.TargetSize = *targetSize;
    read.Metadata = reader.slice(pos, static_cast<std::size_t>(*metadataSize));
    pos += read.Metadata.size();
    read.Actions = reader.slice(pos, trailer - pos);
    read.ActionsOffset = pos;
    read.SourceChecksum = *reader.le32(trailer);
    read.TargetChecksum = *reader.le32(trailer + 4);
    read.PatchChecksum = *reader.le32(trailer + 8);
    return read;
}

std::uint32_t ComputedPatchChecksum(ByteView patch) {
    return BpsChecksum(patch.first(patch.size() - std::min<std::size_t>(patch.size(), 4)));
}

Bytes ApplyBpsPatch(const BpsPatch& patch, Bytes source) {
    if (source.size() != patch.SourceSize)
        Fail("the patch is for a source of " + std::to_string(patch.SourceSize) + " bytes, not " +
             std::to_string(source.size()));
    if (patch.TargetSize > MaxBpsTargetSize)
        Fail("its target of " + std::to_string(patch.TargetSize) + " bytes is larger than 1 GiB");
    const ApplyPlan plan = PlanActions(patch);
    const auto targetSize = static_cast<std::size_t>(patch.TargetSize);

    Bytes saved;
    saved.reserve(plan.SavedSize);
    for (const auto& [offset, length] : plan.SavedStretches)
        AppendBytes(saved, ByteView(source).subspan(static_cast<std::size_t>(offset),
                                                    static_cast<std::size_t>(length)));
    Bytes target;
    const std::uint8_t* from = nullptr;
    if (plan.InPlace) {
        target = std::move(source);
        // A copy may still read source bytes past the target's end: cut them off last.
        if (target.size() < targetSize)
            target.resize(targetSize);
        from = target.data();
    } else {
        target.resize(targetSize);
        from = source.data();
    }
    std::uint8_t* const into = target.data();

    ActionReader actions(patch);
    std::size_t sourceCopies = 0;
    while (!actions.done()) {
        const Step step = actions.next();
        const auto output = static_cast<std::size_t>(step.Output);
        const auto n = static_cast<std::size_t>(step.Length);
        const auto at = static_cast<std::size_t>(step.From);
        switch (step.Kind) {
        case BpsAction::SourceRead:
            if (!plan.InPlace)
                std::memcpy(into + output, from + at, n);
            break;
        case BpsAction::TargetRead:
            std::memcpy(into + output, patch.Actions.data() + at, n);
            break;
        case BpsAction::SourceCopy: {
            const std::size_t savedAt = plan.InPlace ? plan.SavedAt[sourceCopies++] : NotSaved;
            // In place the copy may overlap what it writes; it reads the source as it stood.
            if (savedAt == NotSaved)
                std::memmove(into + output, from + at, n);
            else
                std::memcpy(into + output, saved.data() + savedAt, n);
            break;
        }
        case BpsAction::TargetCopy:
            CopyWithinTarget(into, at, output, n);
            break;
        }
    }
    target.resize(targetSize);
    return target;
}

} // namespace tessaline
