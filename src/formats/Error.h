#pragma once

#include <stdexcept>
#include <string>

namespace tessaline {

// The one error type of the program. Every failure that the user sees as an error box
// (or, in the command-line tool, as a message on stderr) travels as an Error carrying the
// message text; the window and the tool catch it in one place each.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tessaline
