/*
 * Compares two files and prints the report on stdout, as lines or as JSON, with errors on stderr.
 * The exit status follows diff(1) and not the tool's usual meaning, so it comes from the
 * comparison and not from BatchInterface::exitStatus.
 */
#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "document/ComparisonJson.h"
#include "document/ComparisonText.h"
#include "document/FileComparison.h"
#include "document/RunCommand.h"

#include <optional>

namespace tessaline::cli {

int RunDiff(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("diff"), QStringLiteral("A B [--json]"),
        QStringLiteral(
            "Compares the sections of A and B (firmware images or section files, of any kind)\n"
            "and prints what differs: the header texts and the compression, the graphics by ID\n"
            "(added, removed, resized, or changed with the count of pixels changed), the\n"
            "palette entries (raw and display colour, before and after), the YTS block, and for\n"
            "two firmware images the bytes outside the section's slot.\n"
            "\n"
            "Exit status as diff(1), unlike the other commands: 0 when nothing differs, 1 when\n"
            "something does, 2 on an error."));
    commandLine.addPositional(QStringLiteral("A"), QStringLiteral("The first file."));
    commandLine.addPositional(QStringLiteral("B"), QStringLiteral("The second file."));
    const QString json = QStringLiteral("json");
    commandLine.addOption(
        {json, QStringLiteral("Print the report as one JSON document (docs/diff-json.md).")});
    // A usage error returns ExitUsageError, which is 2 like ExitDiffTrouble, so it needs no
    // translation here.
    if (const auto status = commandLine.parse(arguments))
        return *status;
    const QString a = commandLine.positional(0);
    const QString b = commandLine.positional(1);

    BatchInterface ui;
    // Filled only inside the command below. A failed comparison returns before the optional is
    // dereferenced.
    std::optional<SectionComparison> comparison;
    if (!RunCommand(ui, [&] { comparison = CompareSectionFiles(a, b); }))
        return ExitDiffTrouble;
    // Both forms are printed even when nothing differs. PrintResultText adds no line break, so the
    // text form, joined only between its lines, gets its last one here.
    if (commandLine.isSet(json))
        PrintResultText(QString::fromUtf8(ComparisonJson(*comparison, a, b).toJson()));
    else
        PrintResultText(ComparisonLines(*comparison, a, b).join(QLatin1Char('\n')) +
                        QLatin1Char('\n'));
    // The same for both forms: --json does not change the status.
    return comparison->differs() ? ExitDiffDifferent : ExitDiffSame;
}

} // namespace tessaline::cli
