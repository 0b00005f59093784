#pragma once

#include <QString>
#include <QStringList>

namespace tessaline::clitest {

// One run of the built tool: its exit status and what it printed.
struct ToolResult {
    int exitCode = -1; // -1 when it crashed or did not finish
    QString out;
    QString err;
};

ToolResult RunTool(const QStringList& arguments);
ToolResult RunProgram(const QString& program, const QStringList& arguments);

// The tool's stdout lines, without the empty string after the last newline.
QStringList Lines(const QString& text);

} // namespace tessaline::clitest
