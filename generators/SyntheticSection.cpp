/*
 * Grows a section one graphic at a time and measures its compressed size by building the real
 * slot, since compression makes the length hard to predict from the parts. A plain section stops
 * at a requested count. A full one overshoots the slot in batches, searches back to a prefix that
 * fits, then fills the gap with textures cut to height. Graphics and their cached records are two
 * parallel lists that must always change together.
 */
#include "generators/SyntheticSection.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/SectionContainer.h"

#include <vector>

namespace tessaline::generators {

namespace {

// Draws sections graphic by graphic, caching each record so that the full-slot search can
// rebuild streams of any prefix without coding the graphics again.
class SectionGrower {
public:
    // The order of draws is part of the result: palette, then YTS block, then graphics. Leaving
    // the block out skips its draws, so the same seed then gives other graphics.
    explicit SectionGrower(const SectionOptions& options) : options_(options), rng_(options.Seed) {
        section_.HasTransparentEntry = options.WithTransparentEntry;
        section_.RawPalette = MakePalette(rng_, options.WithTransparentEntry);
        if (options.WithYtsBlock)
            section_.YtsBlock = MakeYtsBlock(rng_, static_cast<std::uint16_t>(rng_.between(2, 8)));
        paletteBlock_ = BuildPaletteBlock(section_.RawPalette);
    }

    std::size_t count() const { return section_.Graphics.size(); }

    void addRandom() {
        const GraphicKind kind = RandomKind(rng_);
        add(MakeGraphic(rng_, kind, RandomSize(rng_, kind), nextId(),
                        section_.HasTransparentEntry));
    }

    void add(TGFX graphic) {
        // The record is built first because the next statement moves the graphic away.
        records_.push_back(BuildGraphicRecord(graphic.ID, graphic.PixelCount, graphic.Height,
                                              graphic.Width, graphic.Data));
        section_.Graphics.push_back(std::move(graphic));
    }

    void removeLast() {
        records_.pop_back();
        section_.Graphics.pop_back();
    }

    // n must not exceed count(), or resize would append empty records and graphics.
    void keepFirst(std::size_t n) {
        records_.resize(n);
        section_.Graphics.resize(n);
    }

    // The ID follows from the count, so removing a trial graphic frees its number for the next
    // one.
    std::uint32_t nextId() const {
        return options_.FirstId + static_cast<std::uint32_t>(section_.Graphics.size());
    }

    // Compressed container length of the first n graphics.
    std::size_t containerLength(std::size_t n) const {
        const std::vector<Bytes> prefix(records_.begin(),
                                        records_.begin() + static_cast<std::ptrdiff_t>(n));
        // Each call compresses the whole prefix again, which is why the callers search by halving.
        // The length comes from the container's size word because the slot itself is padded with
        // zeros.
        return ContainerLengthOf(
            BuildSlot(BuildStream(prefix, paletteBlock_, section_.YtsBlock), true));
    }

    std::size_t containerLength() const { return containerLength(count()); }

    Rng& rng() { return rng_; }
    // Leaves the grower's section moved from, so this must be the last call on it.
    SyntheticSection take() { return std::move(section_); }

private:
    SectionOptions options_;
    Rng rng_;
    SyntheticSection section_;
    std::vector<Bytes> records_;
    Bytes paletteBlock_;
};

bool Fits(std::size_t containerLength) {
    return containerLength <= SlotSize;
}

// Adds graphics until the slot overflows, then keeps the largest prefix that fits.
void FillWithGraphics(SectionGrower& grower) {
    std::size_t fitting = 0;
    // Measuring only every 16 graphics saves compressions. If 48 fit and 64 do not, the search
    // below needs four more measurements to find the boundary.
    while (Fits(grower.containerLength())) {
        fitting = grower.count();
        for (int i = 0; i < 16; ++i)
            grower.addRandom();
    }
    std::size_t lo = fitting, hi = grower.count(); // lo fits, hi does not
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (Fits(grower.containerLength(mid)) ? lo : hi) = mid;
    }
    grower.keepFirst(lo);
}

// Closes the remaining gap with a texture cut to the tallest height that still fits.
void TopUp(SectionGrower& grower) {
    constexpr std::uint16_t TopUpWidth = 62; // not a multiple of 4: rows carry 2 fill bytes
    // The subtraction is unsigned and relies on the container fitting already; FillWithGraphics
    // and each round here keep that true. One texture of 255 rows may not close the gap, hence
    // several rounds.
    for (int round = 0; round < 8 && SlotSize - grower.containerLength() > FullSlotSlack; ++round) {
        const TGFX tallest = MakeGraphic(grower.rng(), GraphicKind::Noise,
                                         {TopUpWidth, MaxGraphicSide}, grower.nextId(), false);
        std::uint16_t lo = 0, hi = MaxGraphicSide + 1; // rows: lo fits, hi does not
        while (hi - lo > 1) {
            const auto mid = static_cast<std::uint16_t>(lo + (hi - lo) / 2);
            // Each trial is added, measured and removed again, so the final cut takes the same
            // place and ID. Going from 0..256 to one row takes eight trials.
            grower.add(KeepRows(tallest, mid));
            (Fits(grower.containerLength()) ? lo : hi) = mid;
            grower.removeLast();
        }
        // Not even one row fits, so further rounds could add nothing.
        if (lo == 0)
            return;
        grower.add(KeepRows(tallest, lo));
    }
}

} // namespace

Bytes MakeYtsBlock(Rng& rng, std::uint16_t entryCount) {
    Bytes block(tags::YTS.begin(), tags::YTS.end());
    AppendLE16(block, 0);
    AppendLE16(block, entryCount);
    AppendLE32(block, 12u + 32u * entryCount);
    for (std::size_t i = 0; i < 32 * std::size_t{entryCount}; ++i) {
        const std::uint8_t b = rng.byte();
        // Tags open with 01, so replacing that byte keeps the random entries from spelling one.
        block.push_back(b == 0x01 ? 0x02 : b);
    }
    return block;
}

SyntheticSection MakeSection(const SectionOptions& options) {
    SectionGrower grower(options);
    while (grower.count() < options.GraphicCount)
        grower.addRandom();
    return grower.take();
}

SyntheticSection MakeFullSlotSection(const SectionOptions& options) {
    SectionGrower grower(options);
    FillWithGraphics(grower);
    TopUp(grower);
    return grower.take();
}

std::size_t ContainerLengthOf(ByteView slot) {
    // The big-endian word at offset 4 leaves out 16 bytes, which are added back: a word of 4096
    // means 4112 bytes, and 65520 is the largest that fits the slot.
    const auto size = ByteReader(slot).be32(4);
    return size ? 16 + static_cast<std::size_t>(*size) : 0;
}

} // namespace tessaline::generators
