/*
 * Gives a document test files of its own and runs commands on them. Names resolve below the
 * session's temporary folder, and commands go through RunCommand with the scripted interface,
 * whose boxes the test can then inspect.
 */
#include "document/Session.h"

#include "document/RunCommand.h"
#include "document/commands/Commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace tessaline::testing {

QString Session::write(const QString& name, ByteView bytes) const {
    const QString full = path(name);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    // Opening for writing truncates, so writing a name again replaces the file.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write test file");
    return full;
}

QString Session::writePicture(const QString& name, const QImage& picture,
                              const char* format) const {
    const QString full = path(name);
    QDir().mkpath(QFileInfo(full).path());
    // The format argument picks the encoder; the suffix of the name decides only when format is
    // null.
    if (!picture.save(full, format))
        throw std::runtime_error("cannot write test picture");
    return full;
}

Bytes Session::read(const QString& name) const {
    QFile file(path(name));
    // Empty bytes mean an empty file or one that cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

bool Session::exists(const QString& name) const {
    return QFileInfo::exists(path(name));
}

bool Session::run(const std::function<void()>& command) {
    return RunCommand(ui, command);
}

bool Session::load(const QString& name) {
    return run([&] { commands::LoadFileAt(doc, ui, path(name)); });
}

} // namespace tessaline::testing
