/*
 * Opens the same store on each call through fixed names.
 */
#include "ui/ProgramSettings.h"

namespace tessaline {

QSettings ProgramSettings() {
    return QSettings(QStringLiteral("Tessaline"), QStringLiteral("tessaline-editor"));
}

} // namespace tessaline
