/*
 * Runs a program to its end and hands back its exit status and its output, read as UTF-8.
 */
#include "ToolRun.h"

#include <QProcess>

namespace tessaline::clitest {

ToolResult RunTool(const QStringList& arguments) {
    return RunProgram(QStringLiteral(TESSALINE_EXE), arguments);
}

ToolResult RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    // Also taken when the program could not start. The result keeps exit code -1 and empty texts,
    // and the second wait lets the killed process end before its QProcess goes.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

QStringList Lines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace tessaline::clitest
