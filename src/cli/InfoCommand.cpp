#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/InputKind.h"
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/RunCommand.h"

#include <optional>

namespace tessaline::cli {

namespace {

QString GraphicLine(const QString& listLine, const TGFX& graphic) {
    return QStringLiteral("%1  %2 x %3, data %4, pixels %5")
        .arg(listLine)
        .arg(graphic.Width)
        .arg(graphic.Height)
        .arg(graphic.DataLength)
        .arg(graphic.PixelCount);
}

// What the window shows once the file is loaded, in the order of its Information page.
void PrintDocument(const Document& document, const std::optional<InputKind>& input) {
    if (input)
        if (const auto kind = KindLine(*input))
            PrintResult(*kind);
    for (Label label :
         {Label::HeaderName, Label::HeaderVersion, Label::HeaderDate, Label::HeaderSize})
        PrintResult(document.LabelText(label));
    PrintResult(QStringLiteral("Compressed GUI Data: %1")
                    .arg(document.CompressionIndicatorGreen() ? QStringLiteral("yes")
                                                              : QStringLiteral("no")));
    for (Label label : {Label::PaletteColours, Label::SameColours, Label::GraphicsCount})
        PrintResult(document.LabelText(label));
    const QStringList& lines = document.ListLines();
    for (int k = 0; k < document.GraphicCount && k < lines.size(); ++k)
        PrintResult(GraphicLine(lines.at(k), document.Graphics.at(static_cast<std::size_t>(k))));
}

} // namespace

int RunInfo(const QStringList& arguments) {
    CommandLine commandLine(QStringLiteral("info"), QStringLiteral("FILE"),
                            QStringLiteral("Loads FILE (a firmware image or a section file) and "
                                           "prints what the editor then shows."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("The file to load."));
    if (const auto status = commandLine.parse(arguments))
        return *status;
    const QString path = commandLine.positional(0);

    BatchInterface ui;
    Document document(ui);
    ui.attach(&document);
    std::optional<InputKind> input;
    RunCommand(ui, [&] {
        input = ClassifyInput(ReadWholeFile(path));
        document.LoadFile(path);
    });
    PrintDocument(document, input);
    return ui.exitStatus();
}

} // namespace tessaline::cli
