#pragma once

// How the Qt tests print a QString in a failure message: as its text, where GoogleTest would
// otherwise print the bytes of each QChar. GoogleTest finds the printer by argument-dependent
// lookup, so it lives in Qt's namespace; lists and optionals of QString print through it too.

#include <QString>
#include <iosfwd>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
QT_END_NAMESPACE
