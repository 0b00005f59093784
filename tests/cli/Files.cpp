/*
 * Reads and writes whole files for the tests, throwing std::runtime_error with the path when an
 * open fails or a write falls short.
 */
#include "Files.h"

#include <QFile>
#include <stdexcept>

namespace tessaline::clitest {

Bytes ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

void WriteBytes(const QString& path, ByteView bytes) {
    QFile file(path);
    // WriteOnly creates the file or empties an existing one, but its folder must exist.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace tessaline::clitest
