/*
 * Turns the program's arguments into an exit status or a file to load, with one parser definition
 * used in two passes. AnswerHelpOrVersion() takes the raw arguments and ignores parse errors;
 * ParseEditorCommandLine() takes what Qt left and reports them. Help, version and usage errors are
 * printed here, so the caller only has to exit with the status. LoadAtStart() then queues the load
 * on the window.
 */
#include "ui/EditorCommandLine.h"

#include "ui/MainWindow.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <cstdio>

namespace tessaline {

namespace {

// Flushes at once, so that the text is out even if the process ends right after.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The one parser both passes use; parse(), never process(), which would exit on its own.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays the version.")};

    Parser() {
        parser.addOption(help);
        parser.addOption(version);
        parser.setApplicationDescription(
            QStringLiteral("Edits the graphics and palette of a firmware image's Tessaline "
                           "section."));
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("A firmware image or section file to load at start."),
            QStringLiteral("[FILE]"));
        // "-reverse" or "-stylesheet" must not read as bundles of one-letter options.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
    // Before the application object exists, Qt knows no program name to put in the usage.
    QString helpText(const QStringList& arguments) const {
        // The usage line then holds a placeholder, replaced by the file name of the first
        // argument: /usr/bin/tessaline-editor reads as tessaline-editor.
        QString text = parser.helpText();
        if (!arguments.isEmpty())
            text.replace(QStringLiteral("<executable_name>"), QFileInfo(arguments[0]).fileName());
        return text;
    }
    QString versionText() const {
        return QCoreApplication::applicationName() + QLatin1Char(' ') +
               QCoreApplication::applicationVersion() + QLatin1Char('\n');
    }
};

} // namespace

std::optional<int> AnswerHelpOrVersion(const QStringList& arguments) {
    Parser p;
    // Qt's own options are still among the arguments: parse errors are left to the second pass.
    p.parser.parse(arguments);
    if (p.parser.isSet(p.help)) {
        Print(stdout, p.helpText(arguments));
        return 0;
    }
    if (p.parser.isSet(p.version)) {
        Print(stdout, p.versionText());
        return 0;
    }
    return std::nullopt;
}

EditorCommandLine ParseEditorCommandLine(const QStringList& arguments) {
    Parser p;
    EditorCommandLine line;
    QString error;
    // Errors are tested before help, so "--help a b" gives status 2 in this pass, although the
    // first pass would answer it with the help text and 0.
    if (!p.parser.parse(arguments))
        error = p.parser.errorText();
    else if (p.parser.positionalArguments().size() > 1)
        error = QStringLiteral("Only one FILE can be loaded.");
    if (!error.isEmpty()) {
        Print(stderr, error + QLatin1Char('\n') + p.helpText(arguments));
        line.ExitStatus = 2;
        return line;
    }
    if (p.parser.isSet(p.help) || p.parser.isSet(p.version)) {
        // Parses the same arguments again and prints there; one of the two options is set, so the
        // status is 0.
        line.ExitStatus = AnswerHelpOrVersion(arguments);
        return line;
    }
    if (!p.parser.positionalArguments().isEmpty())
        line.File = QFileInfo(p.parser.positionalArguments().front()).absoluteFilePath();
    return line;
}

void LoadAtStart(MainWindow& window, const QString& file) {
    // With the window as the context object, the queued call is dropped if the window is destroyed
    // first. The path is captured by value because the caller's string may be gone by then.
    QMetaObject::invokeMethod(
        &window, [&window, file] { window.loadFile(file); }, Qt::QueuedConnection);
}

} // namespace tessaline
