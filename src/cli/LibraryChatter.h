#pragma once

namespace tessaline::cli {

// The lines libraries print on their own: Qt's warnings, and through them those of Qt's image
// plugins ("libpng warning: ...", "MNG error ..."), and libpng's warnings from the core. They
// say nothing a message of the tool does not, so they go nowhere unless --verbose asked for
// them, and then to stderr. A fatal message is always shown: the process ends with it.

// Takes the lines over; called before anything can print one.
void InstallChatterHandlers();

// Whether the lines from now on reach stderr.
void ShowChatter(bool shown);

} // namespace tessaline::cli
