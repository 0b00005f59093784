/*
 * Turns a packed colour into zero-padded text, eight digits plus the terminator.
 */
#include "image/DisplayColour.h"

#include <cstdio>

namespace tessaline {

std::string HintText(DisplayColour colour) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(colour));
    return text;
}

} // namespace tessaline
