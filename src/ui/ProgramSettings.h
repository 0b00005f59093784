#pragma once

#include <QSettings>

namespace tessaline {

// The settings the program keeps between runs: the recent files, the gallery's geometry and
// the View menu's (ViewSettings).
// The widget tests keep theirs in test locations (QStandardPaths' test mode and a QSettings
// path of their own).
QSettings ProgramSettings();

} // namespace tessaline
