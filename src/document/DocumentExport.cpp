#include "document/Bitmaps.h"
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/PathNames.h"
#include "document/RunCommand.h"

namespace tessaline {

void Document::mnuPLTResetClick() {
    ResetPalette();
}

// Count labels and the graphic on screen stay; the next redraw shows the reset colours.
void Document::ResetPalette() {
    palette_.ResetPalette();
}

void Document::mnuPLTExtractClick() {
    ExtractPalette();
}

QString Document::ExtractPalette() {
    const QImage sheet = MakePaletteSheet();
    createOutputLevels(PaletteFolder);
    const QString folder = PaletteOutputFolder();
    // Earlier sheets are never overwritten.
    int n = 0;
    while (FileExists(folder + PaletteSheetName(n)))
        ++n;
    const QString path = folder + PaletteSheetName(n);
    SaveBitmap(path, sheet);
    return path;
}

QImage Document::MakePaletteSheet() const {
    return tessaline::MakePaletteSheet(palette_.DisplayPalette());
}

void Document::mnuGFXExtractClick() {
    createOutputLevels(PictureFolder);
    const QString folder = PictureOutputFolder();
    const int count = GraphicCount;
    for (int position = 0; position < count; ++position) {
        ui_.processPendingEvents();
        // A load that arrived meanwhile may have shortened the list: never read past it.
        if (position >= GraphicCount || static_cast<std::size_t>(position) >= Graphics.size())
            break;
        const TGFX& graphic = Graphics[static_cast<std::size_t>(position)];
        if (HasNoPixel(graphic))
            continue;
        const std::uint32_t id = graphic.ID;
        // A graphic whose bitmap cannot be made (too large) is reported on its own; the
        // graphics after it are still saved.
        QImage bitmap;
        if (!RunCommand(ui_, [&] { bitmap = MakeGraphicBitmap(position); }))
            continue;
        SaveBitmap(folder + GraphicBitmapName(id), bitmap);
    }
}

QImage Document::MakeGraphicBitmap(int index) const {
    return tessaline::MakeGraphicBitmap(Graphics.at(static_cast<std::size_t>(index)),
                                        palette_.DisplayPalette());
}

void Document::ExtractTessalineClick() {
    CreateFolderIfMissing(WorkFolder + ToolFolder);
    const QString path = ExtractedStreamPath();
    // A bare container named like its extract would otherwise be replaced by its own inflated
    // stream, and its header texts and compressed form lost.
    if (IsSameFile(path, ReadFilePath)) {
        if (ReadWholeFile(path) == LoadedStream)
            return;
        if (!ui_.askConfirmation(QStringLiteral("\"%1\" is the file that was loaded. Replace it "
                                                "with the extracted Tessaline?")
                                     .arg(FileNameOf(path))))
            return;
    }
    WriteFileAtomically(path, LoadedStream);
}

QString Document::PaletteOutputFolder() const {
    return WorkFolder + ToolFolder + ResourceFolder + PaletteFolder;
}

QString Document::PictureOutputFolder() const {
    return WorkFolder + ToolFolder + ResourceFolder + PictureFolder;
}

QString Document::ExtractedStreamPath() const {
    return WorkFolder + ToolFolder + BaseName + QStringLiteral(".GUI");
}

void Document::createOutputLevels(const QString& lastLevel) {
    CreateFolderIfMissing(WorkFolder + ToolFolder);
    CreateFolderIfMissing(WorkFolder + ToolFolder + ResourceFolder);
    CreateFolderIfMissing(WorkFolder + ToolFolder + ResourceFolder + lastLevel);
}

} // namespace tessaline
