#pragma once

#include "formats/Bytes.h"
#include "image/Graphic.h"

#include <cstddef>

namespace tessaline {

// Where two versions of a byte string differ, kept as the run between their shared start and
// their shared end: a stroke across a few pixels keeps those rows, not the whole graphic.
class ChangedBytes {
public:
    // held is what the document holds now, other the version to keep.
    ChangedBytes(const Bytes& held, const Bytes& other);

    // bytes, which is the held version, becomes the other; the run it held is kept instead,
    // so swapping again gives the held version back.
    void swap(Bytes& bytes);
    std::size_t heldBytes() const { return kept_.capacity(); }

private:
    std::size_t offset_ = 0; // the shared start
    std::size_t length_ = 0; // the run's length in the version the document holds
    Bytes kept_;             // the run as the other version has it
};

// One graphic an edit changed, as the other side of the edit has it: its sizes and what
// differs in its code and its pixels. Swapping it into the graphic undoes the edit, swapping
// again makes it again.
class GraphicMemento {
public:
    GraphicMemento(const TGFX& held, const TGFX& other);

    void swap(TGFX& graphic);
    std::size_t heldBytes() const;

private:
    struct Sizes {
        std::uint32_t DataLength = 0;
        std::uint16_t Height = 0;
        std::uint16_t Width = 0;
        std::uint32_t ID = 0;
        std::uint32_t PixelCount = 0;
        std::uint8_t RowFill = 0;
    };
    static Sizes SizesOf(const TGFX& graphic);

    Sizes other_;
    ChangedBytes data_;
    ChangedBytes pixels_;
};

} // namespace tessaline
