/*
 * Turns two paths into a section comparison: each file is read whole under one size limit, parsed
 * and checked before the next is opened, so when both are bad the first one's error is thrown.
 */
#include "document/FileComparison.h"

#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/PathNames.h"
#include "formats/Error.h"

namespace tessaline {

SectionContents SectionContentsOf(ByteView file, const QString& path) {
    SectionContents contents;
    try {
        // The parser gets only bytes, so its error is caught and thrown again with the file's
        // name.
        contents = ReadSectionContents(file);
    } catch (const Error& error) {
        throw Error(QStringLiteral("Cannot read the section of \"%1\": %2")
                        .arg(FileNameOf(path), QString::fromStdString(error.what()))
                        .toStdString());
    }
    // A file without a section can get here without an error, so its kind is checked too.
    if (contents.File.Kind == SectionFileKind::NoSection)
        throw Error(
            QStringLiteral("No Tessaline in this file! (%1)").arg(FileNameOf(path)).toStdString());
    return contents;
}

ComparedFile CompareWithFile(const QString& loadedPath, const QString& otherPath) {
    const Bytes fileA = ReadWholeFile(loadedPath, MaxSectionFileBytes);
    const SectionContents a = SectionContentsOf(fileA, loadedPath);
    const Bytes fileB = ReadWholeFile(otherPath, MaxSectionFileBytes);
    SectionContents b = SectionContentsOf(fileB, otherPath);
    ComparedFile compared{CompareSections(fileA, a, fileB, b), {}};
    // Moved out only after CompareSections has read b, which would otherwise compare graphics
    // already gone.
    compared.Graphics = std::move(b.Graphics);
    return compared;
}

SectionComparison CompareSectionFiles(const QString& pathA, const QString& pathB) {
    const Bytes fileA = ReadWholeFile(pathA, MaxSectionFileBytes);
    const SectionContents a = SectionContentsOf(fileA, pathA);
    const Bytes fileB = ReadWholeFile(pathB, MaxSectionFileBytes);
    const SectionContents b = SectionContentsOf(fileB, pathB);
    return CompareSections(fileA, a, fileB, b);
}

} // namespace tessaline
