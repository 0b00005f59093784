/*
 * Compares the document with a snapshot by checking the raw palette and just the graphics reported
 * as changing. This holds only if graphicChanging is called before each change to a graphic.
 */
#include "document/WrittenState.h"

namespace tessaline {

void WrittenState::take(const RawEntries& raw) {
    raw_ = raw;
    changed_.clear();
}

void WrittenState::graphicChanging(int position, const TGFX& now) {
    // Does nothing when the position is kept already, so a second edit cannot replace the older
    // state.
    changed_.try_emplace(position, now);
}

bool WrittenState::matches(const RawEntries& raw, const GraphicList& graphics) const {
    if (raw != raw_)
        return false;
    // Compares contents, so a graphic edited and then put back matches again.
    for (const auto& [position, graphic] : changed_)
        if (!graphics.holds(position) || graphics.at(position) != graphic)
            return false;
    return true;
}

bool WrittenState::graphicDiffers(int position, const GraphicList& graphics) const {
    const auto kept = changed_.find(position);
    if (kept == changed_.end() || !graphics.holds(position))
        return false;
    const TGFX& now = graphics.at(position);
    const TGFX& then = kept->second;
    return now.Width != then.Width || now.Height != then.Height || now.Pixels != then.Pixels;
}

} // namespace tessaline
