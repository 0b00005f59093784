#pragma once

#include <string>

namespace tessaline {

// A message a core routine has for the user. The core shows nothing itself: it hands its
// messages back with its result, and the document shows them through whichever face the
// program has (the window's boxes, the tool's stderr).
struct Message {
    enum class Kind {
        Information, // one button, Yes
        Error,       // one button, Yes
        Warning,     // one button, Yes
        Plain,       // the plain box, OK
    };
    Kind kind = Kind::Information;
    std::string text;
    bool operator==(const Message&) const = default;
};

} // namespace tessaline
