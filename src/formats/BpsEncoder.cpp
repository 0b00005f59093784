#include "formats/BpsEncoder.h"

#include "formats/BpsNumber.h"
#include "formats/BpsPatch.h"
#include "formats/ByteWriter.h"
#include "formats/Error.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace tessaline {

namespace {

// Copies are found through hashed blocks of this many bytes: each block of the source that
// starts at a multiple of it, and likewise of the target's new stretches. A stretch of
// 2 * BlockSize - 1 bytes or more holds such a block, so it is found from one of its first
// positions, and the match is then followed back to where it begins.
constexpr std::size_t BlockSize = 16;
// A source read costs its number and the number of the target read that resumes after it.
constexpr std::size_t MinSourceRead = 4;
// A run of one byte, repeated by a target copy from the byte before it.
constexpr std::size_t MinRepeat = 8;
// A source read this long is taken without looking for a longer copy.
constexpr std::size_t LongSourceRead = 64;

constexpr std::size_t MaxSourceBlocks = std::size_t{1} << 22; // 16 MiB of table
constexpr std::size_t TargetBlocks = std::size_t{1} << 18;    // 1 MiB of table

// How many bytes from a and b on are equal, at most n.
std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    constexpr std::size_t Chunk = 4096;
    constexpr std::size_t Word = 8;
    std::size_t k = 0;
    while (n - k >= Chunk && std::memcmp(a + k, b + k, Chunk) == 0)
        k += Chunk;
    while (n - k >= Word && std::memcmp(a + k, b + k, Word) == 0)
        k += Word;
    while (k < n && a[k] == b[k])
        ++k;
    return k;
}

// Where a block of BlockSize bytes was last seen; one position a slot, a later block of the
// same hash taking the slot over.
class BlockIndex {
public:
    explicit BlockIndex(std::size_t blocks) {
        std::size_t slots = 1024;
        while (slots < blocks)
            slots *= 2;
        slots_.assign(slots, Empty);
        mask_ = slots - 1;
    }

    void insert(const std::uint8_t* data, std::uint32_t pos) { slots_[slotOf(data + pos)] = pos; }

    std::optional<std::uint32_t> find(const std::uint8_t* block) const {
        const std::uint32_t pos = slots_[slotOf(block)];
        return pos == Empty ? std::nullopt : std::optional(pos);
    }

private:
    static constexpr std::uint32_t Empty = std::numeric_limits<std::uint32_t>::max();

    std::size_t slotOf(const std::uint8_t* block) const {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, block, 8);
        std::memcpy(&high, block + 8, 8);
        std::uint64_t h = low * 0x9E3779B97F4A7C15u ^ high * 0xC2B2AE3D27D4EB4Fu;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9u;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & mask_;
    }

    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
};

class PatchEncoder {
public:
    PatchEncoder(ByteView source, ByteView target)
        : source_(source), target_(target), targetIndex_(TargetBlocks) {}

    Bytes encode() {
        out_.assign(BpsMagic.begin(), BpsMagic.end());
        AppendBpsNumber(out_, source_.size());
        AppendBpsNumber(out_, target_.size());
        AppendBpsNumber(out_, 0); // no metadata
        std::size_t t = 0;
        while (t < target_.size()) {
            Match match = bestAt(t);
            if (match.Length == 0) {
                ++t; // stays in the target read being gathered
                continue;
            }
            t = reachBack(match, t);
            emitTargetRead(t);
            emit(match);
            t += match.Length;
            literalStart_ = t;
            if (match.Kind == BpsAction::SourceRead)
                targetIndexed_ = std::max(targetIndexed_, t);
        }
        emitTargetRead(target_.size());
        AppendLE32(out_, BpsChecksum(source_));
        AppendLE32(out_, BpsChecksum(target_));
        AppendLE32(out_, BpsChecksum(out_));
        return std::move(out_);
    }

private:
    struct Match {
        BpsAction Kind = BpsAction::TargetRead;
        std::size_t Length = 0; // 0: nothing worth an action starts here
        std::size_t From = 0;   // source offset, or target offset for a target copy
    };

    // The longest stretch from t on that an action can state, or none.
    Match bestAt(std::size_t t) {
        Match best;
        const std::size_t rest = target_.size() - t;
        if (t < source_.size()) {
            const std::size_t same = CommonLength(target_.data() + t, source_.data() + t,
                                                  std::min(rest, source_.size() - t));
            if (same >= LongSourceRead)
                return {BpsAction::SourceRead, same, t};
            if (same >= MinSourceRead)
                best = {BpsAction::SourceRead, same, t};
        }
        if (t > 0 && target_[t] == target_[t - 1]) {
            const std::size_t run = CommonLength(target_.data() + t, target_.data() + t - 1, rest);
            if (run >= MinRepeat && run > best.Length)
                best = {BpsAction::TargetCopy, run, t - 1};
        }
        if (rest < BlockSize)
            return best;
        const std::uint8_t* const block = target_.data() + t;
        if (const auto from = indexedSource().find(block)) {
            const std::size_t length =
                CommonLength(block, source_.data() + *from, std::min(rest, source_.size() - *from));
            if (length >= BlockSize && length > best.Length)
                best = {BpsAction::SourceCopy, length, *from};
        }
        indexTargetBefore(t);
        if (const auto from = targetIndex_.find(block)) {
            const std::size_t length = CommonLength(block, target_.data() + *from, rest);
            if (length >= BlockSize && length > best.Length)
                best = {BpsAction::TargetCopy, length, *from};
        }
        return best;
    }

    // A copy found from a block may begin before it, among the bytes still waiting to be
    // written as they are; returns where it begins.
    std::size_t reachBack(Match& match, std::size_t t) const {
        if (match.Kind == BpsAction::SourceRead)
            return t;
        const ByteView from = match.Kind == BpsAction::SourceCopy ? source_ : target_;
        while (t > literalStart_ && match.From > 0 && from[match.From - 1] == target_[t - 1]) {
            --t;
            --match.From;
            ++match.Length;
        }
        return t;
    }

    // Every source block, once the first change asks for them; a source too large for the
    // index's positions gets no source copies.
    const BlockIndex& indexedSource() {
        if (!sourceIndex_) {
            const std::size_t blocks = source_.size() / BlockSize;
            const bool indexable = source_.size() < std::numeric_limits<std::uint32_t>::max();
            sourceIndex_.emplace(indexable ? std::min(blocks, MaxSourceBlocks) : 0);
            for (std::size_t b = 0; indexable && b < blocks; ++b)
                sourceIndex_->insert(source_.data(), static_cast<std::uint32_t>(b * BlockSize));
        }
        return *sourceIndex_;
    }

    // The target's blocks that start before t and after the last source read: the source
    // index already holds what a source read kept. A copy from them reads only bytes written
    // before it, or bytes it writes itself, which the format allows.
    void indexTargetBefore(std::size_t t) {
        std::size_t pos = (targetIndexed_ + BlockSize - 1) / BlockSize * BlockSize;
        for (; pos < t && pos + BlockSize <= target_.size() &&
               pos < std::numeric_limits<std::uint32_t>::max();
             pos += BlockSize)
            targetIndex_.insert(target_.data(), static_cast<std::uint32_t>(pos));
        targetIndexed_ = std::max(targetIndexed_, t);
    }

    void emitAction(BpsAction kind, std::size_t length) {
        AppendBpsNumber(out_, (std::uint64_t{length} - 1) << 2 | static_cast<std::uint64_t>(kind));
    }

    // A copy's offset, relative to where the last copy of its kind ended.
    void emitOffset(std::uint64_t& last, std::uint64_t to) {
        if (to >= last)
            AppendBpsNumber(out_, (to - last) << 1);
        else
            AppendBpsNumber(out_, (last - to) << 1 | 1);
    }

    // The bytes gathered since the last action, as they are.
    void emitTargetRead(std::size_t end) {
        if (end == literalStart_)
            return;
        emitAction(BpsAction::TargetRead, end - literalStart_);
        AppendBytes(out_, target_.subspan(literalStart_, end - literalStart_));
        literalStart_ = end;
    }

    void emit(const Match& match) {
        emitAction(match.Kind, match.Length);
        if (match.Kind == BpsAction::SourceCopy) {
            emitOffset(sourceOffset_, match.From);
            sourceOffset_ = match.From + match.Length;
        } else if (match.Kind == BpsAction::TargetCopy) {
            emitOffset(targetOffset_, match.From);
            targetOffset_ = match.From + match.Length;
        }
    }

    ByteView source_;
    ByteView target_;
    Bytes out_;
    std::size_t literalStart_ = 0;  // first target byte not yet in the patch
    std::size_t targetIndexed_ = 0; // target blocks before this were indexed or source-read
    std::uint64_t sourceOffset_ = 0;
    std::uint64_t targetOffset_ = 0;
    std::optional<BlockIndex> sourceIndex_;
    BlockIndex targetIndex_;
};

} // namespace

Bytes EncodeBpsPatch(ByteView source, ByteView target) {
    if (target.size() > MaxBpsTargetSize)
        throw Error("the modified file is larger than 1 GiB");
    return PatchEncoder(source, target).encode();
}

} // namespace tessaline
