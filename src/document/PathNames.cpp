/*
 * Splits paths into folder and file name, and builds names and labels from paths, graphic IDs and
 * numbers. It works on text alone, without touching the disk. Native separators are converted
 * first, so the searches look only for a forward slash.
 */
#include "document/PathNames.h"

#include <QDir>

namespace tessaline {

namespace {

// Text without the mark comes back whole; a mark at the very start leaves an empty string.
QString CutBefore(const QString& text, const QString& mark) {
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.left(at);
}

} // namespace

QString FolderOf(const QString& path) {
    const QString normal = QDir::fromNativeSeparators(path);
    const qsizetype slash = normal.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral("./") : normal.left(slash + 1);
}

QString FileNameOf(const QString& path) {
    const QString normal = QDir::fromNativeSeparators(path);
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and keeps everything; a path ending
    // in a slash gives an empty name.
    return normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
}

QString LoadBaseName(const QString& path) {
    return CutBefore(CutBefore(FileNameOf(path), QStringLiteral(".")), QStringLiteral("_GUI"));
}

QString InsertBaseName(const QString& path) {
    return CutBefore(FileNameOf(path), QStringLiteral("."));
}

QString OriginalCopyPath(const QString& path) {
    const QString name = FileNameOf(path);
    // Chopping off the name keeps the slash, and leaves a bare name's folder empty where FolderOf
    // would give "./".
    const QString folder = QDir::fromNativeSeparators(path).chopped(name.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return folder + name + QStringLiteral(".orig");
    return folder + name.left(dot) + QStringLiteral(".orig") + name.mid(dot);
}

QString HexId(std::uint32_t id) {
    return QString::number(id, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

QString GraphicListLine(int position, std::uint32_t id) {
    return QStringLiteral("%1 - ID :  : %2")
        .arg(position + 1, 3, 10, QLatin1Char('0'))
        .arg(HexId(id));
}

QString PaletteSheetName(int n) {
    return n == 0 ? QStringLiteral("palette.bmp") : QStringLiteral("palette%1.bmp").arg(n);
}

QString GraphicBitmapName(std::uint32_t id) {
    return QStringLiteral("Im_ID_%1.bmp").arg(id);
}

QString GraphicPngName(std::uint32_t id) {
    return QStringLiteral("Im_ID_%1.png").arg(id);
}

} // namespace tessaline
