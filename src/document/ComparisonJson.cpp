/*
 * Turns a finished SectionComparison into a JSON object tree for programs to read. ComparisonJson
 * builds the root from top to bottom: the two sides come first, then one member for each compared
 * aspect, with the small helpers giving numbers, names and optional values one form throughout.
 * Nothing is compared again here; the lists and flags are taken as the comparison left them. Where
 * an aspect does not apply, its root key stays and holds null, so a reader can look it up without
 * testing that it exists.
 */
#include "document/ComparisonJson.h"

#include "document/ComparisonText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tessaline {

namespace {

// The cast picks one QJsonValue constructor, since an unsigned 64-bit number would match several
// equally well. A value above the signed 64-bit maximum would come out negative.
QJsonValue Number(std::uint64_t value) {
    return QJsonValue(static_cast<qint64>(value));
}

// Latin-1 gives each byte the character of the same number, so byte E9 becomes U+00E9 and no byte
// value fails to decode. Passing the size keeps zero bytes inside the text.
QString Latin1(const std::string& raw) {
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

bool IsContainer(SectionFileKind kind) {
    return kind == SectionFileKind::FirmwareImage || kind == SectionFileKind::BareContainer;
}

// These words are values of the JSON format that readers match on, so rewording one needs the same
// care as renaming a key. The switch has no default, which lets a compiler warn when a new kind is
// not handled.
QString KindName(SectionFileKind kind) {
    switch (kind) {
    case SectionFileKind::FirmwareImage:
        return QStringLiteral("firmware");
    case SectionFileKind::BareContainer:
        return QStringLiteral("container");
    case SectionFileKind::BareStream:
        return QStringLiteral("stream");
    case SectionFileKind::NoSection:
        break;
    }
    return QStringLiteral("none");
}

QString Compression(bool compressed) {
    return compressed ? QStringLiteral("compressed") : QStringLiteral("plain");
}

// Null keeps a missing value apart from a real 0, such as the first position in a list.
QJsonValue Optional(const std::optional<std::size_t>& value) {
    return value ? Number(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject Side(const SectionSummary& summary, const QString& name) {
    QJsonObject side{{QStringLiteral("file"), name},
                     {QStringLiteral("kind"), KindName(summary.Kind)},
                     {QStringLiteral("fileSize"), Number(summary.FileSize)},
                     {QStringLiteral("streamSize"), Number(summary.StreamSize)},
                     {QStringLiteral("graphics"), Number(summary.GraphicCount)},
                     {QStringLiteral("palette"), summary.HasPalette},
                     {QStringLiteral("ytsSize"), Optional(summary.YtsSize)}};
    // Both branches set the same three keys. A bare stream gets a null sectionOffset and not 0,
    // because 0 is a real offset, that of a bare container.
    if (IsContainer(summary.Kind)) {
        side[QStringLiteral("sectionOffset")] = Number(summary.MarkerOffset);
        side[QStringLiteral("header")] =
            QJsonObject{{QStringLiteral("name"), Latin1(summary.Name)},
                        {QStringLiteral("version"), Latin1(summary.Version)},
                        {QStringLiteral("date"), Latin1(summary.Date)},
                        {QStringLiteral("size"), Number(summary.Size)}};
        side[QStringLiteral("compression")] = Compression(summary.Compressed);
    } else {
        side[QStringLiteral("sectionOffset")] = QJsonValue::Null;
        side[QStringLiteral("header")] = QJsonValue::Null;
        side[QStringLiteral("compression")] = QJsonValue::Null;
    }
    return side;
}

// The caller derives present from the graphic's position on that side, so the width and height of
// a graphic that is not there are not reported as a size.
QJsonValue Size(bool present, std::uint16_t width, std::uint16_t height) {
    if (!present)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("width"), width}, {QStringLiteral("height"), height}};
}

QString ChangeName(GraphicChangeKind kind) {
    switch (kind) {
    case GraphicChangeKind::Added:
        return QStringLiteral("added");
    case GraphicChangeKind::Removed:
        return QStringLiteral("removed");
    case GraphicChangeKind::Resized:
        return QStringLiteral("resized");
    case GraphicChangeKind::Changed:
        break;
    }
    return QStringLiteral("changed");
}

// Positions and occurrences are written as stored, counted from 0, while the text report adds 1. A
// graphic added at position 4 has positionA and a null, positionB 4 and its size in b.
QJsonObject Graphic(const GraphicChange& change) {
    QJsonObject graphic{
        {QStringLiteral("change"), ChangeName(change.Kind)},
        {QStringLiteral("id"), Number(change.ID)},
        {QStringLiteral("occurrence"), Number(change.Occurrence)},
        {QStringLiteral("positionA"), Optional(change.PositionA)},
        {QStringLiteral("positionB"), Optional(change.PositionB)},
        {QStringLiteral("a"), Size(change.PositionA.has_value(), change.WidthA, change.HeightA)},
        {QStringLiteral("b"), Size(change.PositionB.has_value(), change.WidthB, change.HeightB)}};
    // For the other kinds these two keys are left out altogether, not set to null, so a reader
    // must look at change first.
    if (change.Kind == GraphicChangeKind::Changed) {
        graphic[QStringLiteral("pixelsChanged")] = Number(change.PixelsChanged);
        graphic[QStringLiteral("codeChanged")] = change.CodeChanged;
    }
    return graphic;
}

QJsonObject Outside(const OutsideComparison& outside) {
    using State = OutsideComparison::State;
    QJsonObject object;
    switch (outside.Outcome) {
    // This leaves the object without a state. ComparisonJson writes null for this outcome and does
    // not call Outside.
    case State::NotFirmware:
        break;
    case State::Identical:
        object[QStringLiteral("state")] = QStringLiteral("identical");
        break;
    case State::NotComparable:
        object[QStringLiteral("state")] = QStringLiteral("not comparable");
        object[QStringLiteral("reason")] = QString::fromStdString(outside.Reason);
        break;
    case State::Different:
        object[QStringLiteral("state")] = QStringLiteral("different");
        break;
    }
    QJsonArray ranges;
    for (const ByteRange& range : outside.Ranges.First)
        ranges.append(QJsonObject{{QStringLiteral("offset"), Number(range.Offset)},
                                  {QStringLiteral("length"), Number(range.Length)}});
    // rangeCount is the full count, while ranges holds just the ones kept in First, so the array
    // can be shorter than the count says.
    object[QStringLiteral("rangeCount")] = Number(outside.Ranges.Count);
    object[QStringLiteral("ranges")] = ranges;
    return object;
}

} // namespace

QJsonDocument ComparisonJson(const SectionComparison& comparison, const QString& nameA,
                             const QString& nameB) {
    // QJsonObject keeps its keys sorted, so the order of the insertions here does not show in the
    // output.
    QJsonObject root{{QStringLiteral("format"), QStringLiteral("tessaline-diff")},
                     {QStringLiteral("version"), 1},
                     {QStringLiteral("differs"), comparison.differs()},
                     {QStringLiteral("a"), Side(comparison.A, nameA)},
                     {QStringLiteral("b"), Side(comparison.B, nameB)}};

    // The header, compression and stored bytes belong to a container, so they are reported
    // together or are null together.
    if (comparison.ContainersCompared) {
        QJsonArray changes;
        for (const HeaderChange& change : comparison.Header)
            changes.append(QJsonObject{{QStringLiteral("field"), Latin1(change.Field)},
                                       {QStringLiteral("a"), Latin1(change.A)},
                                       {QStringLiteral("b"), Latin1(change.B)}});
        root[QStringLiteral("header")] =
            QJsonObject{{QStringLiteral("identical"), comparison.Header.empty()},
                        {QStringLiteral("changes"), changes}};
        root[QStringLiteral("compression")] =
            QJsonObject{{QStringLiteral("identical"), !comparison.compressionDiffers()}};
        root[QStringLiteral("storedSection")] =
            QJsonObject{{QStringLiteral("identical"), comparison.StoredIdentical}};
    } else {
        root[QStringLiteral("header")] = QJsonValue::Null;
        root[QStringLiteral("compression")] = QJsonValue::Null;
        root[QStringLiteral("storedSection")] = QJsonValue::Null;
    }
    root[QStringLiteral("stream")] =
        QJsonObject{{QStringLiteral("identical"), comparison.StreamIdentical}};

    QJsonArray graphics;
    for (const GraphicChange& change : comparison.Graphics)
        graphics.append(Graphic(change));
    root[QStringLiteral("graphics")] =
        QJsonObject{{QStringLiteral("identical"), comparison.Graphics.empty()},
                    {QStringLiteral("changes"), graphics}};

    QJsonArray entries;
    for (const PaletteEntryChange& change : comparison.Palette)
        entries.append(QJsonObject{{QStringLiteral("index"), change.Index},
                                   {QStringLiteral("rawA"), Number(change.RawA)},
                                   {QStringLiteral("rawB"), Number(change.RawB)},
                                   {QStringLiteral("colourA"), ColourText(change.ColourA)},
                                   {QStringLiteral("colourB"), ColourText(change.ColourB)}});
    // The flag comes from paletteDiffers() and not from an empty list, unlike the one for
    // graphics. The palette member of each side tells whether that file has one.
    root[QStringLiteral("palette")] =
        QJsonObject{{QStringLiteral("identical"), !comparison.paletteDiffers()},
                    {QStringLiteral("changes"), entries}};

    root[QStringLiteral("yts")] =
        QJsonObject{{QStringLiteral("identical"), comparison.YtsIdentical}};
    // Both arms are wrapped in QJsonValue because the conditional operator needs one common type,
    // and neither Null nor an object converts to the other.
    root[QStringLiteral("outside")] =
        comparison.Outside.Outcome == OutsideComparison::State::NotFirmware
            ? QJsonValue(QJsonValue::Null)
            : QJsonValue(Outside(comparison.Outside));
    return QJsonDocument(root);
}

} // namespace tessaline
