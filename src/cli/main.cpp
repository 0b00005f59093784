/*
 * Turns the process's arguments into one call of a subcommand and returns that call's int as the
 * exit status. main prepares the process, then Dispatch chooses by the first argument alone; the
 * options after it are left to the subcommand.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/LibraryChatter.h"
#include "document/DocumentPaths.h"

#include <QCoreApplication>
#include <functional>
#include <map>

namespace {

using tessaline::cli::ExitSuccess;
using tessaline::cli::ExitUsageError;

// Expects the arguments without the program name. Help and version that were asked for go to
// stdout with status 0, while a missing or unknown command puts the usage on stderr with status 2.
int Dispatch(const QStringList& arguments) {
    using namespace tessaline::cli;
    static const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("info"), RunInfo},       {QStringLiteral("export"), RunExport},
        {QStringLiteral("build"), RunBuild},     {QStringLiteral("watch"), RunWatch},
        {QStringLiteral("palette"), RunPalette}, {QStringLiteral("diff"), RunDiff},
        {QStringLiteral("patch"), RunPatch},     {QStringLiteral("apply"), RunApply},
        {QStringLiteral("pack"), RunPack},       {QStringLiteral("pack-apply"), RunPackApply},
    };
    // Must come before first(), which needs a non-empty list.
    if (arguments.isEmpty()) {
        PrintMessageText(ToolUsageText());
        return ExitUsageError;
    }
    const QString& name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        PrintResultText(ToolUsageText());
        return ExitSuccess;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        PrintResultText(
            QStringLiteral("tessaline %1\n").arg(tessaline::DocumentPaths().VersionText));
        return ExitSuccess;
    }
    const auto command = commands.find(name);
    if (command == commands.end()) {
        PrintMessage(QStringLiteral("Unknown command '%1'.").arg(name));
        PrintMessageText(ToolUsageText());
        return ExitUsageError;
    }
    // The name is dropped: "export fw.bin pictures" reaches RunExport as "fw.bin", "pictures".
    return command->second(arguments.mid(1));
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the application object, whose construction can already print Qt warnings.
    tessaline::cli::InstallChatterHandlers();
    // No display is needed: the picture routines run on QtGui's image classes alone.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaline"));
    return Dispatch(QCoreApplication::arguments().mid(1));
}
