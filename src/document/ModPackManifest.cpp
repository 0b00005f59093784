/*
 * Converts a pack to its JSON manifest and back. Writing trusts the pack it is given, while
 * reading checks every field it takes for presence, type and range before it is stored. Fields
 * carries the place of an object along as the reader descends, so that an Error can name the exact
 * field. The reader fills in everything but the pictures themselves: it yields only their names,
 * which DecodeModPack then looks up in the archive.
 */
#include "document/ModPackManifest.h"

#include "formats/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <cmath>
#include <set>
#include <utility>

namespace tessaline {

namespace {

const QString FormatName = QStringLiteral("tessaline-mod-pack");

// A manifest lists no more items than a pack may hold entries.
constexpr double MaxOccurrence = 99999;

// Serves for both the "original" and the "new" object of a graphic, so the two share their keys
// and the reader can treat them alike.
QJsonObject SizeObject(std::uint16_t width, std::uint16_t height, const Fingerprint& print) {
    return QJsonObject{{"width", width},
                       {"height", height},
                       {"fingerprint", QString::fromStdString(FingerprintText(print))}};
}

[[noreturn]] void Fail(const QString& where, const QString& why) {
    throw Error(QStringLiteral("%1: %2").arg(where, why).toStdString());
}

// One object of the manifest, named by its place ("graphics[2].new"), so that every fault is
// reported where it is.
class Fields {
public:
    Fields(QJsonObject object, QString where)
        : object_(std::move(object)), where_(std::move(where)) {}

    // In the root, where_ is empty and "version" stays "version"; within "graphics[2].new" the key
    // "width" becomes "graphics[2].new.width".
    QString place(const char* key) const {
        return where_.isEmpty() ? QString::fromLatin1(key)
                                : where_ + QLatin1Char('.') + QLatin1String(key);
    }

    // Only an absent key is undefined. A JSON null is returned like any other value and then
    // refused by the type test of the caller.
    QJsonValue value(const char* key) const {
        QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined())
            Fail(place(key), QStringLiteral("missing"));
        return value;
    }

    // Both ends of the range are allowed. A value that is no number becomes -1 and fails, and 2.5
    // fails because its floor is 2. JSON numbers are read as double, which holds every 32-bit
    // whole number exactly, so callers can cast the result as long as most fits their type.
    double whole(const char* key, double most) const {
        const QJsonValue field = value(key);
        const double number = field.toDouble(-1);
        if (!field.isDouble() || number < 0 || number > most || std::floor(number) != number)
            Fail(place(key), QStringLiteral("not a whole number from 0 to %1")
                                 .arg(static_cast<std::uint64_t>(most)));
        return number;
    }

    // An empty string passes, which the original's name, version and date need when the pack was
    // made from a section without a container.
    QString text(const char* key) const {
        const QJsonValue field = value(key);
        if (!field.isString())
            Fail(place(key), QStringLiteral("not a string"));
        return field.toString();
    }

    bool flag(const char* key) const {
        const QJsonValue field = value(key);
        if (!field.isBool())
            Fail(place(key), QStringLiteral("not true or false"));
        return field.toBool();
    }

    // The result carries the longer place, so faults found deeper down still report their full
    // path.
    Fields object(const char* key) const {
        const QJsonValue field = value(key);
        if (!field.isObject())
            Fail(place(key), QStringLiteral("not an object"));
        return Fields(field.toObject(), place(key));
    }

    QJsonArray array(const char* key) const {
        const QJsonValue field = value(key);
        if (!field.isArray())
            Fail(place(key), QStringLiteral("not an array"));
        return field.toArray();
    }

    // A missing field or one that is no string is already reported by text(); only the form of the
    // digits is left to test here.
    Fingerprint fingerprint(const char* key) const {
        const auto print = FingerprintFromText(text(key).toStdString());
        if (!print)
            Fail(place(key), QStringLiteral("not 64 hexadecimal digits"));
        return *print;
    }

private:
    QJsonObject object_;
    QString where_;
};

// Items are numbered from 0 in messages, so the third graphic is "graphics[2]".
Fields Item(const QJsonArray& items, qsizetype k, const QString& arrayName) {
    const QString where = QStringLiteral("%1[%2]").arg(arrayName).arg(k);
    if (!items.at(k).isObject())
        Fail(where, QStringLiteral("not an object"));
    return Fields(items.at(k).toObject(), where);
}

// A picture is named as the pack's writer names it: a flat name of letters, digits, '.', '_'
// and '-', ending in ".png", which quotes safely in any message.
bool IsPictureName(const QString& name) {
    // The first character may not be a dot, so ".png" alone is refused too. The ending may be in
    // either case, as in "A.PNG".
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1Char('.')) ||
        !name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return false;
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (!plain)
            return false;
    }
    return true;
}

// The limit of 65535 is what makes the cast lossless. A side of 0 passes.
std::uint16_t Side(const Fields& fields, const char* key) {
    return static_cast<std::uint16_t>(fields.whole(key, 65535));
}

} // namespace

QByteArray ModPackManifestJson(const ModPack& pack) {
    QJsonArray entries;
    // QJsonValue has no constructor for unsigned 32-bit numbers, so these go in as double, which
    // keeps them exact.
    for (const PackEntry& entry : pack.Entries)
        entries.append(QJsonObject{{"index", entry.Index},
                                   {"original", static_cast<double>(entry.Original)},
                                   {"new", static_cast<double>(entry.New)},
                                   {"added", entry.Added}});
    QJsonArray graphics;
    for (const PackGraphic& graphic : pack.Graphics) {
        // Only the "new" side gets a picture name: a pack describes the original by size and
        // fingerprint alone.
        QJsonObject modified = SizeObject(graphic.NewWidth, graphic.NewHeight, graphic.Modified);
        modified.insert("picture", graphic.PictureName);
        graphics.append(
            QJsonObject{{"id", static_cast<double>(graphic.ID)},
                        {"occurrence", static_cast<double>(graphic.Occurrence)},
                        {"original", SizeObject(graphic.Width, graphic.Height, graphic.Original)},
                        {"new", modified}});
    }
    const QJsonObject manifest{
        {"format", FormatName},
        {"version", pack.FormatVersion},
        {"toolVersion", pack.ToolVersion},
        {"original", QJsonObject{{"name", pack.OriginalName},
                                 {"version", pack.OriginalVersion},
                                 {"date", pack.OriginalDate}}},
        {"palette", entries},
        {"graphics", graphics},
    };
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

ModPack ReadModPackManifest(const QByteArray& json) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("not JSON: %1 at byte %2")
                        .arg(parse.errorString())
                        .arg(parse.offset)
                        .toStdString());
    // A missing "format" reads as an empty string, so it ends in the same refusal as a foreign
    // one.
    if (!document.isObject() || document.object().value("format").toString() != FormatName)
        throw Error("not the manifest of a mod pack");
    const Fields root(document.object(), QString());

    ModPack pack;
    // The limit keeps the cast to int in range; 0 gets through whole() and is refused by the next
    // test.
    pack.FormatVersion = static_cast<int>(root.whole("version", 1e6));
    if (pack.FormatVersion < 1)
        Fail(root.place("version"), QStringLiteral("not a format version"));
    // Checked before the other fields are read, so that a pack in a later format is reported as
    // such and not as one with a missing or odd field.
    if (pack.FormatVersion > ModPackFormatVersion)
        throw Error(QStringLiteral("the pack is of format version %1, this program reads up to "
                                   "version %2: a newer program wrote it")
                        .arg(pack.FormatVersion)
                        .arg(ModPackFormatVersion)
                        .toStdString());
    pack.ToolVersion = root.text("toolVersion");
    const Fields original = root.object("original");
    pack.OriginalName = original.text("name");
    pack.OriginalVersion = original.text("version");
    pack.OriginalDate = original.text("date");

    const QJsonArray entries = root.array("palette");
    // An entry listed twice could not be planned sensibly: once the first had changed it from 10
    // to 20, the second would find 20 where it expects 10.
    std::set<int> indices;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const Fields item = Item(entries, k, QStringLiteral("palette"));
        PackEntry entry;
        // The range 0 to 255 matters beyond this function, as PlanModPack indexes the raw palette
        // with this value unchecked.
        entry.Index = static_cast<int>(item.whole("index", 255));
        entry.Original = static_cast<std::uint32_t>(item.whole("original", 4294967295.0));
        entry.New = static_cast<std::uint32_t>(item.whole("new", 4294967295.0));
        entry.Added = item.flag("added");
        if (!indices.insert(entry.Index).second)
            Fail(item.place("index"), QStringLiteral("entry %1 is listed twice").arg(entry.Index));
        pack.Entries.push_back(entry);
    }

    const QJsonArray graphics = root.array("graphics");
    // ID and occurrence choose the graphic to replace, so a repeated pair would aim two pictures
    // at one place. The same ID with another occurrence is fine.
    std::set<std::pair<std::uint32_t, std::size_t>> keys;
    std::set<QString> pictures;
    for (qsizetype k = 0; k < graphics.size(); ++k) {
        const Fields item = Item(graphics, k, QStringLiteral("graphics"));
        PackGraphic graphic;
        graphic.ID = static_cast<std::uint32_t>(item.whole("id", 4294967295.0));
        graphic.Occurrence = static_cast<std::size_t>(item.whole("occurrence", MaxOccurrence));
        const Fields before = item.object("original");
        graphic.Width = Side(before, "width");
        graphic.Height = Side(before, "height");
        graphic.Original = before.fingerprint("fingerprint");
        const Fields after = item.object("new");
        graphic.NewWidth = Side(after, "width");
        graphic.NewHeight = Side(after, "height");
        graphic.Modified = after.fingerprint("fingerprint");
        graphic.PictureName = after.text("picture");
        if (!IsPictureName(graphic.PictureName))
            Fail(after.place("picture"),
                 QStringLiteral("not a PNG name of letters, digits, \".\", \"_\" and \"-\""));
        if (!keys.insert({graphic.ID, graphic.Occurrence}).second)
            Fail(item.place("id"), QStringLiteral("graphic ID %1, occurrence %2, is listed twice")
                                       .arg(graphic.ID)
                                       .arg(graphic.Occurrence));
        // Checked after the name's form, so the name quoted in this message has plain characters
        // only.
        if (!pictures.insert(graphic.PictureName).second)
            Fail(after.place("picture"),
                 QStringLiteral("\"%1\" stands for two graphics").arg(graphic.PictureName));
        pack.Graphics.push_back(std::move(graphic));
    }
    return pack;
}

} // namespace tessaline
