#pragma once

#include <QString>
#include <QStringList>

namespace tessaline {

// The program and arguments that open path in the editor command: the command split as a
// shell would split it (QProcess::splitCommand), each "%f" argument the path, and the path
// added at the end when no argument is "%f". Empty for an empty command.
QStringList ExternalEditorArguments(const QString& command, const QString& path);

// Opens the file in the editor command, left running on its own; with no command set, in the
// desktop's application for its type. Throws Error naming the command when it cannot start
// ("Cannot start the external editor "gimp-9": ...").
void OpenInExternalEditor(const QString& command, const QString& path);

} // namespace tessaline
