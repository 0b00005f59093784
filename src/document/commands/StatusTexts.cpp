/*
 * Builds the sentences that report a command's outcome, a refusal, or what lies under the pointer,
 * and returns them as strings; it writes no file and shows nothing itself. Small helpers in the
 * unnamed namespaces fix how colours, raw palette entries, list numbers, counts and enumerations
 * look, and the public functions set their results into sentence templates. Nothing is remembered
 * between calls, so the order of calls is free and a text is only as true as the arguments given.
 * Positions come in counted from zero and go out counted from one.
 */
#include "document/commands/StatusTexts.h"

#include "document/PathNames.h"
#include "document/SpriteSheetFiles.h"
#include "formats/SectionContainer.h"

#include <QStringList>

namespace tessaline::commands {

namespace {

// Pads with zeros on the left but never cuts: 0x0A with two digits gives "0A", while a value
// needing more digits than asked for is shown whole.
QString Hex(std::uint32_t value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// "#RRGGBB", red first, as colour pickers write it.
QString HtmlColour(DisplayColour colour) {
    // Each channel is widened to 32 bits before its shift. B5, 3B and 41 become 0xB53B41; the
    // padding to six digits then keeps the leading zeros of a colour with little or no red.
    const std::uint32_t rgb =
        std::uint32_t{RedOf(colour)} << 16 | std::uint32_t{GreenOf(colour)} << 8 | BlueOf(colour);
    return QStringLiteral("#") + Hex(rgb, 6);
}

// A palette entry as the status line names it: "entry 17  #B53B41  Y 96 Cb 110 Cr 190 flag FF".
QString EntryText(int entry, DisplayColour colour, std::uint32_t raw) {
    // The raw entry holds Y in its lowest byte, then Cb, Cr and the flag in the highest.
    // 0xFFBE6E60 reads as Y 96 (60), Cb 110 (6E), Cr 190 (BE), flag FF. The shift binds tighter
    // than the mask, so no parentheses are needed; the flag needs no mask, as nothing lies above
    // it.
    return QStringLiteral("entry %1  %2  Y %3 Cb %4 Cr %5 flag %6")
        .arg(entry)
        .arg(HtmlColour(colour))
        .arg(raw & 0xFFu)
        .arg(raw >> 8 & 0xFFu)
        .arg(raw >> 16 & 0xFFu)
        .arg(Hex(raw >> 24, 2));
}

// Position 0 gives "001". Three digits is a minimum width, so position 999 gives "1000".
QString ListNumber(int position) {
    return QStringLiteral("%1").arg(position + 1, 3, 10, QLatin1Char('0'));
}

// "no colour", "1 colour", "3 colours".
QString Count(int n, const char* noun) {
    // The plural is made by adding "s" to the end, so pass only nouns, or phrases such as "added
    // colour", that form it that way. Zero takes the singular: "no colour".
    const QString word = QString::fromLatin1(noun);
    if (n == 0)
        return QStringLiteral("no ") + word;
    return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
}

// "a", "a and b", "a, b and c".
QString Enumeration(const QStringList& items) {
    // Joining fewer than two items needs no separator: an empty list gives an empty string, a
    // single item comes back as it is. This also keeps last() below away from an empty list.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

// Runs of consecutive entries as ranges: "3, 200–202".
QString EntryRanges(const std::vector<int>& entries) {
    // Expects ascending entries without duplicates; a repeated entry would start a run of its own.
    // For {3, 200, 201, 202} the first pass ends at once and gives "3", the second moves end from
    // index 1 to 3 and gives "200–202".
    QStringList ranges;
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t end = i;
        // The bound is tested before entries[end + 1] is read, so the last run stops at the end of
        // the list.
        while (end + 1 < entries.size() && entries[end + 1] == entries[end] + 1)
            ++end;
        ranges << (end == i ? QString::number(entries[i])
                            : QStringLiteral("%1\u2013%2").arg(entries[i]).arg(entries[end]));
        // end is the last index inside the run, so the next run starts one after it; this also
        // guarantees progress for a run of one.
        i = end + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

} // namespace

QString WroteStatus(const QString& path, const QString& detail) {
    if (detail.isEmpty())
        return QStringLiteral("Wrote %1").arg(path);
    // Both strings go in with one arg call, which fills the markers together. With two chained
    // calls, a "%2" inside the path would be taken for the marker of the detail.
    return QStringLiteral("Wrote %1 (%2)").arg(path, detail);
}

QString WroteBytesStatus(const QString& path, std::size_t bytes) {
    return WroteStatus(path, QStringLiteral("%1 bytes").arg(bytes));
}

QString ModPackWrittenStatus(const QString& path, std::size_t graphics, std::size_t entries,
                             std::size_t bytes) {
    // Takes both forms of the noun because "entry" does not form its plural with a plain "s",
    // which rules out Count. Zero is shown as a number here: "0 palette entries".
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    return WroteStatus(path, QStringLiteral("%1 and %2, %3 bytes")
                                 .arg(count(graphics, "graphic", "graphics"),
                                      count(entries, "palette entry", "palette entries"))
                                 .arg(bytes));
}

QString FilesWrittenStatus(int count, const QString& one, const QString& many,
                           const QString& folder) {
    // Any count but 1 takes the plural form, zero included: "0 bitmaps".
    return QStringLiteral("%1 %2 written to %3").arg(count).arg(count == 1 ? one : many, folder);
}

QString BitmapsWrittenStatus(int count, const QString& folder) {
    return FilesWrittenStatus(count, QStringLiteral("bitmap"), QStringLiteral("bitmaps"), folder);
}

QString SheetWrittenStatus(int graphics, std::uint64_t width, std::uint64_t height,
                           const QString& folder) {
    return QStringLiteral("%1 written to %2 as %3 (%4 x %5) and %6")
        .arg(Count(graphics, "graphic"), folder, SheetPictureName)
        .arg(width)
        .arg(height)
        .arg(SheetDataName);
}

QString PalettePngsWrittenStatus(int count, const QString& folder) {
    return FilesWrittenStatus(count, QStringLiteral("palette PNG"), QStringLiteral("palette PNGs"),
                              folder);
}

QString StaleTemporariesText(int removed) {
    if (removed == 0)
        return QString();
    return QStringLiteral("removed %1 temporary %2 an interrupted export left")
        .arg(removed)
        .arg(removed == 1 ? QStringLiteral("file") : QStringLiteral("files"));
}

QString WithStaleTemporaries(const QString& status, int removed) {
    // Returning early keeps a dangling "; " off the status, since the text for zero is empty.
    if (removed == 0)
        return status;
    return status + QStringLiteral("; ") + StaleTemporariesText(removed);
}

QString ExtractedStatus(const QString& path, std::size_t bytes, bool edited) {
    if (!edited)
        return WroteBytesStatus(path, bytes);
    return WroteStatus(
        path, QStringLiteral("%1 bytes: the Tessaline as loaded, without the edits").arg(bytes));
}

namespace {

// The word "verified" repeats what the caller has already established; nothing here reads the
// image back. Call it only after that check has passed.
QString VerifiedImageDetail(const BuiltImage& image) {
    // Tested before the kind, so an image made in place is described by its slot whatever its
    // kind. Its whole size would mislead there, as only the slot's bytes changed.
    if (image.InPlace)
        return QStringLiteral("only bytes inside the %1-byte slot at offset %2 changed; verified")
            .arg(SlotSize)
            .arg(image.SlotOffset);
    if (image.Kind == SectionFileKind::BareStream)
        return QStringLiteral("%1-byte stream; verified").arg(image.Image.size());
    return QStringLiteral("the %1-byte slot alone; verified").arg(image.Image.size());
}

} // namespace

QString WroteImageStatus(const QString& path, const BuiltImage& image) {
    return WroteStatus(path, VerifiedImageDetail(image));
}

QString SavedImageStatus(const QString& path, const BuiltImage& image) {
    // Has its own template because WroteStatus fixes the first word. The detail is never empty, so
    // the brackets need no test.
    return QStringLiteral("Saved %1 (%2)").arg(path, VerifiedImageDetail(image));
}

QString CompiledStatus(std::size_t containerSize, std::size_t slotSize, bool compressed,
                       const QString& testCopyPath) {
    // The sizes are unsigned, so the comparison also picks the order of subtraction that cannot
    // wrap. With a 65536-byte slot, 60000 bytes leave 5536 free, 65540 are 4 OVER, and an exact
    // fit reads as 0 free.
    const QString room = containerSize <= slotSize
                             ? QStringLiteral("%1 bytes of the %2-byte slot free")
                                   .arg(slotSize - containerSize)
                                   .arg(slotSize)
                             : QStringLiteral("%1 bytes OVER the %2-byte slot")
                                   .arg(containerSize - slotSize)
                                   .arg(slotSize);
    return QStringLiteral("Compiled: %1 bytes %2, %3. %4")
        .arg(containerSize)
        .arg(compressed ? QStringLiteral("compressed") : QStringLiteral("uncompressed"), room,
             testCopyPath.isEmpty() ? QStringLiteral("Test copy not written")
                                    : QStringLiteral("Wrote ") + testCopyPath);
}

QString ReplacedStatus(int position, std::uint32_t id, int width, int height) {
    return QStringLiteral("Replaced graphic %1 (ID %2): now %3 x %4")
        .arg(ListNumber(position))
        .arg(HexId(id))
        .arg(width)
        .arg(height);
}

// Both lists must be ascending, for the ranges to form and the graphics to read in order. Entries
// and graphics get their number separately, so one entry with two users gives "entry 200 kept:
// graphics 001 and 004 use it".
QString PaletteResetStatus(const std::vector<int>& keptEntries, const std::vector<int>& users) {
    QStringList numbers;
    for (const int position : users)
        numbers << ListNumber(position);
    const bool oneEntry = keptEntries.size() == 1;
    return QStringLiteral("Palette reset; %1 %2 kept: %3 %4 %5 %6")
        .arg(oneEntry ? QStringLiteral("entry") : QStringLiteral("entries"),
             EntryRanges(keptEntries),
             users.size() == 1 ? QStringLiteral("graphic") : QStringLiteral("graphics"),
             Enumeration(numbers),
             users.size() == 1 ? QStringLiteral("uses") : QStringLiteral("use"),
             oneEntry ? QStringLiteral("it") : QStringLiteral("them"));
}

QString StoredColourStatus(int entry, std::uint32_t raw, DisplayColour loaded) {
    // The flag byte of raw is left out. loaded is taken from the caller and not worked out from
    // raw here.
    return QStringLiteral("Entry %1 is stored as Y %2 Cb %3 Cr %4: it will load as %5")
        .arg(entry)
        .arg(raw & 0xFFu)
        .arg(raw >> 8 & 0xFFu)
        .arg(raw >> 16 & 0xFFu)
        .arg(HtmlColour(loaded));
}

QString SizeQuestion() {
    return QStringLiteral("The graphics has not the same size! Do you want to continue?");
}

QString ImportStatus(const QString& fileName, const ImportReport& report) {
    // A picture taken by index returns before the colour counts, so Added and Approximated are not
    // reported for it.
    if (report.ByIndex)
        return fileName + QStringLiteral(": by index");
    QString text = fileName + QStringLiteral(": by colour, ") + Count(report.Added, "colour") +
                   QStringLiteral(" added");
    if (report.Approximated > 0)
        text += QStringLiteral(", %1 approximated").arg(report.Approximated);
    return text;
}

QString NoGraphicLine(const QString& fileName, std::uint32_t id) {
    // The ID is written in decimal here, unlike the lines that pass it through HexId.
    return QStringLiteral("%1: no graphic with ID %2").arg(fileName).arg(id);
}

QString SizeChangeLine(int position, std::uint32_t id, int width, int height, int newWidth,
                       int newHeight) {
    return QStringLiteral("graphic %1 (ID %2) changes size: %3 x %4 -> %5 x %6")
        .arg(position + 1, 3, 10, QLatin1Char('0'))
        .arg(HexId(id))
        .arg(width)
        .arg(height)
        .arg(newWidth)
        .arg(newHeight);
}

QString OtherSizeLine(const QString& fileName, int pictureWidth, int pictureHeight,
                      int graphicWidth, int graphicHeight) {
    return QStringLiteral("%1: %2 x %3, not the size of its graphic (%4 x %5): skipped")
        .arg(fileName)
        .arg(pictureWidth)
        .arg(pictureHeight)
        .arg(graphicWidth)
        .arg(graphicHeight);
}

QString ReplacedDetail(const ImportReport& report) {
    // Each part brings its own leading "; ", so the result can be put straight after another
    // status, and is empty when there is nothing to add. Two given back and one approximated give
    // "; 2 added colours given back; 1 colour approximated".
    QString detail;
    if (report.GivenBack > 0)
        detail += QStringLiteral("; %1 given back").arg(Count(report.GivenBack, "added colour"));
    if (report.Approximated > 0)
        detail += QStringLiteral("; %1 approximated").arg(Count(report.Approximated, "colour"));
    return detail;
}

QString OwnColourHint(int entry) {
    return QStringLiteral(
               "Entry %1 is used only by this graphic; untick Palette > Check shared color to "
               "edit it")
        .arg(entry);
}

QString PixelStatus(int x, int y, int entry, DisplayColour colour, std::uint32_t raw) {
    return QStringLiteral("x %1  y %2  ").arg(x).arg(y) + EntryText(entry, colour, raw);
}

QString ExternalEditStep(int position) {
    return QStringLiteral("External Edit of Graphic %1").arg(ListNumber(position));
}

QString ExternalEditStatus(int position, std::uint32_t id, const QString& fileName, int changed) {
    // All four texts go in together, so a percent sign in the file name cannot take the place of a
    // later marker. The changed count is therefore turned into its phrase first.
    return QStringLiteral("Graphic %1 (ID %2) updated from %3: %4 changed")
        .arg(ListNumber(position), HexId(id), fileName,
             changed == 0   ? QStringLiteral("no pixels")
             : changed == 1 ? QStringLiteral("1 pixel")
                            : QStringLiteral("%1 pixels").arg(changed));
}

QString ExternalEditRefusedStatus(int position, std::uint32_t id, const QString& fileName,
                                  const QString& reason) {
    return QStringLiteral("Graphic %1 (ID %2) not updated from %3: %4")
        .arg(ListNumber(position), HexId(id), fileName, reason);
}

QString ChangedOnBothSidesQuestion(int position) {
    return QStringLiteral("Graphic %1 was changed here since it was opened in the editor. Take "
                          "the editor's version?")
        .arg(ListNumber(position));
}

QString ExternalEditOpenedStatus(int position, std::uint32_t id, const QString& path) {
    return QStringLiteral("Graphic %1 (ID %2) opened in the external editor as %3")
        .arg(ListNumber(position), HexId(id), path);
}

QString ExternalEditsStoppedStatus(int links, const QStringList& notTaken) {
    QString text =
        QStringLiteral("External edits stopped: %1 no longer watched")
            .arg(links == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(links));
    if (!notTaken.isEmpty())
        text += QStringLiteral("; not taken back: ") + Enumeration(notTaken);
    return text;
}

QString EntryUseStatus(int entry, DisplayColour colour, std::uint32_t raw, std::size_t graphics,
                       std::uint64_t pixels) {
    const QString entryText = EntryText(entry, colour, raw);
    if (graphics == 0)
        return entryText + QStringLiteral("  used by no graphic");
    // The arg calls belong to the literal alone, not to the joined text. The plural endings have
    // markers of their own, %2 and %4, because graphics and pixels vary independently: "1 graphic,
    // 5 pixels".
    return entryText + QStringLiteral("  used by %1 graphic%2, %3 pixel%4")
                           .arg(graphics)
                           .arg(graphics == 1 ? QString() : QStringLiteral("s"))
                           .arg(pixels)
                           .arg(pixels == 1 ? QString() : QStringLiteral("s"));
}

QString SharedEntryStatus(int entry, const std::vector<int>& others) {
    constexpr std::size_t Named = 3;
    QStringList numbers;
    // Twelve others give three list numbers and then "9 more" as a fourth item, which Enumeration
    // joins as "003, 017, 021 and 9 more".
    for (std::size_t i = 0; i < others.size() && i < Named; ++i)
        numbers << ListNumber(others[i]);
    // The test also keeps the unsigned subtraction from wrapping when fewer than three are given.
    if (others.size() > Named)
        numbers << QStringLiteral("%1 more").arg(others.size() - Named);
    return QStringLiteral("Entry %1 is also used by %2 %3")
        .arg(entry)
        .arg(others.size() == 1 ? QStringLiteral("graphic") : QStringLiteral("graphics"),
             Enumeration(numbers));
}

QString DrawingEntryStatus(int entry, DisplayColour colour) {
    return QStringLiteral("drawing with entry %1 %2").arg(entry).arg(HtmlColour(colour));
}

} // namespace tessaline::commands
