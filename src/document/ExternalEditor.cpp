/*
 * Splits a command line into a program and its arguments, works the file's path in, and starts the
 * result detached, or hands the file to the desktop when the split gives nothing.
 */
#include "document/ExternalEditor.h"

#include "formats/Error.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace tessaline {

QStringList ExternalEditorArguments(const QString& command, const QString& path) {
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        return arguments;
    bool named = false;
    // Replaced after the split, so a path with spaces stays one argument; "--file=%f" is no whole
    // match, stays as written, and the path is appended.
    for (QString& argument : arguments) {
        if (argument == QLatin1String("%f")) {
            argument = path;
            named = true;
        }
    }
    if (!named)
        arguments.append(path);
    return arguments;
}

void OpenInExternalEditor(const QString& command, const QString& path) {
    const QStringList arguments = ExternalEditorArguments(command, path);
    // A command of blanks only also ends here.
    if (arguments.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            throw Error(QStringLiteral("No application opens PNG files here. Name one with "
                                       "Edit > External Editor…")
                            .toStdString());
        return;
    }
    QProcess process;
    process.setProgram(arguments.front());
    process.setArguments(arguments.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    // Detached, the editor outlives the local QProcess, whose destructor would kill a child begun
    // with start().
    if (!process.startDetached())
        throw Error(QStringLiteral("Cannot start the external editor \"%1\": %2")
                        .arg(command, process.errorString())
                        .toStdString());
}

} // namespace tessaline
