/*
 * Loads a file and writes its palette to a second file, in the format the name of that file
 * selects. The name is checked first, then the load and the export run as two separate steps on
 * one document. The view state of the document decides between them whether there is a palette to
 * export. Both steps report to the same BatchInterface, so its exit status covers the load as well
 * as the export.
 */
#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "document/Document.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"
#include "image/PaletteFile.h"

namespace tessaline::cli {

int RunPalette(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("palette"), QStringLiteral("FILE OUT"),
        QStringLiteral(
            "Loads FILE and writes the 256 display colours of its palette, in entry order, into\n"
            "OUT in the format its extension names: .gpl (GIMP palette, Name: and Columns: 16),\n"
            ".pal (JASC-PAL), .act (Adobe colour table: 768 bytes, or 772 with the count 256\n"
            "and the see-through entry as the transparent index when the palette has a\n"
            "transparent entry), .hex (one rrggbb line per colour) or .png (a palette PNG of\n"
            "256 x 1 pixels, pixel i showing entry i, transparent entries with alpha 0).\n"
            "\"build --palette\" reads such a file back; the transparency in it is not read,\n"
            "the palette's own flags stay. The file being read is never replaced."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("The file to load."));
    commandLine.addPositional(
        QStringLiteral("OUT"),
        QStringLiteral("The palette file to write (.gpl, .pal, .act, .hex or .png)."));
    if (const auto status = commandLine.parse(arguments))
        return *status;
    const QString out = commandLine.positional(1);
    // The name is part of the command line: a wrong one is known before anything is loaded.
    try {
        // Called only for the Error it throws on a name it does not accept. The result is dropped,
        // as ExportPaletteFileTo is given the name itself.
        PaletteFormatOf(out.toStdString());
    } catch (const Error& error) {
        return commandLine.usageError(QString::fromStdString(error.what()));
    }

    BatchInterface ui;
    Document document(ui);
    // As export does, what the load read is written even after a later error of the load.
    RunCommand(ui, [&] { commands::LoadFileAt(document, ui, commandLine.positional(0)); });
    // This asks what the document holds, not whether the load succeeded. Where the control is not
    // available the export is left out, and the status is that of the load.
    if (document.view().isAvailable(Control::ExtractPalette))
        ui.run([&] { commands::ExportPaletteFileTo(document, out); });
    return ui.exitStatus();
}

} // namespace tessaline::cli
