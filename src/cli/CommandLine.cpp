/*
 * Gives each command its syntax on top of Qt's parser and turns the outcomes of parsing into exit
 * statuses instead of ending the process. A command builds a CommandLine, adds its positionals and
 * options, calls parse() and returns at once if that yields a status; only afterwards does it read
 * the values. A command's usage joins its own synopsis and description to the option list Qt
 * generates, while the tool-wide usage is a fixed text.
 */
#include "cli/CommandLine.h"

#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/LibraryChatter.h"

namespace tessaline::cli {

namespace {

const QString ToolName = QStringLiteral("tessaline");

} // namespace

CommandLine::CommandLine(const QString& command, const QString& synopsis,
                         const QString& description)
    : command_(command), synopsis_(synopsis), description_(description),
      help_(QStringList{QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("Shows this help.")),
      verbose_(QStringLiteral("verbose"),
               QStringLiteral("Shows the libraries' own warnings (Qt, libpng) on stderr.")) {
    // In this mode a word after one dash is one long name: -output means --output, and -oOUT is
    // looked up as an option called oOUT, not as -o with a value.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(help_);
    parser_.addOption(verbose_);
}

// The order of the calls fixes the index that positional() takes, and the count is what parse()
// holds the arguments against.
void CommandLine::addPositional(const QString& name, const QString& description) {
    parser_.addPositionalArgument(name, description);
    ++positionalCount_;
}

// The names h, help and verbose are taken by the constructor, and Qt refuses an option whose name
// is already in use.
void CommandLine::addOption(const QCommandLineOption& option) {
    parser_.addOption(option);
}

std::optional<int> CommandLine::parse(const QStringList& arguments) {
    // The parser takes the first element for the program's name.
    if (!parser_.parse(QStringList{ToolName + QLatin1Char(' ') + command_} + arguments))
        return usageError(parser_.errorText());
    ShowChatter(parser_.isSet(verbose_));
    // Stands before the count, so that "build --help" without a FILE prints the help and not
    // "Missing arguments." An unknown option is still reported first.
    if (parser_.isSet(help_)) {
        PrintResultText(usageText());
        return ExitSuccess;
    }
    // With one declared positional and the arguments A B, given is 2 and the message names at(1),
    // which is B, the first one too many.
    const qsizetype given = parser_.positionalArguments().size();
    if (given < positionalCount_)
        return usageError(QStringLiteral("Missing arguments."));
    if (given > positionalCount_)
        return usageError(QStringLiteral("Unexpected argument '%1'.")
                              .arg(parser_.positionalArguments().at(positionalCount_)));
    return std::nullopt;
}

int CommandLine::usageError(const QString& message) const {
    PrintMessage(message);
    PrintMessageText(usageText());
    return ExitUsageError;
}

QString CommandLine::usageText() const {
    // Qt's own first line names the executable's path and a generic "[options]"; the
    // synopsis says which options go together.
    const QString generated = parser_.helpText();
    // Drops Qt's first line. Without a line break indexOf would give -1, and mid(0) would keep the
    // whole text.
    const QString details = generated.mid(generated.indexOf(QLatin1Char('\n')) + 1);
    // A single arg call fills all the markers in one pass, so a "%1" inside a description would
    // stay as it is.
    return QStringLiteral("Usage: %1 %2 %3\n\n%4\n%5")
        .arg(ToolName, command_, synopsis_, description_, details);
}

// Written by hand, not gathered from the commands' CommandLine objects, so a new command or a
// changed exit status has to be entered here too.
QString ToolUsageText() {
    return QStringLiteral(
        "Usage: tessaline COMMAND ARGUMENTS\n"
        "\n"
        "The batch round trip of Tessaline Editor: the same routines as the window, no "
        "questions,\nmessages on stderr.\n"
        "\n"
        "Commands:\n"
        "  info FILE        Prints what the editor shows once FILE is loaded.\n"
        "  export FILE DIR  Writes the palette sheet, every graphic and the body stream into "
        "DIR.\n"
        "                   --force replaces files changed since an export wrote them.\n"
        "                   --indexed writes the graphics as palette PNGs, which build takes\n"
        "                   back index for index; --sheet as one sprite sheet.\n"
        "  palette FILE OUT Writes the palette's 256 colours as a .gpl, .pal, .act, .hex or\n"
        "                   .png file.\n"
        "  build FILE ... -o OUT\n"
        "                   Replaces graphics by pictures, compiles, and writes OUT.\n"
        "                   --sheet SHEET.json takes them from a sprite sheet.\n"
        "                   --palette PALFILE first gives the palette the colours of such a "
        "file.\n"
        "  watch FILE DIR ... -o OUT\n"
        "                   Exports palette PNGs to DIR, then builds OUT after every save\n"
        "                   there, with build's options; Ctrl+C ends it.\n"
        "  diff A B [--json]\n"
        "                   Prints what differs between the sections of A and B.\n"
        "  patch ORIGINAL MODIFIED -o PATCH.bps\n"
        "                   Writes the BPS patch that turns ORIGINAL into MODIFIED.\n"
        "  apply ORIGINAL PATCH.bps -o OUT\n"
        "                   Applies a BPS patch made from ORIGINAL and writes the result.\n"
        "  pack ORIGINAL MODIFIED -o MOD.tessmod\n"
        "                   Writes a mod pack: the changed graphics and palette entries, keyed\n"
        "                   by what they were, not by where.\n"
        "  pack-apply FIRMWARE MOD.tessmod [--skip-conflicts] -o OUT\n"
        "                   Applies a mod pack, also to another firmware version.\n"
        "\n"
        "\"tessaline COMMAND --help\" shows the options of a command; every command takes\n"
        "--verbose, which also shows the libraries' own warnings.\n"
        "Exit status: 0 without error message, 1 after one, 2 for a wrong command line;\n"
        "an export interrupted by a signal exits with 128 + its number: 130 (SIGINT),\n"
        "143 (SIGTERM), 129 (SIGHUP). diff differs, as diff(1): 0 when nothing differs,\n"
        "1 when something does, 2 on an error; so does pack-apply: 0 when everything\n"
        "applied, 1 on conflicts, 2 on an error.\n");
}

} // namespace tessaline::cli
