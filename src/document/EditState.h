#pragma once

#include "document/StagedImport.h"
#include "document/ViewState.h"
#include "image/Graphic.h"
#include "image/Palette.h"

#include <cstddef>
#include <map>
#include <optional>

namespace tessaline {

// What an edit may change, as it was before or after it: enough to put either back exactly.
// The palette and the transparent selection are always kept (a few kilobytes); graphics and
// the import only when the edit touched them.
struct EditState {
    Palette::State Colours; // the palette
    TransparentSelection Transparent;
    bool UseTransparent = false;
    std::map<int, TGFX> Graphics; // by list position
    std::optional<StagedImport> Staged;
    bool ReplaceEnabled = false; // "Replace by inserted Graphic", kept with Staged
    bool operator==(const EditState&) const = default;
};

// The memory a kept state holds: itself, and the pixels, codes and pictures it keeps.
std::size_t HeldBytes(const EditState& state);

} // namespace tessaline
