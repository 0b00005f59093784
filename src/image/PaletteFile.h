#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "image/DisplayColour.h"

#include <array>
#include <string_view>
#include <vector>

namespace tessaline {

// The palette files other editors read and write:
//   Gpl  GIMP palette: "GIMP Palette", "Name: <name>", "Columns: 16", "#", then one
//        "R G B<TAB>name" line per colour
//   Pal  JASC-PAL: "JASC-PAL", "0100", the colour count, then one "R G B" line per colour
//   Act  Adobe colour table: 256 x RGB (768 bytes), optionally followed by a big-endian
//        16-bit colour count and a big-endian 16-bit transparent index (772 bytes)
//   Hex  the hex list of pixel-art palette sites: one "rrggbb" line per colour
//   Png  a palette PNG of 256 x 1 pixels, pixel i showing entry i
enum class PaletteFormat { Gpl, Pal, Act, Hex, Png };

// The format named by the file name's extension (.gpl, .pal, .act, .hex, .png, in any case).
// Throws Error for any other name.
PaletteFormat PaletteFormatOf(std::string_view fileName);

// The whole file: all 256 colours in entry order, text lines ending in "\n". The name goes
// on the GIMP palette's Name: line, with line breaks turned into spaces so that it stays one
// line; the other formats have no place for it. Each GIMP colour is named "Index <n>" so
// that an entry can be found again in the other editor.
//
// entries are the raw entries the colours show; two formats keep which of them are
// transparent (flag byte 0): the colour table is written as 772 bytes, count 256 and the
// see-through entry (the highest-numbered transparent one) as its transparent index, when
// there is one, else as 768 bytes; the PNG gives transparent entries alpha 0 (tRNS).
Bytes WritePaletteFile(PaletteFormat format, const std::array<DisplayColour, 256>& colours,
                       const PaletteEntries& entries, std::string_view name);
// The same for colours none of which is transparent.
Bytes WritePaletteFile(PaletteFormat format, const std::array<DisplayColour, 256>& colours,
                       std::string_view name);

// The colours in file order: 1 to 256 of them, fewer than 256 only when the file holds
// fewer. Text lines may end in "\n" or "\r\n", blank lines are skipped, and the numbers of a
// colour line are separated by spaces or tabs. In a GIMP palette, "#" lines are comments,
// Name: and Columns: lines may come before the first colour, and the text after the three
// numbers (the colour's name) is not read.
//
// A hex list holds one colour a line as six hexadecimal digits, in either case, with or
// without a leading "#", at most 256 of them. A PNG is read as its pixels left to right and
// top to bottom, at most 256 of them, whatever its kind (palette, grey or true colour).
// Alpha is never read, from a PNG as from the colour table's transparent index: which entries
// are transparent stays with the flag bytes of the section's own palette.
//
// The 772-byte colour table states how many of its colours are meaningful. A count of 0 is
// read as all 256: the table always holds 256 entries, and a count of 0 is what a trailer
// looks like when it says nothing, so it is no reason to refuse the colours. A count above
// 256 is an error, since it cannot describe the table it follows.
//
// Throws Error for a malformed file, its text naming the place and the fault ("line 4: 300
// is above 255", "byte 768: colour count 300 is above 256", "truncated: 700 bytes, expected
// 768 or 772", "line 6: a NUL byte", "line 2: expected RRGGBB", libpng's reason for a PNG);
// the caller adds the file name. A text file of another form says what it is instead of
// failing on its first line: "UTF-16 text: save the palette as
// UTF-8", "a UTF-8 byte-order mark: save the palette without it", "line ends are CR only",
// and for .pal "a RIFF palette, not JASC-PAL text" and "a raw 768-byte colour table: name
// it .act" (768 or 772 bytes that are not JASC-PAL text).
std::vector<DisplayColour> ReadPaletteFile(PaletteFormat format, ByteView bytes);

} // namespace tessaline
