#pragma once

#include "image/Graphic.h"
#include "image/GraphicList.h"

#include <array>
#include <cstdint>
#include <map>

namespace tessaline {

// A state of what Compile writes, the raw palette and the graphics, for telling whether the
// document still holds it: what was loaded, what the last Compile built, what an output last
// wrote. Steps that touch only the staged import or the view leave it matching.
//
// It keeps the raw palette, and only those graphics that have changed since, as they were; a
// graphic not kept is as it was by definition. So a snapshot costs a kilobyte and the graphics
// edited since, never a copy of all graphics.
class WrittenState {
public:
    using RawEntries = std::array<std::uint32_t, 256>;

    // The state now, with no graphic changed since.
    void take(const RawEntries& raw);
    // The graphic at position is about to change: keeps it as it is now, unless it was kept
    // already (then that older state is the one the snapshot holds).
    void graphicChanging(int position, const TGFX& now);
    bool matches(const RawEntries& raw, const GraphicList& graphics) const;
    // The pixels or the size of the graphic at position differ from the state's.
    bool graphicDiffers(int position, const GraphicList& graphics) const;

private:
    RawEntries raw_{};
    std::map<int, TGFX> changed_; // by list position, as they were
};

} // namespace tessaline
