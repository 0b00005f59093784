#include "image/SectionComparison.h"

#include "formats/ByteReader.h"
#include "formats/SectionContainer.h"
#include "image/ColourConversion.h"
#include "image/RunLengthCodec.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace tessaline {

namespace {

// The kinds whose header fields mean something. SummaryOf copies the header for these alone, and
// CompareSections compares headers and stored bytes only when both sides are of such a kind.
bool IsContainerKind(SectionFileKind kind) {
    return kind == SectionFileKind::FirmwareImage || kind == SectionFileKind::BareContainer;
}

SectionSummary SummaryOf(ByteView file, const SectionContents& contents) {
    SectionSummary summary;
    summary.Kind = contents.File.Kind;
    summary.FileSize = file.size();
    // For another kind the header fields keep their defaults, so a MarkerOffset of 0 or an empty
    // Name then says nothing about the file.
    if (IsContainerKind(summary.Kind)) {
        const ContainerInfo& container = contents.File.Container;
        summary.MarkerOffset = contents.File.MarkerOffset;
        summary.Name = container.Name;
        summary.Version = container.Version;
        summary.Date = container.Date;
        summary.Size = container.Size;
        summary.Compressed = !IsPlainBody(container.Body);
    }
    summary.StreamSize = contents.Stream.size();
    summary.HasPalette = contents.Palette.has_value();
    summary.GraphicCount = contents.Graphics.size();
    // An empty block stands for no block, so YtsSize stays unset instead of becoming 0.
    if (!contents.Yts.empty())
        summary.YtsSize = contents.Yts.size();
    return summary;
}

std::vector<HeaderChange> HeaderChanges(const SectionSummary& a, const SectionSummary& b) {
    std::vector<HeaderChange> changes;
    // The elements of a braced list must share one type, so the sizes are turned into text like
    // the other fields: sizes 512 and 1024 give {"size", "512", "1024"}. The changes come out in
    // the order of this list.
    for (const auto& [field, valueA, valueB] :
         {std::tuple{"name", a.Name, b.Name}, std::tuple{"version", a.Version, b.Version},
          std::tuple{"date", a.Date, b.Date},
          std::tuple{"size", std::to_string(a.Size), std::to_string(b.Size)}})
        if (valueA != valueB)
            changes.push_back({field, valueA, valueB});
    return changes;
}

// What the stored bytes of a side are compared over: the whole slot of a firmware image
// beside another (its zero fill included), the whole file of a bare container beside another,
// else the container from its marker to the end its size word gives.
ByteView StoredBytes(ByteView file, const SectionFile& section, SectionFileKind other) {
    // other is the kind of the opposite side. A firmware image beside a bare container meets
    // neither condition below, so both sides are cut to the container alone and bytes after it do
    // not count as a difference.
    const ByteReader reader(file);
    if (section.Kind == SectionFileKind::FirmwareImage && other == section.Kind)
        return reader.slice(section.MarkerOffset, SlotSize);
    if (section.Kind == SectionFileKind::BareContainer && other == section.Kind)
        return file;
    // Size does not include the 16 bytes added here: a Size of 1000 gives a slice of 1016 bytes
    // from the marker. Size is widened before the addition, so that a value near the 32-bit limit
    // does not wrap where size_t has 64 bits.
    return reader.slice(section.MarkerOffset,
                        std::size_t{16} + static_cast<std::size_t>(section.Container.Size));
}

// Visible pixels (row fill aside) whose index differs; a pixel that one side's decoding did
// not reach counts as changed unless neither reached it.
// Only the pixels either side holds are visited: a record may claim 65535 x 65535 pixels and
// hold none.
std::uint64_t PixelsChanged(const TGFX& a, const TGFX& b) {
    // The width, height and row fill of a serve for both sides, so callers must have found the
    // sizes equal first.
    const std::size_t stride = std::size_t{a.Width} + a.RowFill;
    const std::size_t held = std::max(a.Pixels.size(), b.Pixels.size());
    std::uint64_t changed = 0;
    // With Width 3 and RowFill 1 the stride is 4. If a holds 6 pixels and b holds 5, row 1 covers
    // pixels 4 to 6: 5 counts as changed because only a has it, 6 does not because neither has it,
    // and row 2 would start at 8, past what is held, which ends the loop.
    for (std::size_t y = 0; y < a.Height && y * stride < held; ++y)
        for (std::size_t x = 0; x < a.Width; ++x) {
            const std::size_t k = y * stride + x;
            const bool inA = k < a.Pixels.size();
            const bool inB = k < b.Pixels.size();
            // Once inA equals inB, inA alone proves that k lies inside both arrays.
            if (inA != inB || (inA && a.Pixels[k] != b.Pixels[k]))
                ++changed;
        }
    return changed;
}

// Finds what PixelsChanged cannot: the same visible pixels coded in other runs, or other values in
// the row fill.
bool CodeDiffers(const TGFX& a, const TGFX& b) {
    return a.PixelCount != b.PixelCount || a.Data != b.Data;
}

// Maps each graphic's key to its list position. The occurrence makes keys unique, so emplace drops
// nothing: IDs 7, 9, 7 give (7, 0) at 0, (9, 0) at 1 and (7, 1) at 2.
std::map<GraphicKey, std::size_t> PositionsByKey(const TTGFX& graphics) {
    std::map<GraphicKey, std::size_t> positions;
    const std::vector<std::size_t> occurrences = Occurrences(graphics);
    for (std::size_t k = 0; k < graphics.size(); ++k)
        positions.emplace(GraphicKey{graphics[k].ID, occurrences[k]}, k);
    return positions;
}

// The first pass walks A and finds removed, resized and changed graphics; the second adds those
// only B has. A graphic that merely moved in the list is not reported. Pairing goes by occurrence,
// so deleting the first of two graphics with ID 5 compares the old first with the old second as
// (5, 0) and reports (5, 1) as removed.
std::vector<GraphicChange> GraphicChanges(const TTGFX& a, const TTGFX& b) {
    const auto inA = PositionsByKey(a);
    const auto inB = PositionsByKey(b);
    // Collected in a map so that the graphics added in the second pass fall into place by ID and
    // occurrence.
    std::map<GraphicKey, GraphicChange> changes;
    for (const auto& [key, position] : inA) {
        GraphicChange change;
        change.ID = key.first;
        change.Occurrence = key.second;
        change.PositionA = position;
        const TGFX& before = a[position];
        change.WidthA = before.Width;
        change.HeightA = before.Height;
        const auto paired = inB.find(key);
        if (paired == inB.end()) {
            // PositionB stays unset and the B size stays 0, since there is no partner to take them
            // from.
            change.Kind = GraphicChangeKind::Removed;
            changes.emplace(key, change);
            continue;
        }
        const TGFX& after = b[paired->second];
        change.PositionB = paired->second;
        change.WidthB = after.Width;
        change.HeightB = after.Height;
        // Pixels of graphics of different sizes have no counterpart to be compared with, so
        // PixelsChanged stays 0 and CodeChanged false for a resized one.
        if (before.Width != after.Width || before.Height != after.Height) {
            change.Kind = GraphicChangeKind::Resized;
            changes.emplace(key, change);
            continue;
        }
        // Kind needs no assignment from here on, as a new GraphicChange starts out as Changed. An
        // entry may have PixelsChanged 0 when only its code differs.
        change.PixelsChanged = PixelsChanged(before, after);
        change.CodeChanged = CodeDiffers(before, after);
        if (change.PixelsChanged != 0 || change.CodeChanged)
            changes.emplace(key, change);
    }
    for (const auto& [key, position] : inB) {
        if (inA.contains(key))
            continue;
        GraphicChange change;
        change.Kind = GraphicChangeKind::Added;
        change.ID = key.first;
        change.Occurrence = key.second;
        change.PositionB = position;
        change.WidthB = b[position].Width;
        change.HeightB = b[position].Height;
        changes.emplace(key, change);
    }
    std::vector<GraphicChange> ordered;
    ordered.reserve(changes.size());
    for (auto& [key, change] : changes)
        ordered.push_back(change);
    return ordered;
}

// Entries are compared by raw value, not by the colour they show; the display colours are worked
// out only for entries that differ.
std::vector<PaletteEntryChange> PaletteChanges(const PaletteEntries& a, const PaletteEntries& b) {
    std::vector<PaletteEntryChange> changes;
    for (int i = 0; i < static_cast<int>(a.size()); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (a[k] != b[k])
            changes.push_back({i, a[k], b[k], RawToDisplay(a[k]), RawToDisplay(b[k])});
    }
    return changes;
}

OutsideComparison CompareOutside(ByteView fileA, const SectionSummary& a, ByteView fileB,
                                 const SectionSummary& b) {
    OutsideComparison outside;
    if (a.Kind != SectionFileKind::FirmwareImage || b.Kind != SectionFileKind::FirmwareImage)
        return outside;
    // Both reasons can hold at once and are then joined with a comma, so the user learns of each
    // in one go.
    std::vector<std::string> reasons;
    if (a.MarkerOffset != b.MarkerOffset)
        reasons.push_back("the slots sit at offsets " + std::to_string(a.MarkerOffset) + " and " +
                          std::to_string(b.MarkerOffset));
    if (a.FileSize != b.FileSize)
        reasons.push_back("the files hold " + std::to_string(a.FileSize) + " and " +
                          std::to_string(b.FileSize) + " bytes");
    if (!reasons.empty()) {
        outside.Outcome = OutsideComparison::State::NotComparable;
        outside.Reason = reasons.front();
        for (std::size_t k = 1; k < reasons.size(); ++k)
            outside.Reason += ", " + reasons[k];
        return outside;
    }
    // From here on offsets and sizes are equal, so the values of a serve for both files. The
    // minimum keeps the slot's end inside the file: a marker at 100000 in a file of 150000 bytes
    // would put it at 165536, so it becomes 150000 and the second range is empty.
    const std::size_t slotEnd = std::min(a.FileSize, a.MarkerOffset + SlotSize);
    // Both calls add to the same Ranges, the part before the slot first, so the ranges are
    // gathered in file order.
    AddDifferingRanges(fileA, fileB, 0, a.MarkerOffset, MaxReportedRanges, outside.Ranges);
    AddDifferingRanges(fileA, fileB, slotEnd, a.FileSize, MaxReportedRanges, outside.Ranges);
    outside.Outcome = outside.Ranges.Count == 0 ? OutsideComparison::State::Identical
                                                : OutsideComparison::State::Different;
    return outside;
}

} // namespace

std::vector<std::size_t> Occurrences(GraphicSpan graphics) {
    std::vector<std::size_t> occurrences;
    occurrences.reserve(graphics.size());
    std::map<std::uint32_t, std::size_t> seen;
    for (const TGFX& graphic : graphics)
        occurrences.push_back(seen[graphic.ID]++);
    return occurrences;
}

bool GraphicsDiffer(const TGFX& a, const TGFX& b, bool compareCode) {
    // The order matters: the size tests come first and cut the expression short, so PixelsChanged
    // sees only graphics of one size.
    return a.Width != b.Width || a.Height != b.Height || PixelsChanged(a, b) != 0 ||
           (compareCode && CodeDiffers(a, b));
}

SectionContents ReadSectionContents(ByteView file, std::size_t maxPixelBytes) {
    SectionContents contents;
    contents.File = ReadSectionFile(file);
    // Everything but File stays empty here, and two such sides later compare as equal in stream,
    // graphics and YTS block.
    if (contents.File.Kind == SectionFileKind::NoSection)
        return contents;
    contents.Stream = SectionStreamOf(file);
    contents.Palette = ReadPaletteEntries(contents.Stream);
    std::vector<GraphicRecord> records = ReadGraphicRecords(contents.Stream);
    contents.Graphics.reserve(records.size());
    // One budget for the whole file, used up in stream order: with 1000 bytes and a first graphic
    // of 600, the second may take 400.
    std::size_t pixelRoom = maxPixelBytes;
    for (GraphicRecord& record : records) {
        TGFX graphic = GraphicFromRecord(std::move(record));
        DecodeGraphic(graphic, pixelRoom);
        // Relies on DecodeGraphic keeping Pixels within the room it was given; a larger array
        // would wrap this unsigned value and lift the limit for the graphics after it.
        pixelRoom -= graphic.Pixels.size();
        contents.Graphics.push_back(std::move(graphic));
    }
    contents.Yts = CopyYtsBlock(contents.Stream);
    return contents;
}

bool SectionComparison::differs() const {
    const bool containersDiffer =
        ContainersCompared && (!Header.empty() || compressionDiffers() || !StoredIdentical);
    // NotComparable counts as a difference, because nothing showed the outside bytes to be equal.
    // NotFirmware does not, since there was nothing to compare.
    const bool outsideDiffers = Outside.Outcome == OutsideComparison::State::Different ||
                                Outside.Outcome == OutsideComparison::State::NotComparable;
    return containersDiffer || !StreamIdentical || !Graphics.empty() || paletteDiffers() ||
           !YtsIdentical || outsideDiffers;
}

SectionComparison CompareSections(ByteView fileA, const SectionContents& a, ByteView fileB,
                                  const SectionContents& b) {
    SectionComparison comparison;
    comparison.A = SummaryOf(fileA, a);
    comparison.B = SummaryOf(fileB, b);
    comparison.ContainersCompared =
        IsContainerKind(comparison.A.Kind) && IsContainerKind(comparison.B.Kind);
    if (comparison.ContainersCompared) {
        comparison.Header = HeaderChanges(comparison.A, comparison.B);
        // The kinds are passed crosswise: each side needs the other's kind to choose the same
        // extent. Extents of different lengths compare as unequal.
        const ByteView storedA = StoredBytes(fileA, a.File, b.File.Kind);
        const ByteView storedB = StoredBytes(fileB, b.File, a.File.Kind);
        comparison.StoredIdentical = std::ranges::equal(storedA, storedB);
    }
    comparison.StreamIdentical = a.Stream == b.Stream;
    comparison.Graphics = GraphicChanges(a.Graphics, b.Graphics);
    // With a palette on one side only, the list stays empty and paletteDiffers() reports the
    // difference through HasPalette.
    if (a.Palette && b.Palette)
        comparison.Palette = PaletteChanges(*a.Palette, *b.Palette);
    comparison.YtsIdentical = a.Yts == b.Yts;
    comparison.Outside = CompareOutside(fileA, comparison.A, fileB, comparison.B);
    return comparison;
}

} // namespace tessaline
