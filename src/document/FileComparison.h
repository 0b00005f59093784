#pragma once

#include "image/SectionComparison.h"

#include <QString>

namespace tessaline {

// Reads both files whole and compares their sections. Throws Error naming the file that
// cannot be read, that holds no section ("No Tessaline in this file! (NAME)"), or whose
// section cannot be read ("Cannot read the section of "NAME": data error").
SectionComparison CompareSectionFiles(const QString& pathA, const QString& pathB);

// The report of CompareSectionFiles and the graphics of the second file, which the gallery's
// "Changed from NAME" compares the loaded ones with.
struct ComparedFile {
    SectionComparison Report;
    TTGFX Graphics;
};
ComparedFile CompareWithFile(const QString& loadedPath, const QString& otherPath);

// What the file's bytes hold, with the same errors for the file at path.
SectionContents SectionContentsOf(ByteView file, const QString& path);

} // namespace tessaline
