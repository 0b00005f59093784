/*
 * Resets the palette and, when entries had to be kept, finds which graphics use them and names
 * both in the status line.
 */
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"

#include <algorithm>

namespace tessaline::commands {

void ResetPalette(Document& document) {
    const EntryMask kept = document.resetPalette();
    if (kept.none())
        return;
    std::vector<int> entries;
    for (int i = 0; i < PaletteSize; ++i)
        if (kept.test(static_cast<std::size_t>(i)))
            entries.push_back(i);
    std::vector<int> users;
    const auto graphics = document.graphics().loaded();
    for (std::size_t position = 0; position < graphics.size(); ++position) {
        const auto& pixels = graphics[position].Pixels;
        // One pixel on a kept entry is enough to list the graphic. Positions stay 0-based here;
        // PaletteResetStatus turns them into list numbers.
        if (std::any_of(pixels.begin(), pixels.end(), [&](std::uint8_t p) { return kept.test(p); }))
            users.push_back(static_cast<int>(position));
    }
    document.showStatus(PaletteResetStatus(entries, users));
}

} // namespace tessaline::commands
