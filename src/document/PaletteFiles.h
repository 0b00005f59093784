#pragma once

#include "formats/BodyStream.h"
#include "image/DisplayColour.h"

#include <QString>
#include <array>
#include <vector>

namespace tessaline {

// The palette files of other editors (image/PaletteFile.h) on disk, the format named by the
// file's extension (.gpl, .pal, .act, .hex, .png, in any case).

// The colours in file order, 1 to 256 of them. Throws Error naming the file, and for a
// malformed file also the place of the fault: Cannot read palette "NAME": line 4: 300 is
// above 255. Nothing is read from a name with another extension.
std::vector<DisplayColour> LoadPaletteFile(const QString& path);

// All 256 colours, written atomically; entries are the raw entries they show, for the formats
// that mark transparent ones (.act, .png), and name goes on a GIMP palette's Name: line.
// Throws Error naming the file for a name with another extension, before anything is written.
void SavePaletteFile(const QString& path, const std::array<DisplayColour, 256>& colours,
                     const PaletteEntries& entries, const QString& name);

} // namespace tessaline
