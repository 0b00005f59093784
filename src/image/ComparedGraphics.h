#pragma once

#include "image/Graphic.h"
#include "image/GraphicSpan.h"
#include "image/SectionComparison.h"

#include <cstddef>
#include <map>
#include <span>
#include <vector>

namespace tessaline {

// The graphics of another section, kept to tell which graphics of a list differ from theirs
// as the list changes: paired by ID and occurrence and compared as CompareSections compares
// them, so that a list just loaded from the file compared differs where the report says.
class ComparedGraphics {
public:
    explicit ComparedGraphics(TTGFX other);

    // The list to compare: the occurrences of its graphics, which no edit changes (an edit keeps
    // the ID), are counted once per list.
    void pair(GraphicSpan graphics);
    // The graphic at a list position of the paired list, as it is now, has no counterpart or
    // differs from it. A graphic edited since its load holds the program's own code for its
    // pixels, which may differ from another encoder's for the same pixels: for it only the
    // size and the pixels count (codeIsCurrent false).
    bool differs(int position, const TGFX& now, bool codeIsCurrent = true) const;

private:
    TTGFX other_;
    std::map<GraphicKey, std::size_t> otherByKey_;
    std::vector<std::size_t> occurrences_; // of the paired list
};

} // namespace tessaline
