#pragma once

#include "formats/Bytes.h"
#include "image/Graphic.h"
#include "image/GraphicSpan.h"
#include "image/Palette.h"
#include "image/SpriteSheet.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaline {

// A sprite sheet: every graphic of the section on one palette picture, "sheet.png", and where
// each lies in "sheet.json", in the array form of the JSON that sprite editors and texture
// packers write ({"frames": [...], "meta": {...}}), which they and game engines read.
inline const QString SheetPictureName = QStringLiteral("sheet.png");
inline const QString SheetDataName = QStringLiteral("sheet.json");

// A frame's name: "Im_ID_" + decimal ID for the first graphic of an ID in list order, then
// "_2", "_3" for the later ones, so that every graphic has a name of its own.
QString SheetFrameName(std::uint32_t id, int occurrence);
// The name of each graphic, in list order, graphics without pixels included.
QStringList SheetFrameNames(GraphicSpan graphics);

// The sheet of the counted graphics, laid out (LaySheet) and ready to be written.
struct SpriteSheet {
    SheetLayout Layout;
    QStringList Names;           // of each frame, in frame order
    std::uint8_t Background = 0; // the see-through entry, or 0 when there is none
};

// Throws Error "Cannot make the sheet (W x H)" for a sheet taller than 65535 pixels, one that
// would take more memory than a palette picture may take when it is read back (a byte a
// pixel, rows padded to 4, within QImageReader::allocationLimit()), or one without any pixel.
SpriteSheet PlanSpriteSheet(GraphicSpan graphics, const Palette& palette);

// sheet.png: the palette PNG (image/IndexedPng.h) of the sheet, all 256 entries in PLTE and
// alpha 0 for the flag-0 entries, written a row at a time.
Bytes EncodeSheetPicture(const SpriteSheet& sheet, GraphicSpan graphics, const Palette& palette);
// sheet.json: one frame a graphic in frame order, each with "filename", "frame", "rotated"
// false, "trimmed" false, "spriteSourceSize" and "sourceSize", then "meta": "app", "version",
// "image" (pictureName, relative to the JSON file), "format" "I8", "size", "scale" "1" and
// "ids", the graphics' IDs in frame order.
Bytes EncodeSheetData(const SpriteSheet& sheet, GraphicSpan graphics, const QString& pictureName,
                      const QString& version);

// One frame of a sheet read back, checked against the graphics and the picture.
struct SheetFrameRead {
    QString Name;
    int Position = 0; // of the graphic it names
    QRect Frame;
};
struct SheetRead {
    QString Name;                       // of the JSON file, for the messages
    QString PicturePath;                // meta.image, in the JSON file's folder
    QImage Picture;                     // as LoadPicture reads it
    std::vector<SheetFrameRead> Frames; // in file order
};

// Reads a sheet.json (at most MaxSheetFileBytes) and the picture it names. Every frame must
// name a graphic (SheetFrameNames of graphics, also with ".png" or ".bmp" after it) once, with a
// frame of whole numbers that lies inside the picture, neither rotated nor trimmed; meta.image must
// be a relative path that stays in the JSON file's folder. Throws Error naming the file and the
// place: Cannot read sheet "NAME": frame 3 (Im_ID_999): no graphic has this name; the picture's own
// errors are LoadPicture's.
SheetRead ReadSheet(const QString& path, GraphicSpan graphics);

} // namespace tessaline
