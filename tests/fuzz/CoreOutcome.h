#pragma once

#include "formats/Bytes.h"

#include <string>

namespace tessaline::hostile {

// What the core alone makes of a section file, read the way a load reads it: "no section",
// "inflate: <error>", "no palette", "no graphics", or "graphics G, mismatches M, yts Y" with
// M the records whose decoding did not fill their pixel count and Y the YTS block's length.
std::string CoreOutcome(ByteView file);

} // namespace tessaline::hostile
