#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "formats/DifferingRanges.h"
#include "formats/SectionFile.h"
#include "image/DisplayColour.h"
#include "image/Graphic.h"
#include "image/GraphicSpan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tessaline {

// What a file's section holds, read for comparing: the stream as a load finds it, its
// palette, its graphics decoded and its YTS block. The graphics are read whether or not a
// palette was found, so that a comparison sees them all.
struct SectionContents {
    SectionFile File; // NoSection: nothing else was read
    Bytes Stream;
    std::optional<PaletteEntries> Palette;
    TTGFX Graphics;
    Bytes Yts; // empty without one
};

// The graphics of one file together hold at most maxPixelBytes, as those of a load do; a
// comparison holds two files, so it gives each half of that. Throws Error with InflateBody's
// text, or when the records hold more data than a load takes.
SectionContents ReadSectionContents(ByteView file,
                                    std::size_t maxPixelBytes = MaxLoadedPixelBytes / 2);

// One side of a comparison, as the report shows it.
struct SectionSummary {
    SectionFileKind Kind = SectionFileKind::NoSection;
    std::size_t FileSize = 0;
    std::size_t MarkerOffset = 0; // container kinds
    // Container kinds: the header as stored (texts up to their 00, raw bytes) and whether the
    // body was compressed.
    std::string Name;
    std::string Version;
    std::string Date;
    std::uint32_t Size = 0;
    bool Compressed = false;
    std::size_t StreamSize = 0;
    bool HasPalette = false;
    std::size_t GraphicCount = 0;
    std::optional<std::size_t> YtsSize;
};

// A header field whose value differs: "name", "version", "date" or "size".
struct HeaderChange {
    std::string Field;
    std::string A;
    std::string B;
    bool operator==(const HeaderChange&) const = default;
};

enum class GraphicChangeKind {
    Added,   // only in B
    Removed, // only in A
    Resized, // another width or height
    Changed, // the same size, other pixels or another run-length code
};

// Graphics are paired by ID and occurrence: of several with one ID, the first of A with the
// first of B, and so on (Occurrence counts from 0).
using GraphicKey = std::pair<std::uint32_t, std::size_t>; // ID, occurrence

// Each graphic's occurrence: how many graphics before it in the list have its ID.
std::vector<std::size_t> Occurrences(GraphicSpan graphics);

struct GraphicChange {
    GraphicChangeKind Kind = GraphicChangeKind::Changed;
    std::uint32_t ID = 0;
    std::size_t Occurrence = 0;
    std::optional<std::size_t> PositionA; // list positions, from 0
    std::optional<std::size_t> PositionB;
    std::uint16_t WidthA = 0;
    std::uint16_t HeightA = 0;
    std::uint16_t WidthB = 0;
    std::uint16_t HeightB = 0;
    std::uint64_t PixelsChanged = 0; // Changed: pixels (row fill aside) of another index
    bool CodeChanged = false;        // Changed: the stored code or pixel count differs
    bool operator==(const GraphicChange&) const = default;
};

struct PaletteEntryChange {
    int Index = 0;
    std::uint32_t RawA = 0;
    std::uint32_t RawB = 0;
    DisplayColour ColourA = 0;
    DisplayColour ColourB = 0;
    bool operator==(const PaletteEntryChange&) const = default;
};

// The bytes of two firmware images outside the section's 65536-byte slot.
struct OutsideComparison {
    enum class State {
        NotFirmware,   // the two files are not both firmware images
        Identical,     //
        Different,     // Ranges holds the first MaxReportedRanges, RangeCount all of them
        NotComparable, // the slots sit elsewhere or the files differ in size; Reason says which
    };
    State Outcome = State::NotFirmware;
    std::string Reason;
    DifferingRanges Ranges;
};

inline constexpr std::size_t MaxReportedRanges = 10;

// Everything that differs between the sections of two files, for the tool to print and the
// window to show.
struct SectionComparison {
    SectionSummary A;
    SectionSummary B;
    // Both files hold a container: their headers, compression and stored bytes are compared.
    // Otherwise only what the streams hold is.
    bool ContainersCompared = false;
    std::vector<HeaderChange> Header;
    bool StoredIdentical = true; // the slots of two firmware images, else the containers
    bool StreamIdentical = true;
    std::vector<GraphicChange> Graphics;     // by ID, then occurrence
    std::vector<PaletteEntryChange> Palette; // when both have one
    bool YtsIdentical = true;
    OutsideComparison Outside;

    bool compressionDiffers() const { return ContainersCompared && A.Compressed != B.Compressed; }
    bool paletteDiffers() const { return A.HasPalette != B.HasPalette || !Palette.empty(); }
    bool differs() const;
};

// What makes a paired graphic count as changed: another width or height, visible pixels of
// another index, or, with compareCode, another stored code or pixel count.
bool GraphicsDiffer(const TGFX& a, const TGFX& b, bool compareCode = true);

// fileA and fileB are the files the contents were read from.
SectionComparison CompareSections(ByteView fileA, const SectionContents& a, ByteView fileB,
                                  const SectionContents& b);

} // namespace tessaline
