/*
 * Adds up a kept state's memory from fixed struct sizes plus the buffers its graphics and pictures
 * hold.
 */
#include "document/EditState.h"

namespace tessaline {

namespace {

std::size_t HeldBytes(const TGFX& graphic) {
    // Capacity counts, not size: a buffer with 100 bytes used and 160 reserved holds 160.
    return sizeof(TGFX) + graphic.Data.capacity() + graphic.Pixels.capacity();
}

std::size_t HeldBytes(const QImage& picture) {
    return static_cast<std::size_t>(picture.sizeInBytes());
}

} // namespace

std::size_t HeldBytes(const EditState& state) {
    std::size_t bytes = sizeof(EditState);
    for (const auto& [position, graphic] : state.Graphics)
        bytes += sizeof(position) + HeldBytes(graphic);
    if (state.Staged)
        bytes += HeldBytes(state.Staged->Graphic) + HeldBytes(state.Staged->Picture) +
                 HeldBytes(state.Staged->Staged);
    return bytes;
}

} // namespace tessaline
