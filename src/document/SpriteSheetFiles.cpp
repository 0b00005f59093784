/*
 * Turns a list of graphics into one palette picture plus a JSON description of where each graphic
 * lies in it, and reads such a pair back. For writing, PlanSpriteSheet comes first: it lays out
 * the frames, names them and picks the background, and both encoders then work from that plan and
 * the same graphics list. For reading, ReadSheet parses the JSON, matches frame names to positions
 * in the current list, and only then loads the picture and checks the rectangles against it. Both
 * directions take their names from SheetFrameNames, which is what ties a frame to its graphic.
 */
#include "document/SpriteSheetFiles.h"

#include "document/FileAccess.h"
#include "document/FileError.h"
#include "document/FileLimits.h"
#include "document/PictureFiles.h"
#include "formats/Error.h"
#include "image/IndexedPng.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace tessaline {

namespace {

// Bounds the planned height on writing and the x, y, w and h of each frame on reading. Values this
// small fit an int, and a sum of two cannot overflow 64 bits.
constexpr std::uint64_t MaxSheetSide = std::numeric_limits<std::uint16_t>::max();

// What reading the sheet back costs: a palette picture at a byte a pixel, its rows padded to
// 4 as QImage pads them, within the ceiling every picture read is held to.
bool FitsAPalettePicture(std::uint32_t width, std::uint64_t height) {
    // The limit is in mebibytes, and Qt takes 0 to mean no limit, so every size then fits.
    const int mebibytes = QImageReader::allocationLimit();
    if (mebibytes <= 0)
        return true;
    // Rounds up to a multiple of 4: a width of 5 gives 8 / 4 * 4 = 8, and a width of 8 gives 11 /
    // 4 * 4 = 8 as well. The sum is made in 64 bits so that a width near the 32-bit maximum does
    // not wrap.
    const std::uint64_t stride = (std::uint64_t{width} + 3) / 4 * 4;
    return stride * height <= std::uint64_t(mebibytes) * 1024 * 1024;
}

std::string Number(std::uint64_t value) {
    return std::to_string(value);
}

std::string Rect(std::uint64_t x, std::uint64_t y, std::uint64_t w, std::uint64_t h) {
    return "{\"x\":" + Number(x) + ",\"y\":" + Number(y) + ",\"w\":" + Number(w) +
           ",\"h\":" + Number(h) + "}";
}

std::string Size(std::uint64_t w, std::uint64_t h) {
    return "{\"w\":" + Number(w) + ",\"h\":" + Number(h) + "}";
}

// A text of the program's own (its version, a file name it chose) as a JSON string.
std::string Quoted(const QString& text) {
    // QJsonDocument holds an array or an object at its top level, not a bare string, so the text
    // travels in an array of one. Qt does the escaping, and cutting the first and last byte of
    // ["a"] leaves "a" with its quotes.
    QJsonArray holder{text};
    const QByteArray json = QJsonDocument(holder).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2).toStdString(); // without the brackets
}

[[noreturn]] void Fail(const QString& place, const QString& fault) {
    // An empty place leaves the fault to stand alone, without a leading colon.
    throw Error((place.isEmpty() ? fault : place + QStringLiteral(": ") + fault).toStdString());
}

// A field that must be a whole number from 0 to most.
std::uint64_t Whole(const QJsonObject& object, const char* key, std::uint64_t most,
                    const QString& place) {
    // A missing field or one of another type reads as -1 and fails with the same message as a
    // negative number. The range is checked before the cast, since converting an out-of-range
    // double to an integer is undefined; 2.5 fails because its floor is 2.
    const QJsonValue field = object.value(QLatin1String(key));
    const double number = field.toDouble(-1);
    if (!field.isDouble() || number < 0 || number > double(most) || std::floor(number) != number)
        Fail(place + QLatin1Char('.') + QLatin1String(key),
             QStringLiteral("not a whole number from 0 to %1").arg(most));
    return static_cast<std::uint64_t>(number);
}

// A relative path that does not climb out of the sheet's folder: the JSON may come from
// anywhere, and must not make the program read a file elsewhere.
bool StaysInFolder(const QString& path) {
    // Judges the text alone, without looking at the disk. The colon rules out drive prefixes such
    // as C:, and the backslash is refused because the split below knows only the forward slash.
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char('/')) ||
        path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':')))
        return false;
    // Whole parts are compared, so "art/..a.png" passes, while "art/../a.png" is refused even
    // though it would end up inside the folder.
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

// Texture packers name a frame after the file it was packed from: Im_ID_512.png is the frame
// of Im_ID_512.
QString WithoutPictureSuffix(const QString& name) {
    // At most one suffix goes: "a.bmp.png" becomes "a.bmp".
    for (const QLatin1String suffix : {QLatin1String(".png"), QLatin1String(".bmp")})
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return name.chopped(suffix.size());
    return name;
}

// A frame as the JSON gives it, its name still with any suffix. Place starts most messages about
// the frame; Index is the short form by which a later duplicate refers back to it.
struct ParsedFrame {
    QString Index; // "frames[2]"
    QString Place; // "frames[2] (Im_ID_512)"
    QString Name;
    std::uint64_t X, Y, W, H;
};

struct ParsedSheet {
    QString Image;
    std::vector<ParsedFrame> Frames;
};

ParsedSheet ParseSheet(const Bytes& bytes) {
    QJsonParseError parse{};
    // fromRawData wraps the bytes without copying them, so they must stay alive while fromJson
    // reads them.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<qsizetype>(bytes.size())),
                                &parse);
    if (parse.error != QJsonParseError::NoError)
        Fail(QStringLiteral("byte %1").arg(parse.offset),
             QStringLiteral("not JSON: %1").arg(parse.errorString()));
    if (!document.isObject())
        Fail(QString(), QStringLiteral("not the JSON of a sprite sheet"));
    const QJsonObject root = document.object();

    ParsedSheet sheet;
    // A missing meta, or one that is not an object, turns into an empty object here, so the single
    // isString test covers those cases as well as a missing image.
    const QJsonValue image = root.value(QLatin1String("meta")).toObject().value("image");
    if (!image.isString())
        Fail(QStringLiteral("meta.image"), QStringLiteral("missing: the sheet's picture"));
    sheet.Image = image.toString();
    if (!StaysInFolder(sheet.Image))
        Fail(QStringLiteral("meta.image"),
             QStringLiteral("\"%1\" is not a path inside the sheet's folder").arg(sheet.Image));

    // Some packers write frames as an object keyed by name. That form gets its own message,
    // because the user can cure it by exporting again.
    const QJsonValue frames = root.value(QLatin1String("frames"));
    if (!frames.isArray())
        Fail(QStringLiteral("frames"), frames.isObject()
                                           ? QStringLiteral("not an array: write the sheet's "
                                                            "data in the array form")
                                           : QStringLiteral("missing"));
    const QJsonArray list = frames.toArray();
    sheet.Frames.reserve(static_cast<std::size_t>(list.size()));
    for (qsizetype k = 0; k < list.size(); ++k) {
        const QString index = QStringLiteral("frames[%1]").arg(k);
        if (!list[k].isObject())
            Fail(index, QStringLiteral("not an object"));
        const QJsonObject entry = list[k].toObject();
        const QJsonValue name = entry.value(QLatin1String("filename"));
        if (!name.isString())
            Fail(index + QStringLiteral(".filename"), QStringLiteral("missing"));
        const QString place = index + QStringLiteral(" (%1)").arg(name.toString());
        // The picture holds the graphics as they are: a frame turned or cut to its pixels
        // cannot be put back as the graphic it names.
        if (entry.value(QLatin1String("rotated")).toBool())
            Fail(place, QStringLiteral("a rotated frame: export the sheet without rotation"));
        if (entry.value(QLatin1String("trimmed")).toBool())
            Fail(place, QStringLiteral("a trimmed frame: export the sheet without trimming"));
        const QJsonValue frame = entry.value(QLatin1String("frame"));
        if (!frame.isObject())
            Fail(place + QStringLiteral(".frame"), QStringLiteral("missing"));
        const QJsonObject rect = frame.toObject();
        const QString at = place + QStringLiteral(".frame");
        // No picture this program reads is larger than MaxSheetSide either way.
        ParsedFrame parsed{index,
                           place,
                           name.toString(),
                           Whole(rect, "x", MaxSheetSide, at),
                           Whole(rect, "y", MaxSheetSide, at),
                           Whole(rect, "w", MaxSheetSide, at),
                           Whole(rect, "h", MaxSheetSide, at)};
        // Without this a frame of no width or height would pass the bounds check in ReadSheet and
        // come out as an empty rectangle.
        if (parsed.W == 0 || parsed.H == 0)
            Fail(place, QStringLiteral("an empty frame"));
        sheet.Frames.push_back(std::move(parsed));
    }
    return sheet;
}

} // namespace

// The first graphic with an ID gets the plain name, later ones a number from 2 up: Im_ID_512, then
// Im_ID_512_2. No two pairs of ID and occurrence share a name, which the lookup in ReadSheet
// relies on.
QString SheetFrameName(std::uint32_t id, int occurrence) {
    QString name = QStringLiteral("Im_ID_%1").arg(id);
    if (occurrence > 1)
        name += QStringLiteral("_%1").arg(occurrence);
    return name;
}

// The result is in list order, so a name's index is its graphic's position. IDs 7, 9, 7 give
// Im_ID_7, Im_ID_9, Im_ID_7_2. Suffixes depend on the order of graphics with equal IDs: if those
// are reordered between writing and reading a sheet, its frames land on different graphics.
QStringList SheetFrameNames(GraphicSpan graphics) {
    std::map<std::uint32_t, int> seen;
    QStringList names;
    names.reserve(static_cast<qsizetype>(graphics.size()));
    for (const TGFX& graphic : graphics)
        names << SheetFrameName(graphic.ID, ++seen[graphic.ID]);
    return names;
}

SpriteSheet PlanSpriteSheet(GraphicSpan graphics, const Palette& palette) {
    SpriteSheet sheet;
    sheet.Layout = LaySheet(graphics);
    const SheetLayout& layout = sheet.Layout;
    // The order of the tests matters: the height is bounded before FitsAPalettePicture multiplies
    // by it, and the same bound lets EncodeSheetPicture narrow it to 32 bits. A height of 0 means
    // there is nothing to draw.
    if (layout.Height == 0 || layout.Height > MaxSheetSide ||
        !FitsAPalettePicture(layout.Width, layout.Height))
        throw Error("Cannot make the sheet (" + Number(layout.Width) + " x " +
                    Number(layout.Height) + ")");
    const QStringList names = SheetFrameNames(graphics);
    // Names follows the order of the layout's frames, which need not be that of the graphics;
    // EncodeSheetData pairs the two by index.
    for (const SheetFrame& frame : layout.Frames)
        sheet.Names << names[frame.Position];
    const int seeThrough = palette.SeeThroughEntry();
    // A negative entry means the palette has no see-through one, and entry 0 fills the background
    // instead.
    sheet.Background = static_cast<std::uint8_t>(seeThrough < 0 ? 0 : seeThrough);
    return sheet;
}

Bytes EncodeSheetPicture(const SpriteSheet& sheet, GraphicSpan graphics, const Palette& palette) {
    // The encoder asks for rows by number, so no whole picture is put together here. The lambda
    // holds references to the arguments and must not outlive this call.
    const IndexRowSource rows = [&](std::uint32_t y, std::uint8_t* row) {
        FillSheetRow(sheet.Layout, graphics, sheet.Background, y, row);
    };
    try {
        return EncodeIndexedPng(sheet.Layout.Width, static_cast<std::uint32_t>(sheet.Layout.Height),
                                rows, palette.DisplayPalette(), palette.RawPalette());
    } catch (const Error& error) {
        throw Error("Cannot make the sheet (" + Number(sheet.Layout.Width) + " x " +
                    Number(sheet.Layout.Height) + "): " + error.what());
    }
}

// The graphics must be the list the plan was made from, since each frame's Position indexes it.
// The text is put together by hand, which keeps the fields in the order written; strings go
// through Quoted, numbers need no escaping.
Bytes EncodeSheetData(const SpriteSheet& sheet, GraphicSpan graphics, const QString& pictureName,
                      const QString& version) {
    const SheetLayout& layout = sheet.Layout;
    std::string json = "{\"frames\": [\n";
    std::string ids;
    for (std::size_t f = 0; f < layout.Frames.size(); ++f) {
        const SheetFrame& frame = layout.Frames[f];
        const std::uint32_t id = graphics[static_cast<std::size_t>(frame.Position)].ID;
        json += "{\n\t\"filename\": " + Quoted(sheet.Names[static_cast<qsizetype>(f)]) + ",\n" +
                "\t\"frame\": " + Rect(frame.X, frame.Y, frame.Width, frame.Height) + ",\n" +
                "\t\"rotated\": false,\n\t\"trimmed\": false,\n" +
                "\t\"spriteSourceSize\": " + Rect(0, 0, frame.Width, frame.Height) + ",\n" +
                "\t\"sourceSize\": " + Size(frame.Width, frame.Height) + "\n}" +
                (f + 1 < layout.Frames.size() ? ",\n" : "\n");
        // One ID for each frame in frame order, repeats included, so the k-th ID belongs to
        // frames[k]. ReadSheet does not use this list; it goes by names.
        ids += (f == 0 ? "" : ",") + Number(id);
    }
    json += "],\n\"meta\": {\n\t\"app\": \"Tessaline Editor\",\n\t\"version\": " + Quoted(version) +
            ",\n\t\"image\": " + Quoted(pictureName) +
            ",\n\t\"format\": \"I8\",\n\t\"size\": " + Size(layout.Width, layout.Height) +
            ",\n\t\"scale\": \"1\",\n\t\"ids\": [" + ids + "]\n}\n}\n";
    return Bytes(json.begin(), json.end());
}

SheetRead ReadSheet(const QString& path, GraphicSpan graphics) {
    const QString what = QStringLiteral("Cannot read sheet");
    const Bytes bytes = ReadWholeFile(path, MaxSheetFileBytes);
    ParsedSheet parsed;
    try {
        // ParseSheet knows only the place within the JSON; the handler adds the file's path to its
        // message.
        parsed = ParseSheet(bytes);
    } catch (const Error& error) {
        ThrowFileError(what, path, QString::fromStdString(error.what()));
    }

    QHash<QString, int> positions;
    const QStringList names = SheetFrameNames(graphics);
    for (qsizetype k = 0; k < names.size(); ++k)
        positions.insert(names[k], static_cast<int>(k));

    SheetRead sheet;
    sheet.Name = QFileInfo(path).fileName();
    // The picture's path is taken relative to the folder of the JSON, not to the working
    // directory.
    sheet.PicturePath = QFileInfo(path).dir().filePath(parsed.Image);
    QHash<QString, QString> taken; // the frame that took each name, for a name given twice
    for (const ParsedFrame& frame : parsed.Frames) {
        // The suffix goes before both lookups, so Im_ID_5 and Im_ID_5.png in one sheet count as
        // the same name given twice.
        const QString name = WithoutPictureSuffix(frame.Name);
        const auto position = positions.constFind(name);
        if (position == positions.constEnd())
            ThrowFileError(what, path, frame.Place + QStringLiteral(": no graphic has this name"));
        if (const auto earlier = taken.constFind(name); earlier != taken.constEnd())
            ThrowFileError(what, path,
                           frame.Place + QStringLiteral(": the name of %1 again").arg(*earlier));
        taken.insert(name, frame.Index);
        // Frames keep the order of the JSON. Graphics that no frame names raise no error, so a
        // sheet may cover just a part of the list.
        sheet.Frames.push_back({name, *position,
                                QRect(static_cast<int>(frame.X), static_cast<int>(frame.Y),
                                      static_cast<int>(frame.W), static_cast<int>(frame.H))});
    }

    // Loaded only once every frame has found its graphic, so a sheet with a wrong name fails
    // before any picture is decoded.
    sheet.Picture = LoadPicture(sheet.PicturePath);
    const std::uint64_t width = static_cast<std::uint64_t>(sheet.Picture.width());
    const std::uint64_t height = static_cast<std::uint64_t>(sheet.Picture.height());
    // The real size of the picture decides, not the size the JSON states. In a picture 64 wide, a
    // frame at x 56 with width 8 ends at 64 and fits; at x 60 it would end at 68 and is refused.
    for (const ParsedFrame& frame : parsed.Frames)
        if (frame.X + frame.W > width || frame.Y + frame.H > height)
            ThrowFileError(what, path,
                           frame.Place + QStringLiteral(": x %1, y %2, %3 x %4 lies outside the "
                                                        "%5 x %6 picture")
                                             .arg(frame.X)
                                             .arg(frame.Y)
                                             .arg(frame.W)
                                             .arg(frame.H)
                                             .arg(width)
                                             .arg(height));
    return sheet;
}

} // namespace tessaline
