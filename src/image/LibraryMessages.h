#pragma once

namespace tessaline {

// The warnings of the C libraries the core drives (libpng), which they would otherwise print
// on stderr themselves. They go to the one handler the program installs, or nowhere: a
// program decides whether its user sees a library's own lines. A warning never makes an
// operation fail; a failure carries its reason in its Error instead.
using LibraryMessageHandler = void (*)(const char* message) noexcept;

// nullptr sends the warnings nowhere again.
void InstallLibraryMessageHandler(LibraryMessageHandler handler) noexcept;

// Called from the libraries' callbacks, so it neither allocates nor throws.
void ReportLibraryMessage(const char* message) noexcept;

} // namespace tessaline
