/*
 * Loads one file into a document and prints as text what the view state then holds. The work has
 * two stages: a RunCommand call reads, classifies and loads the bytes, then PrintDocument reads
 * the document back through its view and its graphics. The optional SectionFile links the two,
 * being set once the file has been read and classified. The exit status is taken from the
 * BatchInterface at the very end, after printing.
 */
#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/SectionFile.h"

#include <optional>
#include <utility>

namespace tessaline::cli {

namespace {

// "Kind: firmware image at offset N", "Kind: Binary Tessaline", "Kind: True Tessaline";
// nothing for a file without a section.
std::optional<QString> KindLine(const SectionFile& input) {
    switch (input.Kind) {
    case SectionFileKind::FirmwareImage:
        return QStringLiteral("Kind: firmware image at offset %1").arg(input.MarkerOffset);
    case SectionFileKind::BareContainer:
        return QStringLiteral("Kind: Binary Tessaline");
    case SectionFileKind::BareStream:
        return QStringLiteral("Kind: True Tessaline");
    case SectionFileKind::NoSection:
        break;
    }
    return std::nullopt;
}

QString GraphicLine(const QString& listLine, const TGFX& graphic) {
    return QStringLiteral("%1  %2 x %3, data %4, pixels %5")
        .arg(listLine)
        .arg(graphic.Width)
        .arg(graphic.Height)
        .arg(graphic.DataLength)
        .arg(graphic.PixelCount);
}

// What the window shows once the file is loaded, in the order of its Information page.
void PrintDocument(const Document& document, const std::optional<SectionFile>& input) {
    // A file without a section yields no kind line, and the labels below are printed all the same.
    if (input)
        if (const auto kind = KindLine(*input))
            PrintResult(*kind);
    const ViewState& view = document.view();
    for (Label label :
         {Label::HeaderName, Label::HeaderVersion, Label::HeaderDate, Label::HeaderSize})
        PrintResult(view.label(label));
    PrintResult(
        QStringLiteral("Compressed GUI Data: %1")
            .arg(view.compressionIndicatorGreen() ? QStringLiteral("yes") : QStringLiteral("no")));
    for (Label label : {Label::PaletteColours, Label::SameColours, Label::GraphicsCount})
        PrintResult(view.label(label));
    const QStringList& lines = view.listLines();
    const GraphicList& graphics = document.graphics();
    // Both sizes bound the loop, since each step indexes both lists: 3 graphics with 2 list lines
    // print 2 lines.
    for (int k = 0; k < graphics.count() && k < lines.size(); ++k)
        PrintResult(GraphicLine(lines.at(k), graphics.at(k)));
}

} // namespace

int RunInfo(const QStringList& arguments) {
    CommandLine commandLine(QStringLiteral("info"), QStringLiteral("FILE"),
                            QStringLiteral("Loads FILE (a firmware image or a section file) and "
                                           "prints what the editor then shows."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("The file to load."));
    // A value means the command line has already settled the outcome, so nothing is loaded.
    if (const auto status = commandLine.parse(arguments))
        return *status;
    const QString path = commandLine.positional(0);

    BatchInterface ui;
    Document document(ui);
    std::optional<SectionFile> input;
    RunCommand(ui, [&] {
        Bytes file = ReadWholeFile(path, MaxSectionFileBytes);
        // Classified before the load because the next call gives the bytes away. Once set, input
        // stays set even if LoadFileBytes fails, so whatever part was loaded is still printed.
        input = ReadSectionFile(file);
        commands::LoadFileBytes(document, ui, path, std::move(file));
    });
    // A file that could not be read has nothing to show: its error says so.
    if (input)
        PrintDocument(document, input);
    return ui.exitStatus();
}

} // namespace tessaline::cli
