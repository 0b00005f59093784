/*
 * Sets up on first use what the rest of the process shares: one application object and one
 * temporary folder. A scratch file's name depends on the suffix alone, so a later input with the
 * same suffix replaces the bytes behind a path returned earlier.
 */
#include "HarnessSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace tessaline::fuzz {

void EnsureApplication() {
    // Never destroyed: it must outlive every static of Qt's that it would touch at exit.
    static QGuiApplication* app = nullptr;
    if (app != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and needs argv for its whole life, so locals on
    // the stack would dangle.
    static int argc = 1;
    static char name[] = "tessaline-fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

QString WriteScratchFile(const std::uint8_t* data, std::size_t size, const char* suffix) {
    static QTemporaryDir scratch;
    if (!scratch.isValid())
        std::abort();
    const QString path = scratch.filePath(QStringLiteral("input") + QString::fromLatin1(suffix));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (size > 0 && file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                        static_cast<qint64>(size))
        std::abort();
    return path;
}

} // namespace tessaline::fuzz
