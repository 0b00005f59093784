#include "document/WrittenState.h"

namespace tessaline {

void WrittenState::take(const RawEntries& raw) {
    raw_ = raw;
    changed_.clear();
}

void WrittenState::graphicChanging(int position, const TGFX& now) {
    changed_.try_emplace(position, now);
}

bool WrittenState::matches(const RawEntries& raw, const GraphicList& graphics) const {
    if (raw != raw_)
        return false;
    for (const auto& [position, graphic] : changed_)
        if (!graphics.holds(position) || graphics.at(position) != graphic)
            return false;
    return true;
}

} // namespace tessaline
