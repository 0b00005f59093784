/*
 * Runs the apply command: declares its arguments, parses them, then hands the three paths to the
 * patching code inside a BatchInterface. Usage problems return before any patching starts; later
 * errors and interruptions reach the caller through the exit status.
 */
#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "document/PatchFiles.h"

namespace tessaline::cli {

int RunApply(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("apply"), QStringLiteral("ORIGINAL PATCH.bps -o OUT"),
        QStringLiteral(
            "Applies a BPS patch to ORIGINAL and writes the result as OUT. The patch must have\n"
            "been made from this very file: its CRC-32 is checked first, then the patch's own\n"
            "checksum, and the result's CRC-32 before anything is written. Nothing is written\n"
            "after an error; OUT may be neither ORIGINAL nor the patch."));
    commandLine.addPositional(QStringLiteral("ORIGINAL"),
                              QStringLiteral("The file the patch was made from."));
    commandLine.addPositional(QStringLiteral("PATCH.bps"), QStringLiteral("The patch."));
    const QString out = QStringLiteral("o");
    commandLine.addOption({QStringList{out, QStringLiteral("output")},
                           QStringLiteral("The file to write."), QStringLiteral("OUT")});
    // A status here means the command ends now, without applying anything.
    if (const auto status = commandLine.parse(arguments))
        return *status;
    const QString written = commandLine.value(out);
    // Also catches an output name given as an empty string.
    if (written.isEmpty())
        return commandLine.usageError(QStringLiteral("Missing -o OUT."));

    BatchInterface ui;
    // Positionals are numbered in the order they were added: 0 is ORIGINAL, 1 the patch. The
    // result of run can be dropped because ui remembers errors and interruptions, and exitStatus
    // reports an interruption ahead of an error.
    ui.run([&] { ApplyPatchFile(commandLine.positional(0), commandLine.positional(1), written); });
    return ui.exitStatus();
}

} // namespace tessaline::cli
