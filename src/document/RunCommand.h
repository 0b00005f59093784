#pragma once

#include "document/Prompts.h"

#include <functional>

namespace tessaline {

// The one place where a command's failure becomes an error box: Error with its text,
// std::bad_alloc as "Out of memory", any other std::exception with its what(). Nothing is
// rolled back. Returns true when the command ended without an error.
bool RunCommand(Prompts& ui, const std::function<void()>& command);

} // namespace tessaline
