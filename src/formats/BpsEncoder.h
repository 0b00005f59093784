#pragma once

#include "formats/Bytes.h"

namespace tessaline {

// The BPS patch (formats/BpsPatch.h) that turns source into target, without metadata.
//
// Walking the target from its start, each stretch becomes the longest of:
//   - a source read, where the target keeps the source's bytes at the same offset (what a
//     firmware keeps around an edited section);
//   - a source copy, where it holds a stretch of the source found elsewhere (a section whose
//     later records moved by a few bytes);
//   - a target copy, where it repeats a run of one byte (a slot's zero fill) or a stretch it
//     already holds;
// and bytes that none of them cover go into the patch as they are, as target reads. Only
// stretches worth more than the numbers that state them are taken, so the patch of a small
// edit to a large file is its changed bytes and a few bytes per change.
Bytes EncodeBpsPatch(ByteView source, ByteView target);

} // namespace tessaline
