/*
 * Writes a mod pack from an original and a modified file, then prints one line saying what went
 * into it. RunPack checks the command line, leaves the comparing and writing to WriteModPackFile,
 * and words the counts it returns. Both steps run inside one BatchInterface run, which supplies
 * the exit status.
 */
#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "document/ModPackFiles.h"
#include "document/PathNames.h"

namespace tessaline::cli {

namespace {

// Only a count of exactly 1 takes the singular: 1 gives "1 graphic", 0 gives "0 graphics".
QString Count(std::size_t count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

int RunPack(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("pack"), QStringLiteral("ORIGINAL MODIFIED -o MOD.tessmod"),
        QStringLiteral(
            "Writes a mod pack of what MODIFIED changed in ORIGINAL: each replaced graphic by its\n"
            "ID, with a fingerprint of what it showed and the new graphic as a palette PNG, and\n"
            "each changed palette entry by its index, with the value it had and the new one.\n"
            "Unlike a patch, \"tessaline pack-apply\" can carry the pack over to another\n"
            "version of the firmware (docs/mod-packs.md).\n"
            "\n"
            "A pack replaces graphics and palette entries only: a graphic only one of the two\n"
            "files holds, or another YTS block, is an error. Nothing is written after an error;\n"
            "OUT may be neither ORIGINAL nor MODIFIED."));
    commandLine.addPositional(QStringLiteral("ORIGINAL"), QStringLiteral("The file as it was."));
    commandLine.addPositional(QStringLiteral("MODIFIED"),
                              QStringLiteral("The file with the mod in it."));
    const QString out = QStringLiteral("o");
    commandLine.addOption({QStringList{out, QStringLiteral("output")},
                           QStringLiteral("The pack to write."), QStringLiteral("MOD.tessmod")});
    if (const auto status = commandLine.parse(arguments))
        return *status;
    const QString pack = commandLine.value(out);
    // An empty name is refused here, before either input file is opened.
    if (pack.isEmpty())
        return commandLine.usageError(QStringLiteral("Missing -o MOD.tessmod."));

    BatchInterface ui;
    ui.run([&] {
        const WrittenModPack written =
            WriteModPackFile(commandLine.positional(0), commandLine.positional(1), pack);
        // Reached only when WriteModPackFile has returned, so a failed write prints no result. The
        // three texts fill %1 to %3 in one call and the number then takes %4, as in "a.tessmod: 3
        // graphics and 1 palette entry, 2048 bytes".
        PrintResult(QStringLiteral("%1: %2 and %3, %4 bytes")
                        .arg(FileNameOf(pack), Count(written.Graphics, "graphic", "graphics"),
                             Count(written.Entries, "palette entry", "palette entries"))
                        .arg(written.Bytes));
    });
    return ui.exitStatus();
}

} // namespace tessaline::cli
