/*
 * Replaces graphics with the pictures in a folder that are named after their IDs.
 * ListGraphicPictures maps IDs to files, LoadFolderFrom reads the pictures it needs before it
 * opens the edit, and PicturePlacement then puts them in place in the order of the graphics and
 * gathers the lines to show. LoadFolder adds the folder dialog, the redraw and the message.
 * GraphicPictureNames and ShowPictureLines also serve the loading of sheets.
 */
#include "document/EditScope.h"
#include "document/PathNames.h"
#include "document/PictureFiles.h"
#include "document/commands/Commands.h"
#include "document/commands/PicturePlacement.h"
#include "document/commands/StatusTexts.h"
#include "formats/Error.h"

#include <QDir>
#include <QRegularExpression>
#include <map>
#include <optional>

namespace tessaline::commands {

namespace {

// The pictures that stand for a graphic ID: its bitmap, its palette PNG, or both.
struct GraphicPictures {
    std::optional<QString> Bitmap;
    std::optional<QString> Png;
};

// Every file named as Graphics "Extract" and "Extract &Indexed" name them, by ID; other
// spellings of the number ("Im_ID_0512.png") stand for nothing.
std::map<std::uint32_t, GraphicPictures> ListGraphicPictures(const QString& folder) {
    // Leading zeros do not match, so an ID has one spelling and at most one file of each kind.
    // Case counts too: "im_id_5.bmp" does not match.
    static const QRegularExpression name(QStringLiteral("^Im_ID_(0|[1-9][0-9]{0,9})\\.(bmp|png)$"));
    std::map<std::uint32_t, GraphicPictures> pictures;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        bool fits = false;
        // Ten digits can exceed 32 bits: 4294967295 fits, 4294967296 does not. toUInt returns 0 on
        // failure, so without the check such a file would pass for the picture of ID 0.
        const std::uint32_t id = match.captured(1).toUInt(&fits);
        if (!fits)
            continue;
        // The first file of an ID creates the entry; a second one finds it and fills the other
        // member.
        GraphicPictures& found = pictures[id];
        (match.captured(2) == QStringLiteral("bmp") ? found.Bitmap : found.Png) = entry.filePath();
    }
    return pictures;
}

struct ReadPicture {
    QString Name;
    QImage Picture;
};

} // namespace

std::vector<PictureLine> LoadFolderFrom(Document& document, Prompts& ui, const QString& folder,
                                        const FolderLoad& load) {
    // A missing folder would list as empty and look like one without pictures, so it is refused
    // here.
    if (!QFileInfo(folder).isDir())
        throw Error(QStringLiteral("Cannot find the folder \"%1\"").arg(folder).toStdString());
    const std::map<std::uint32_t, GraphicPictures> listed = ListGraphicPictures(folder);
    const auto graphics = document.graphics().loaded();
    const auto hasGraphic = [&](std::uint32_t id) {
        return std::any_of(graphics.begin(), graphics.end(),
                           [&](const TGFX& graphic) { return graphic.ID == id; });
    };

    // Everything is read before anything changes.
    std::map<std::uint32_t, ReadPicture> pictures;
    // Lines for files whose ID no loaded graphic has. They do not stop the load, and are appended
    // after the lines of the placed pictures.
    std::vector<PictureLine> unmatched;
    for (const auto& [id, found] : listed) {
        if (!hasGraphic(id)) {
            for (const auto& path : {found.Bitmap, found.Png})
                if (path)
                    unmatched.push_back({NoGraphicLine(FileNameOf(*path), id)});
            continue;
        }
        // Nothing tells which of the two was edited, so the load stops. An ID without a graphic
        // does not get this far: its two files just give a line each.
        if (found.Bitmap && found.Png)
            throw Error(QStringLiteral("Both \"%1\" and \"%2\" stand for graphic ID %3: remove the "
                                       "one that was not edited")
                            .arg(GraphicBitmapName(id), GraphicPngName(id))
                            .arg(id)
                            .toStdString());
        const QString& path = found.Bitmap ? *found.Bitmap : *found.Png;
        pictures[id] = {FileNameOf(path), LoadPicture(path)};
    }

    // Opened only now, so a doubled ID or a picture that fails to load throws before the edit
    // begins.
    const EditScope edit(document, QStringLiteral("Load Folder"));
    PicturePlacement placement(document, ui, load);
    // Goes by position, not by ID: if two graphics share an ID, both get the picture.
    for (int position = 0; position < document.graphics().count(); ++position) {
        const auto picture = pictures.find(document.graphics().at(position).ID);
        if (picture != pictures.end())
            placement.put(position, picture->second.Name, picture->second.Picture);
    }
    std::vector<PictureLine> lines = placement.takeLines();
    lines.insert(lines.end(), unmatched.begin(), unmatched.end());
    return lines;
}

std::map<std::uint32_t, QString> GraphicPictureNames(const QString& folder) {
    std::map<std::uint32_t, QString> names;
    // Where an ID has both files, the bitmap's name is given; unlike LoadFolderFrom, this does not
    // throw.
    for (const auto& [id, found] : ListGraphicPictures(folder))
        names[id] = FileNameOf(found.Bitmap ? *found.Bitmap : *found.Png);
    return names;
}

void ShowPictureLines(Prompts& ui, const std::vector<PictureLine>& lines,
                      const QString& whenEmpty) {
    if (lines.empty()) {
        ui.showInformation(whenEmpty);
        return;
    }
    QStringList text;
    for (const PictureLine& line : lines)
        text << line.Text;
    ui.showInformation(text.join(QLatin1Char('\n')));
}

void LoadFolder(Document& document, Prompts& ui) {
    const auto folder = ui.chooseFolder();
    if (!folder)
        return;
    const std::vector<PictureLine> lines =
        LoadFolderFrom(document, ui, *folder, {document.view().existingColoursOnly()});
    document.drawSelectedGraphic();
    ShowPictureLines(ui, lines,
                     QStringLiteral("No picture Im_ID_<id>.bmp or Im_ID_<id>.png in %1")
                         .arg(QDir::toNativeSeparators(*folder)));
}

} // namespace tessaline::commands
