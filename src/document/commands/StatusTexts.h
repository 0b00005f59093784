#pragma once

// The lines the status bar shows after a command, and while the pointer is over the viewer:
// one place for their wording, so that every output says what it wrote in the same words.
// Paths are shown in full; the status line shortens a line too long for it in the middle.

#include "image/DisplayColour.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace tessaline::commands {

// "Wrote PATH", then " (DETAIL)" when there is one.
QString WroteStatus(const QString& path, const QString& detail = QString());
// "Wrote PATH (N bytes)".
QString WroteBytesStatus(const QString& path, std::size_t bytes);
// "N bitmaps written to FOLDER" ("1 bitmap ..."), from one bitmap's name and several's.
QString FilesWrittenStatus(int count, const QString& one, const QString& many,
                           const QString& folder);
QString BitmapsWrittenStatus(int count, const QString& folder);
// "N palette PNGs written to FOLDER": Graphics > "Extract &Indexed".
QString PalettePngsWrittenStatus(int count, const QString& folder);
// "&Extract Tessaline": "Wrote PATH (N bytes)"; after edits it says that the file holds the
// Tessaline as loaded, without them.
QString ExtractedStatus(const QString& path, std::size_t bytes, bool edited);
// "Wrote PATH (65536-byte slot at offset N)".
QString InsertedStatus(const QString& path, std::size_t slotSize, std::size_t offset);
// What Compile built: the container's size, how it stands to the slot (an overrun in capitals,
// before the path, so that a shortened line keeps it), and the test copy.
QString CompiledStatus(std::size_t containerSize, std::size_t slotSize, bool compressed,
                       const QString& testCopyPath);
// The replaced graphic's list number, ID and new size.
QString ReplacedStatus(int position, std::uint32_t id, int width, int height);
// Why a click under "Check shared color" left an entry alone.
QString OwnColourHint(int entry);
// The graphic pixel under the pointer: "x 12  y 3  entry 17  #B53B41  Y 96 Cb 110 Cr 190 flag
// FF", the display colour and then the raw entry.
QString PixelStatus(int x, int y, int entry, DisplayColour colour, std::uint32_t raw);

} // namespace tessaline::commands
