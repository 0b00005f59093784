/*
 * Writes the patch between two files named on the command line. RunPatch only checks the arguments
 * and passes the three paths to WritePatchFile, running it under a BatchInterface that supplies
 * the exit status. Unlike pack, it prints no result line of its own.
 */
#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "document/PatchFiles.h"

namespace tessaline::cli {

int RunPatch(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("patch"), QStringLiteral("ORIGINAL MODIFIED -o PATCH.bps"),
        QStringLiteral(
            "Writes the BPS patch that turns ORIGINAL into MODIFIED, to share a mod without the\n"
            "firmware it was made on. Unchanged bytes cost next to nothing, so the patch of an\n"
            "edited section is about the size of the bytes that changed. The patch is applied\n"
            "back and checked before it is written; nothing is written after an error."));
    commandLine.addPositional(QStringLiteral("ORIGINAL"), QStringLiteral("The file as it was."));
    commandLine.addPositional(QStringLiteral("MODIFIED"),
                              QStringLiteral("The file as it is to become."));
    const QString out = QStringLiteral("o");
    commandLine.addOption({QStringList{out, QStringLiteral("output")},
                           QStringLiteral("The patch to write."), QStringLiteral("PATCH.bps")});
    if (const auto status = commandLine.parse(arguments))
        return *status;
    // The option has to be checked by hand, since parse can succeed without it. An empty name ends
    // the command before either file is read.
    const QString patch = commandLine.value(out);
    if (patch.isEmpty())
        return commandLine.usageError(QStringLiteral("Missing -o PATCH.bps."));

    BatchInterface ui;
    ui.run([&] { WritePatchFile(commandLine.positional(0), commandLine.positional(1), patch); });
    // The return value of run is not used: the interface keeps the outcome itself.
    return ui.exitStatus();
}

} // namespace tessaline::cli
