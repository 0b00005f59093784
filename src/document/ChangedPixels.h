#pragma once

#include "formats/Bytes.h"

#include <cstddef>
#include <vector>

namespace tessaline {

// The pixels a stroke changed, as runs of the bytes that differ between two versions of the
// same length: a few strokes across a large graphic keep those pixels, not the rows between
// them. Runs closer than a few bytes are kept as one, which costs less than a run apiece.
class ChangedPixels {
public:
    // held is what the document holds now, other the version to keep; both of one length.
    ChangedPixels(const Bytes& held, const Bytes& other);

    // bytes, which is the held version, becomes the other; the bytes it held are kept
    // instead, so swapping again gives the held version back.
    void swap(Bytes& bytes);
    std::size_t heldBytes() const;
    std::size_t changedBytes() const { return kept_.size(); } // within the runs

private:
    struct Run {
        std::size_t Offset = 0;
        std::size_t Length = 0;
    };
    std::vector<Run> runs_;
    Bytes kept_; // the runs' bytes as the other version has them, one after another
};

} // namespace tessaline
