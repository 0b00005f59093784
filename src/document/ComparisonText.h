#pragma once

#include "image/SectionComparison.h"

#include <QString>
#include <QStringList>

namespace tessaline {

// The comparison of two sections as lines of text, in the order the report gives them: the
// two files, the header and compression, the stored bytes and the stream, the graphics, the
// palette, the YTS block, the bytes outside the slots, and the result. nameA and nameB stand
// for the files in the first two lines.
QStringList ComparisonLines(const SectionComparison& comparison, const QString& nameA,
                            const QString& nameB);

// The display colour as "#RRGGBB", as the status bar shows it.
QString ColourText(DisplayColour colour);

// "firmware image at offset 6144", "Binary Tessaline", "True Tessaline", as the tool's info
// names what a file holds; empty for a file without a section.
QString KindText(const SectionSummary& summary);

} // namespace tessaline
