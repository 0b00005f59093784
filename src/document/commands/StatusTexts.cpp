#include "document/commands/StatusTexts.h"

#include "document/PathNames.h"

namespace tessaline::commands {

namespace {

QString Hex(std::uint32_t value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace

QString WroteStatus(const QString& path, const QString& detail) {
    if (detail.isEmpty())
        return QStringLiteral("Wrote %1").arg(path);
    return QStringLiteral("Wrote %1 (%2)").arg(path, detail);
}

QString WroteBytesStatus(const QString& path, std::size_t bytes) {
    return WroteStatus(path, QStringLiteral("%1 bytes").arg(bytes));
}

QString FilesWrittenStatus(int count, const QString& one, const QString& many,
                           const QString& folder) {
    return QStringLiteral("%1 %2 written to %3").arg(count).arg(count == 1 ? one : many, folder);
}

QString BitmapsWrittenStatus(int count, const QString& folder) {
    return FilesWrittenStatus(count, QStringLiteral("bitmap"), QStringLiteral("bitmaps"), folder);
}

QString PalettePngsWrittenStatus(int count, const QString& folder) {
    return FilesWrittenStatus(count, QStringLiteral("palette PNG"), QStringLiteral("palette PNGs"),
                              folder);
}

QString ExtractedStatus(const QString& path, std::size_t bytes, bool edited) {
    if (!edited)
        return WroteBytesStatus(path, bytes);
    return WroteStatus(
        path, QStringLiteral("%1 bytes: the Tessaline as loaded, without the edits").arg(bytes));
}

QString InsertedStatus(const QString& path, std::size_t slotSize, std::size_t offset) {
    return WroteStatus(path, QStringLiteral("%1-byte slot at offset %2").arg(slotSize).arg(offset));
}

QString CompiledStatus(std::size_t containerSize, std::size_t slotSize, bool compressed,
                       const QString& testCopyPath) {
    const QString room = containerSize <= slotSize
                             ? QStringLiteral("%1 bytes of the %2-byte slot free")
                                   .arg(slotSize - containerSize)
                                   .arg(slotSize)
                             : QStringLiteral("%1 bytes OVER the %2-byte slot")
                                   .arg(containerSize - slotSize)
                                   .arg(slotSize);
    return QStringLiteral("Compiled: %1 bytes %2, %3. Wrote %4")
        .arg(containerSize)
        .arg(compressed ? QStringLiteral("compressed") : QStringLiteral("uncompressed"), room,
             testCopyPath);
}

QString ReplacedStatus(int position, std::uint32_t id, int width, int height) {
    return QStringLiteral("Replaced graphic %1 (ID %2): now %3 x %4")
        .arg(position + 1, 3, 10, QLatin1Char('0'))
        .arg(HexId(id))
        .arg(width)
        .arg(height);
}

QString OwnColourHint(int entry) {
    return QStringLiteral(
               "Entry %1 is used only by this graphic; untick Palette > Check shared color to "
               "edit it")
        .arg(entry);
}

QString PixelStatus(int x, int y, int entry, DisplayColour colour, std::uint32_t raw) {
    const std::uint32_t rgb =
        std::uint32_t{RedOf(colour)} << 16 | std::uint32_t{GreenOf(colour)} << 8 | BlueOf(colour);
    return QStringLiteral("x %1  y %2  entry %3  #%4  Y %5 Cb %6 Cr %7 flag %8")
        .arg(x)
        .arg(y)
        .arg(entry)
        .arg(Hex(rgb, 6))
        .arg(raw & 0xFFu)
        .arg(raw >> 8 & 0xFFu)
        .arg(raw >> 16 & 0xFFu)
        .arg(Hex(raw >> 24, 2));
}

} // namespace tessaline::commands
