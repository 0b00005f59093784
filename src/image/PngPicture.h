#pragma once

#include "formats/Bytes.h"
#include "formats/Error.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline {

// What one PNG may cost. The reader knows no picture limits of its own: the caller says how
// large a picture may be and how much memory its pixels may take.
struct PngLimits {
    std::uint32_t MaxWidth = 0;
    std::uint32_t MaxHeight = 0;
    // Any chunk but IDAT, as stated in the file: a chunk that claims more is an error before
    // anything is allocated for it.
    std::size_t MaxChunkBytes = 0;
    // The decoded pixels: one byte a pixel for a palette picture, four for true colour.
    std::uint64_t MaxPixelBytes = 0;
};

struct PngColour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    std::uint8_t Alpha = 255;

    bool operator==(const PngColour&) const = default;
};

// A PNG as its pixels. A palette picture keeps its indices as stored, one byte each, and its
// colour table with the alpha of tRNS (255 past its end); every index lies inside the table.
// Any other picture is true colour: four bytes a pixel, red, green, blue and alpha, grey
// spread to the three colours, samples of 16 bits scaled by rounding, tRNS turned into alpha,
// gamma not applied. Rows follow each other without padding, the top row first.
struct PngPicture {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::vector<PngColour> Table; // empty for a true-colour picture
    Bytes Pixels;
    bool HasAlpha = false; // true colour only: an alpha channel or a tRNS colour

    bool isPalette() const { return !Table.empty(); }
};

// Thrown before anything is decoded when the header states a side beyond the limits.
class PngTooLarge : public Error {
public:
    PngTooLarge(std::uint32_t width, std::uint32_t height)
        : Error("the picture is too large"), Width(width), Height(height) {}
    std::uint32_t Width;
    std::uint32_t Height;
};

// Where the reader takes a file's bytes from, in order, as libpng asks for them: a file on disk
// is never held whole, so its size costs nothing beyond the pixels it decodes to.
class PngInput {
public:
    virtual ~PngInput() = default;
    // Puts up to length bytes at into and returns how many; fewer only at the end of the file,
    // -1 when reading failed. Never throws: it is called from inside libpng.
    virtual std::ptrdiff_t read(std::uint8_t* into, std::size_t length) = 0;
    // Why the last read failed.
    virtual const char* failure() const = 0;
};

// Decodes one PNG file. Every failure throws Error with libpng's own text, or
// for a palette index outside the table "pixel (X, Y) has index I, beyond its N-colour
// table"; nothing is written to stderr. Ancillary chunks other than tRNS are skipped unread,
// so text, profiles and the like cost no memory.
PngPicture ReadPngPicture(PngInput& file, const PngLimits& limits);
// The same for a file held in memory.
PngPicture ReadPngPicture(ByteView file, const PngLimits& limits);

} // namespace tessaline
