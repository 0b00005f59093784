#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE

// As GoogleTest prints a std::string of the same UTF-8 text: quoted, with its escapes.
void PrintTo(const QString& text, std::ostream* out) {
    *out << ::testing::PrintToString(text.toStdString());
}

QT_END_NAMESPACE
