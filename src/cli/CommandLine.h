#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaline::cli {

// One command's syntax: its usage line, what it does, its arguments and options. Parsing
// goes through QCommandLineParser::parse, never process(), which would exit on its own terms
// and with its own status.
class CommandLine {
public:
    CommandLine(const QString& command, const QString& synopsis, const QString& description);

    // Every positional argument is required; a command takes exactly these.
    void addPositional(const QString& name, const QString& description);
    void addOption(const QCommandLineOption& option);

    // Parses the arguments that follow the command name. Returns the exit status when the
    // command must not run: after --help (usage on stdout, success) or a usage error
    // (message and usage on stderr). Every command takes --verbose, which lets the
    // libraries' own lines through to stderr from here on (cli/LibraryChatter.h).
    std::optional<int> parse(const QStringList& arguments);

    bool isSet(const QString& name) const { return parser_.isSet(name); }
    QString value(const QString& name) const { return parser_.value(name); }
    QString positional(int index) const { return parser_.positionalArguments().at(index); }

    // Shows the message and the usage on stderr; returns the usage-error status.
    int usageError(const QString& message) const;
    QString usageText() const;

private:
    QString command_;
    QString synopsis_;
    QString description_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption verbose_;
    int positionalCount_ = 0;
};

// The tool's own usage: its commands, one line each.
QString ToolUsageText();

} // namespace tessaline::cli
