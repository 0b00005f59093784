/*
 * Writes text as UTF-8 to stdout or stderr and flushes after each call, so messages and results
 * appear in the order they were printed.
 */
#include "cli/Console.h"

#include <QByteArray>
#include <cstdio>

namespace tessaline::cli {

namespace {

void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Goes by length, so a null character does not end the text.
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void PrintResult(const QString& line) {
    Write(stdout, line + QLatin1Char('\n'));
}

void PrintMessage(const QString& line) {
    Write(stderr, line + QLatin1Char('\n'));
}

void PrintResultText(const QString& text) {
    Write(stdout, text);
}

void PrintMessageText(const QString& text) {
    Write(stderr, text);
}

} // namespace tessaline::cli
