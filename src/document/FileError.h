#pragma once

#include <QString>

namespace tessaline {

// Throws Error as every file operation reports one: what "NAME": reason, where NAME is the
// file's name without its folder and reason usually the system's text.
[[noreturn]] void ThrowFileError(const QString& what, const QString& path, const QString& reason);

} // namespace tessaline
