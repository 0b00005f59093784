#pragma once

#include <QString>

namespace tessaline {

// Throws Error as every file operation reports one: what "NAME": reason, where NAME is the
// file's name without its folder and reason usually the system's text.
[[noreturn]] void ThrowFileError(const QString& what, const QString& path, const QString& reason);

// "DIR" as the messages about a folder quote it: its path without the trailing "/".
QString FolderForMessages(const QString& folder);
// Throws Error: Cannot write into "DIR": REASON.
[[noreturn]] void ThrowFolderError(const QString& folder, const QString& reason);

} // namespace tessaline
