/*
 * Puts the frames of a sprite sheet in place of the graphics at their positions. LoadSheetFrom
 * reads the sheet against the loaded graphics, and PutSheetInPlace sorts the frames, checks them
 * and hands them to a PicturePlacement, whose lines LoadSheet shows after the redraw.
 * RefuseGraphicsNamedTwice changes nothing: it compares a sheet with a picture folder and throws
 * on an overlap.
 */
#include "document/EditScope.h"
#include "document/commands/Commands.h"
#include "document/commands/PicturePlacement.h"
#include "formats/Error.h"

#include <QDir>
#include <algorithm>

namespace tessaline::commands {

std::vector<PictureLine> PutSheetInPlace(Document& document, Prompts& ui, const SheetRead& sheet,
                                         const FolderLoad& load) {
    // Pointers into sheet.Frames are sorted, because the sheet is const; they stay valid as long
    // as the caller's sheet does.
    std::vector<const SheetFrameRead*> frames;
    frames.reserve(sheet.Frames.size());
    for (const SheetFrameRead& frame : sheet.Frames)
        frames.push_back(&frame);
    // Stable, so frames of the same position keep the sheet's order and the later one is put last.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto* a, const auto* b) { return a->Position < b->Position; });
    // A sheet is one file: a frame of another size refuses it before anything changes.
    if (load.OtherSizes == OtherSize::Refuse)
        for (const SheetFrameRead* frame : frames) {
            // PicturePlacement makes the same test, but there it would throw only after earlier
            // frames had been placed.
            const TGFX& graphic = document.graphics().at(frame->Position);
            if (frame->Frame.width() != graphic.Width || frame->Frame.height() != graphic.Height)
                RefuseOtherSize(graphic, frame->Frame.width(), frame->Frame.height());
        }

    const EditScope edit(document, QStringLiteral("Load Sheet"));
    PicturePlacement placement(document, ui, load);
    for (const SheetFrameRead* frame : frames)
        placement.put(frame->Position, frame->Name, sheet.Picture.copy(frame->Frame));
    return placement.takeLines();
}

std::vector<PictureLine> LoadSheetFrom(Document& document, Prompts& ui, const QString& sheetPath,
                                       const FolderLoad& load) {
    return PutSheetInPlace(document, ui, ReadSheet(sheetPath, document.graphics().loaded()), load);
}

// Expects each frame's Position to be an index into the document's graphics. The first clash in
// the sheet's order is the one named.
void RefuseGraphicsNamedTwice(const Document& document, const SheetRead& sheet,
                              const QString& folder) {
    const std::map<std::uint32_t, QString> pictures = GraphicPictureNames(folder);
    for (const SheetFrameRead& frame : sheet.Frames) {
        const std::uint32_t id = document.graphics().at(frame.Position).ID;
        if (const auto picture = pictures.find(id); picture != pictures.end())
            throw Error(QStringLiteral("Both \"%1\" (%2) and \"%3\" stand for graphic ID %4: leave "
                                       "it out of one of them")
                            .arg(sheet.Name, frame.Name, picture->second)
                            .arg(id)
                            .toStdString());
    }
}

void LoadSheet(Document& document, Prompts& ui) {
    const auto path = ui.chooseSheetFile();
    if (!path)
        return;
    const std::vector<PictureLine> lines =
        LoadSheetFrom(document, ui, *path, {document.view().existingColoursOnly()});
    document.drawSelectedGraphic();
    ShowPictureLines(ui, lines,
                     QStringLiteral("No frame in %1").arg(QDir::toNativeSeparators(*path)));
}

} // namespace tessaline::commands
