#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/PathNames.h"
#include "document/RunCommand.h"
#include "formats/Error.h"

#include <QDir>

namespace tessaline::cli {

namespace {

// The one flat output folder, created with its parents when missing, ending in "/".
QString PrepareFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Cannot create the folder \"%1\"").arg(folder).toStdString());
    QString prefix = QDir::fromNativeSeparators(folder);
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    return prefix;
}

// What the window's three export commands write, by the same routines, into one folder.
// Existing files are replaced; the palette sheet is always "palette.bmp".
void ExportDocument(const Document& document, UserInterface& ui, const QString& folder) {
    const bool paletteRead = document.IsAvailable(Command::mnuPLTExtract);
    const bool graphicsRead = document.GraphicCount > 0;
    if (!paletteRead && !graphicsRead)
        return;
    const QString prefix = PrepareFolder(folder);
    if (paletteRead)
        SaveBitmap(prefix + PaletteSheetName(0), document.MakePaletteSheet());
    if (!graphicsRead)
        return;
    // In list order, so of two graphics with one ID the later one stays.
    // A graphic whose bitmap cannot be made is reported on its own; the others are still
    // written.
    for (int k = 0; k < document.GraphicCount; ++k) {
        QImage bitmap;
        if (!RunCommand(ui, [&] { bitmap = document.MakeGraphicBitmap(k); }))
            continue;
        SaveBitmap(prefix + GraphicBitmapName(document.Graphics.at(static_cast<std::size_t>(k)).ID),
                   bitmap);
    }
    WriteFileAtomically(prefix + document.BaseName + QStringLiteral(".GUI"), document.LoadedStream);
}

} // namespace

int RunExport(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("export"), QStringLiteral("FILE DIR"),
        QStringLiteral("Loads FILE and writes into DIR (created when missing, existing files "
                       "replaced):\nthe palette sheet as palette.bmp, every graphic as "
                       "Im_ID_<id>.bmp and the loaded\nbody stream as <BaseName>.GUI."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("The file to load."));
    commandLine.addPositional(QStringLiteral("DIR"), QStringLiteral("The output folder."));
    if (const auto status = commandLine.parse(arguments))
        return *status;

    BatchInterface ui;
    Document document(ui);
    ui.attach(&document);
    // A load that fails half-way still leaves what it read so far to be written.
    RunCommand(ui, [&] { document.LoadFile(commandLine.positional(0)); });
    RunCommand(ui, [&] { ExportDocument(document, ui, commandLine.positional(1)); });
    return ui.exitStatus();
}

} // namespace tessaline::cli
