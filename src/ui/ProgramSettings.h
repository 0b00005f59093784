#pragma once

#include <QSettings>

namespace tessaline {

// The settings the program keeps between runs: the recent files and the gallery's geometry.
// The widget tests keep theirs in test locations (QStandardPaths' test mode and a QSettings
// path of their own).
QSettings ProgramSettings();

} // namespace tessaline
