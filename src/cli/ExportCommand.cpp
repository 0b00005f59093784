#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "document/Bitmaps.h"
#include "document/Document.h"
#include "document/ExportFolder.h"
#include "document/FileAccess.h"
#include "document/FileError.h"
#include "document/FileLimits.h"
#include "document/Interruption.h"
#include "document/OutputFiles.h"
#include "document/PathNames.h"
#include "document/RunCommand.h"
#include "document/SpriteSheetFiles.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"

#include <QDir>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace tessaline::cli {

namespace {

// How long an export waits for another one to leave the folder.
constexpr std::chrono::seconds LockWait(10);

// The one flat output folder, created with its parents when missing, ending in "/".
QString PrepareFolder(const QString& folder) {
    if (const int error = CreateFolderPath(folder))
        throw Error(QStringLiteral("Cannot create the folder \"%1\": %2")
                        .arg(folder, qt_error_string(error))
                        .toStdString());
    QString prefix = QDir::fromNativeSeparators(folder);
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    return prefix;
}

// One file export writes, and how to make its bytes; nullopt once a bitmap that cannot be
// made was reported.
struct ExportFile {
    QString Path;
    std::function<std::optional<Bytes>()> Contents;
};

// A graphic's file, or nullopt once the reason it cannot be made was reported: the other
// graphics are still written.
std::optional<Bytes> MadeOrReported(Prompts& ui, const std::function<Bytes()>& make) {
    Bytes bytes;
    if (!RunCommand(ui, [&] { bytes = make(); }))
        return std::nullopt;
    return bytes;
}

// How the graphics go out: a bitmap each, a palette PNG each, or one sprite sheet.
enum class GraphicForm { Bitmaps, Indexed, Sheet };

// What the window's export commands write, by the same routines, into one folder. Existing
// files are replaced; the palette sheet is always "palette.bmp". In list order, so of two
// graphics with one ID the later one stays. Indexed, the graphics are the palette PNGs of
// Graphics "Extract &Indexed" instead of bitmaps; as a sheet, the two files of Graphics
// "Extract &Sheet", planned beforehand (sheet).
std::vector<ExportFile> PlanExport(const Document& document, Prompts& ui, const QString& prefix,
                                   GraphicForm form, const std::optional<SpriteSheet>& sheet) {
    std::vector<ExportFile> files;
    const auto& colours = document.palette().DisplayPalette();
    if (document.view().isAvailable(Control::ExtractPalette))
        files.push_back({prefix + PaletteSheetName(0), [&colours] {
                             return std::optional(EncodeBitmap(MakePaletteSheet(colours)));
                         }});
    const GraphicList& graphics = document.graphics();
    if (graphics.count() == 0)
        return files;
    if (sheet) {
        files.push_back({prefix + SheetPictureName, [&document, &sheet] {
                             return std::optional(EncodeSheetPicture(
                                 *sheet, document.graphics().loaded(), document.palette()));
                         }});
        files.push_back({prefix + SheetDataName, [&document, &sheet] {
                             return std::optional(
                                 EncodeSheetData(*sheet, document.graphics().loaded(),
                                                 SheetPictureName, document.paths().VersionText));
                         }});
    }
    const bool indexed = form == GraphicForm::Indexed;
    for (int k = 0; k < graphics.count() && !sheet; ++k) {
        const TGFX& graphic = graphics.at(k);
        if (HasNoPixel(graphic))
            continue;
        // A graphic whose bitmap or PNG cannot be made is reported on its own.
        const QString name = indexed ? GraphicPngName(graphic.ID) : GraphicBitmapName(graphic.ID);
        files.push_back({prefix + name, [&graphic, &colours, &document, &ui, indexed] {
                             return MadeOrReported(ui, [&] {
                                 return indexed ? MakeGraphicPng(graphic, document.palette())
                                                : EncodeBitmap(MakeGraphicBitmap(graphic, colours));
                             });
                         }});
    }
    files.push_back({prefix + document.paths().BaseName + QStringLiteral(".GUI"),
                     [&document] { return std::optional(document.loadedStream()); }});
    return files;
}

// An output that is the file being read is left out when it would get the bytes it already
// holds; with other bytes the whole export stops before anything is written.
void LeaveOutTheFileBeingRead(std::vector<ExportFile>& files, const QString& input) {
    const auto read = IdentityOf(input);
    if (!read)
        return;
    for (auto file = files.begin(); file != files.end();) {
        // A link there would be replaced, not followed; one to the input is still refused, as
        // the user may not expect the input's name to be taken over.
        if (IdentityOf(file->Path) != read) {
            ++file;
            continue;
        }
        const std::optional<Bytes> contents = file->Contents();
        if (contents && *contents != ReadWholeFile(input, MaxSectionFileBytes))
            throw Error(QStringLiteral("Cannot write \"%1\": it is the file being read")
                            .arg(file->Path)
                            .toStdString());
        file = files.erase(file);
    }
}

// The export into the held folder. Returns the exit status of an interruption, or nullopt.
std::optional<int> ExportDocument(const Document& document, Prompts& ui, const QString& input,
                                  const QString& folder, GraphicForm form, bool force,
                                  std::chrono::milliseconds lockWait) {
    if (!document.view().isAvailable(Control::ExtractPalette) && document.graphics().count() == 0)
        return std::nullopt;
    // A sheet too large is refused before the folder is made or anything is written.
    std::optional<SpriteSheet> sheet;
    if (form == GraphicForm::Sheet && document.graphics().count() > 0)
        sheet = PlanSpriteSheet(document.graphics().loaded(), document.palette());
    const QString prefix = PrepareFolder(folder);
    std::vector<ExportFile> files = PlanExport(document, ui, prefix, form, sheet);
    LeaveOutTheFileBeingRead(files, input);
    ExportFolder held(prefix, lockWait);
    if (const int stale = held.staleTemporariesRemoved())
        PrintMessage(QStringLiteral("Removed %1 temporary %2 an interrupted export left in \"%3\"")
                         .arg(stale)
                         .arg(stale == 1 ? QStringLiteral("file") : QStringLiteral("files"),
                              FolderForMessages(folder)));
    if (!force) {
        QStringList names;
        for (const ExportFile& file : files)
            names << FileNameOf(file.Path);
        if (const QStringList changed = held.changedFiles(names); !changed.isEmpty())
            throw Error(QStringLiteral("Cannot write \"%1\": %2; use --force to replace %3")
                            .arg(FolderForMessages(folder), ChangedFilesText(changed),
                                 ChangedFilesPronoun(changed))
                            .toStdString());
    }
    // From here on an interrupting signal stops the batch before its renames; once they have
    // begun, they finish.
    ClearInterruption();
    InterruptionScope interruptions(held.durability());
    // One batch: a file that cannot be written keeps the ones before it and stops the export.
    std::size_t next = 0;
    std::size_t handedOut = 0;
    try {
        WriteOutputFiles(held, files.size(), [&]() -> std::optional<OutputFile> {
            while (next < files.size()) {
                const ExportFile& file = files[next++];
                if (std::optional<Bytes> bytes = file.Contents()) {
                    ++handedOut;
                    return OutputFile{file.Path, std::move(*bytes)};
                }
            }
            return std::nullopt;
        });
    } catch (const Interrupted& interrupted) {
        PrintMessage(QString::fromStdString(interrupted.what()));
        return ExitSignalBase + interrupted.reason();
    }
    if (const int signal = PendingInterruption(); signal > 0) {
        PrintMessage(QString::fromStdString(Interrupted(signal, handedOut, files.size()).what()));
        ClearInterruption();
        return ExitSignalBase + signal;
    }
    return std::nullopt;
}

} // namespace

int RunExport(const QStringList& arguments) {
    return RunExportWaiting(arguments, LockWait);
}

int RunExportWaiting(const QStringList& arguments, std::chrono::milliseconds lockWait) {
    CommandLine commandLine(
        QStringLiteral("export"), QStringLiteral("FILE DIR [--indexed | --sheet] [--force]"),
        QStringLiteral(
            "Loads FILE and writes into DIR (created when missing, existing files "
            "replaced):\nthe palette sheet as palette.bmp, every graphic as "
            "Im_ID_<id>.bmp and the loaded\nbody stream as <BaseName>.GUI.\n"
            "\n"
            "With --indexed, every graphic is written as Im_ID_<id>.png instead: a palette PNG\n"
            "whose pixels are the graphic's palette indices and whose palette holds all 256\n"
            "display colours in entry order, the transparent entries (flag 0) with alpha 0.\n"
            "Edit it in a palette editor without changing its colour table, and build takes\n"
            "it back by index: every pixel keeps the entry it points at, also where two\n"
            "entries share a colour:\n"
            "\n"
            "  tessaline export fw.bin pictures --indexed\n"
            "  (edit the indices of pictures/Im_ID_<id>.png, keeping its size and colour table)\n"
            "  tessaline build fw.bin --graphics pictures -o fw_NEW.bin\n"
            "\n"
            "With --sheet, the graphics go out as one sprite sheet instead: sheet.png, a palette\n"
            "PNG of all of them side by side in rows, in list order, 1 pixel of the see-through\n"
            "entry between them, at least 1024 pixels wide; and sheet.json, where each lies, in\n"
            "the array form of the JSON that sprite editors and texture packers write, each\n"
            "frame named Im_ID_<id> (Im_ID_<id>_2, _3 for later graphics of one ID). build\n"
            "--sheet takes it back as --graphics takes the pictures. A sheet taller than 65535\n"
            "pixels, or too large to be read back, is refused and nothing is written.\n"
            "\n"
            "DIR keeps a record of what the exports wrote there (.tessaline-export.json). A file\n"
            "someone changed since is not replaced: the export stops before writing anything,\n"
            "unless --force. One export writes into DIR at a time (.tessaline.lock); another\n"
            "waits up to 10 s for it. Interrupted (SIGINT, SIGTERM, SIGHUP) before its files\n"
            "replace the earlier ones, the export writes nothing and exits with 128 + the\n"
            "signal's number."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("The file to load."));
    commandLine.addPositional(QStringLiteral("DIR"), QStringLiteral("The output folder."));
    const QString indexed = QStringLiteral("indexed");
    commandLine.addOption({indexed, QStringLiteral("Write the graphics as palette PNGs.")});
    const QString sheet = QStringLiteral("sheet");
    commandLine.addOption(
        {sheet,
         QStringLiteral("Write the graphics as one sprite sheet, sheet.png and sheet.json.")});
    const QString force = QStringLiteral("force");
    commandLine.addOption(
        {force, QStringLiteral("Replace files changed since an export wrote them.")});
    if (const auto status = commandLine.parse(arguments))
        return *status;
    if (commandLine.isSet(indexed) && commandLine.isSet(sheet))
        return commandLine.usageError(QStringLiteral("--indexed and --sheet exclude each other."));
    const GraphicForm form = commandLine.isSet(sheet)     ? GraphicForm::Sheet
                             : commandLine.isSet(indexed) ? GraphicForm::Indexed
                                                          : GraphicForm::Bitmaps;

    BatchInterface ui;
    Document document(ui);
    // A load that fails half-way still leaves what it read so far to be written.
    RunCommand(ui, [&] { commands::LoadFileAt(document, ui, commandLine.positional(0)); });
    std::optional<int> interrupted;
    RunCommand(ui, [&] {
        interrupted =
            ExportDocument(document, ui, commandLine.positional(0), commandLine.positional(1), form,
                           commandLine.isSet(force), lockWait);
    });
    return interrupted.value_or(ui.exitStatus());
}

} // namespace tessaline::cli
