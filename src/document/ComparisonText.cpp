/*
 * Writes a finished SectionComparison as report lines for people to read. ComparisonLines makes
 * the two file lines and then passes one list through the Add functions, each of which appends its
 * part at the end, so the order of the calls is the order of the report. Detail lines are indented
 * by two spaces under the line that sums them up. Counts and flags come from the comparison; here
 * they are just put into words, with positions and occurrences counted from 1.
 */
#include "document/ComparisonText.h"

#include "document/PathNames.h"

namespace tessaline {

namespace {

// Padding lengthens but does not cut: 0x1A with 8 digits gives 0000001A, while a value needing
// more digits than asked for is shown whole.
QString Hex(std::uint64_t value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString Latin1(const std::string& raw) {
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

// "1 entry differs", "3 entries differ".
QString CountDiffer(std::size_t count, const QString& one, const QString& many) {
    // A count of 1 takes the singular noun and verb; other counts, 0 included, take the plural.
    return count == 1 ? QStringLiteral("1 %1 differs").arg(one)
                      : QStringLiteral("%1 %2 differ").arg(count).arg(many);
}

QString SizeText(std::uint16_t width, std::uint16_t height) {
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

// Positions are stored from 0 and shown from 1, with at least three digits: 4 gives 005, and 1233
// gives 1234.
QString Position(std::size_t position) {
    return QStringLiteral("%1").arg(position + 1, 3, 10, QLatin1Char('0'));
}

QString FileLine(const QString& side, const QString& name, const SectionSummary& summary) {
    return QStringLiteral("%1: %2 (%3, %4 bytes)")
        .arg(side, name, KindText(summary))
        .arg(summary.FileSize);
}

void AddHeader(QStringList& lines, const SectionComparison& comparison) {
    if (!comparison.ContainersCompared) {
        // The single line made here stands in for the header, compression and stored section
        // lines, hence the return after it. inB matters just when inA is false.
        const bool inA = comparison.A.Kind != SectionFileKind::BareStream;
        const bool inB = comparison.B.Kind != SectionFileKind::BareStream;
        lines << QStringLiteral("header: not compared (%1)")
                     .arg(inA   ? QStringLiteral("only A holds a container")
                          : inB ? QStringLiteral("only B holds a container")
                                : QStringLiteral("neither file holds a container"));
        return;
    }
    if (comparison.Header.empty()) {
        lines << QStringLiteral("header: identical");
    } else {
        lines << QStringLiteral("header: ") + CountDiffer(comparison.Header.size(),
                                                          QStringLiteral("field"),
                                                          QStringLiteral("fields"));
        for (const HeaderChange& change : comparison.Header) {
            // The size is a number and stays bare. Other fields are quoted so that an empty value
            // or blanks at its ends can be seen.
            const bool text = change.Field != "size";
            const auto value = [text](const std::string& raw) {
                return text ? QStringLiteral("\"%1\"").arg(Latin1(raw)) : Latin1(raw);
            };
            // One arg call with three strings fills the places in a single pass, so a header value
            // that itself holds "%2" is not taken for a place to fill. Chained calls would lose
            // that.
            lines << QStringLiteral("  %1: %2 -> %3")
                         .arg(Latin1(change.Field), value(change.A), value(change.B));
        }
    }
    const auto compression = [](bool compressed) {
        return compressed ? QStringLiteral("compressed") : QStringLiteral("plain");
    };
    // When the two agree, A's state speaks for both files.
    if (comparison.compressionDiffers())
        lines << QStringLiteral("compression: %1 -> %2")
                     .arg(compression(comparison.A.Compressed),
                          compression(comparison.B.Compressed));
    else
        lines
            << QStringLiteral("compression: %1 in both").arg(compression(comparison.A.Compressed));
    lines << (comparison.StoredIdentical ? QStringLiteral("stored section: identical")
                                         : QStringLiteral("stored section: differs"));
}

void AddStream(QStringList& lines, const SectionComparison& comparison) {
    if (comparison.StreamIdentical)
        lines << QStringLiteral("body stream: identical, %1 bytes").arg(comparison.A.StreamSize);
    else
        lines << QStringLiteral("body stream: %1 -> %2 bytes, differs")
                     .arg(comparison.A.StreamSize)
                     .arg(comparison.B.StreamSize);
}

QString GraphicLine(const GraphicChange& change) {
    QString id = QStringLiteral("ID %1").arg(HexId(change.ID));
    // Occurrences count from 0, and the first one of an ID gets no mark: occurrence 1 is shown as
    // #2.
    if (change.Occurrence > 0)
        id += QStringLiteral(" #%1").arg(change.Occurrence + 1);
    // An added graphic has no position in A, so B's is used. One of the two must be set, since
    // reading an empty optional is undefined.
    QString where = Position(change.PositionA ? *change.PositionA : *change.PositionB);
    // A graphic that stayed in place shows one number. One that moved from position 4 to 6 shows
    // 005 -> 007.
    if (change.PositionA && change.PositionB && *change.PositionA != *change.PositionB)
        where += QStringLiteral(" -> ") + Position(*change.PositionB);
    const QString subject = QStringLiteral("%1 (%2): ").arg(id, where);
    const QString before = SizeText(change.WidthA, change.HeightA);
    const QString after = SizeText(change.WidthB, change.HeightB);
    switch (change.Kind) {
    case GraphicChangeKind::Added:
        // The four labels are padded to the same width so that the IDs after them line up.
        return QStringLiteral("  added    ") + subject + after;
    case GraphicChangeKind::Removed:
        return QStringLiteral("  removed  ") + subject + before;
    case GraphicChangeKind::Resized:
        return QStringLiteral("  resized  ") + subject + before + QStringLiteral(" -> ") + after;
    case GraphicChangeKind::Changed:
        break;
    }
    // Other pixels always come with another code; the code alone is worth saying only when
    // the pixels stayed.
    if (change.PixelsChanged == 0)
        return QStringLiteral("  changed  ") + subject + before +
               QStringLiteral(", same pixels, other run-length code");
    // One size is enough here, because a graphic whose size changed is reported as resized.
    return QStringLiteral("  changed  ") + subject + before +
           (change.PixelsChanged == 1
                ? QStringLiteral(", 1 pixel changed")
                : QStringLiteral(", %1 pixels changed").arg(change.PixelsChanged));
}

void AddGraphics(QStringList& lines, const SectionComparison& comparison) {
    // Equal counts do not mean equal graphics: one added and one removed still give "in both", so
    // whether anything differs is told by the change list below.
    const QString counts = comparison.A.GraphicCount == comparison.B.GraphicCount
                               ? QStringLiteral("%1 in both").arg(comparison.A.GraphicCount)
                               : QStringLiteral("%1 -> %2")
                                     .arg(comparison.A.GraphicCount)
                                     .arg(comparison.B.GraphicCount);
    if (comparison.Graphics.empty()) {
        lines << QStringLiteral("graphics: %1, identical").arg(counts);
        return;
    }
    lines << QStringLiteral("graphics: %1, ").arg(counts) + CountDiffer(comparison.Graphics.size(),
                                                                        QStringLiteral("graphic"),
                                                                        QStringLiteral("graphics"));
    for (const GraphicChange& change : comparison.Graphics)
        lines << GraphicLine(change);
}

void AddPalette(QStringList& lines, const SectionComparison& comparison) {
    const bool inA = comparison.A.HasPalette;
    const bool inB = comparison.B.HasPalette;
    // Entries are listed just when both files have a palette; otherwise a single line says which
    // side holds one.
    if (!inA || !inB) {
        lines << (inA   ? QStringLiteral("palette: only in A")
                  : inB ? QStringLiteral("palette: only in B")
                        : QStringLiteral("palette: in neither"));
        return;
    }
    if (comparison.Palette.empty()) {
        lines << QStringLiteral("palette: identical");
        return;
    }
    lines << QStringLiteral("palette: ") + CountDiffer(comparison.Palette.size(),
                                                       QStringLiteral("entry"),
                                                       QStringLiteral("entries"));
    // The index is decimal. The raw values are padded to 8 hex digits, so that old and new can be
    // compared digit by digit.
    for (const PaletteEntryChange& change : comparison.Palette)
        lines << QStringLiteral("  entry %1: raw %2 -> %3, colour %4 -> %5")
                     .arg(change.Index)
                     .arg(Hex(change.RawA, 8), Hex(change.RawB, 8), ColourText(change.ColourA),
                          ColourText(change.ColourB));
}

void AddYts(QStringList& lines, const SectionComparison& comparison) {
    const auto& a = comparison.A.YtsSize;
    const auto& b = comparison.B.YtsSize;
    // This tests whether the block is present, not its size, so a block of 0 bytes still counts as
    // there. YtsIdentical is read once both are known to exist. Blocks of equal length can still
    // differ, and then the same size stands on both sides of the arrow.
    if (!a || !b)
        lines << (a   ? QStringLiteral("YTS block: only in A")
                  : b ? QStringLiteral("YTS block: only in B")
                      : QStringLiteral("YTS block: in neither"));
    else if (comparison.YtsIdentical)
        lines << QStringLiteral("YTS block: identical, %1 bytes").arg(*a);
    else
        lines << QStringLiteral("YTS block: %1 -> %2 bytes, differs").arg(*a).arg(*b);
}

void AddOutside(QStringList& lines, const OutsideComparison& outside) {
    using State = OutsideComparison::State;
    switch (outside.Outcome) {
    case State::NotFirmware:
        // The report gets no line at all for this outcome, where the JSON form writes null.
        return;
    case State::Identical:
        lines << QStringLiteral("outside the section: identical");
        return;
    case State::NotComparable:
        lines << QStringLiteral("outside the section: not comparable (%1)")
                     .arg(QString::fromStdString(outside.Reason));
        return;
    case State::Different:
        break;
    }
    const std::size_t count = outside.Ranges.Count;
    lines << QStringLiteral("outside the section: ") +
                 CountDiffer(count, QStringLiteral("range"), QStringLiteral("ranges"));
    // The end shown is the last byte of the range, hence the - 1: offset 0x100 with length 16
    // gives 0x00000100 to 0x0000010F. A range of one byte has its own form, as its start and end
    // would be the same.
    for (const ByteRange& range : outside.Ranges.First)
        lines << (range.Length == 1
                      ? QStringLiteral("  0x%1, 1 byte").arg(Hex(range.Offset, 8))
                      : QStringLiteral("  0x%1 to 0x%2, %3 bytes")
                            .arg(Hex(range.Offset, 8), Hex(range.Offset + range.Length - 1, 8))
                            .arg(range.Length));
    // Ranges.Count may exceed the ranges kept: 25 counted with 20 listed ends in "and 5 more". The
    // test also keeps the unsigned subtraction from wrapping round.
    if (count > outside.Ranges.First.size())
        lines << QStringLiteral("  and %1 more").arg(count - outside.Ranges.First.size());
}

} // namespace

QString ColourText(DisplayColour colour) {
    // Red goes into the top byte, green into the middle and blue into the lowest, so 18, 52 and 86
    // give #123456. Six digits keep the leading zeros, as in #0000FF for pure blue.
    const std::uint32_t rgb =
        std::uint32_t{RedOf(colour)} << 16 | std::uint32_t{GreenOf(colour)} << 8 | BlueOf(colour);
    return QLatin1Char('#') + Hex(rgb, 6);
}

QString KindText(const SectionSummary& summary) {
    switch (summary.Kind) {
    case SectionFileKind::FirmwareImage:
        return QStringLiteral("firmware image at offset %1").arg(summary.MarkerOffset);
    case SectionFileKind::BareContainer:
        return QStringLiteral("Binary Tessaline");
    case SectionFileKind::BareStream:
        return QStringLiteral("True Tessaline");
    case SectionFileKind::NoSection:
        break;
    }
    return {};
}

QStringList ComparisonLines(const SectionComparison& comparison, const QString& nameA,
                            const QString& nameB) {
    QStringList lines;
    lines << FileLine(QStringLiteral("A"), nameA, comparison.A)
          << FileLine(QStringLiteral("B"), nameB, comparison.B);
    AddHeader(lines, comparison);
    AddStream(lines, comparison);
    AddGraphics(lines, comparison);
    AddPalette(lines, comparison);
    AddYts(lines, comparison);
    AddOutside(lines, comparison.Outside);
    // The verdict comes from differs() and not from the lines above, so a change in wording cannot
    // alter it.
    lines << (comparison.differs() ? QStringLiteral("result: different")
                                   : QStringLiteral("result: identical"));
    return lines;
}

} // namespace tessaline
