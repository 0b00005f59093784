/*
 * Stops the program with a message giving the control's name, type and searched root.
 */
#include "ui/NamedChild.h"

#include <QtGlobal>

namespace tessaline {

void MissingControl(const QObject& root, const QString& name, const char* type) {
    qFatal("No control \"%s\" (%s) in \"%s\"", qPrintable(name), type,
           qPrintable(root.objectName()));
}

} // namespace tessaline
