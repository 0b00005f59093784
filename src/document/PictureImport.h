#pragma once

#include "image/Graphic.h"
#include "image/Palette.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

namespace tessaline {

// "Too much colors for the palette!": an import found more new colours than free entries.
QString PaletteOverflowMessage();

// Throws Error for a picture wider or taller than 65535 pixels: a record holds its sides in 16
// bits, so such a picture would be written cut short.
void RefuseTooLargeForAGraphic(const QImage& picture);
void RefuseTooLargeForAGraphic(std::int64_t width, std::int64_t height);

// A picture is taken by index or by colour. By colour, some pixels have their index settled
// before their colour is looked at:
//   - a see-through pixel (alpha below 128, in a picture that has alpha at all) takes the
//     see-through entry (Palette::SeeThroughEntry) when the section has one;
//   - when the picture replaces a graphic of its size, a pixel that still shows what the
//     graphic shows there keeps the graphic's index: an opaque pixel of the colour of that
//     index as it is now or as it was loaded, a see-through pixel where the index is a flag-0
//     entry. So a picture given back unchanged by an editor that rewrote its colour table
//     gives back the same bytes, entries of equal colours and see-through entries included.
// The other pixels go by colour: the first entry showing it, a colour added for it, or the
// nearest opaque entry once the palette is full.
struct ColourRules {
    const TGFX* Replaced = nullptr; // the graphic replaced, when it has the picture's size
    // Every colour takes the nearest opaque entry (Palette::IndexOfNearest), and none is added.
    bool ExistingColoursOnly = false;
};

// How a picture was taken, as the status line and the reports tell it.
struct ImportReport {
    bool ByIndex = false;
    int Added = 0;        // colours added to the palette
    int Approximated = 0; // colours shown by the nearest opaque entry instead of their own
    bool Overflowed = false;
    int GivenBack = 0; // entries added for the picture that a replacement left unused
    bool operator==(const ImportReport&) const = default;
};

// Adds every colour that no palette entry shows, of the pixels left to their colour, row by
// row from the top and left to right, passing over the entries in use. False once the palette
// is full: the scan stops there and the colours added before stay.
bool AddPictureColours(const QImage& picture, Palette& palette, const EntryMask& inUse,
                       const TGFX* replaced = nullptr);

// The graphic a picture is staged as: rows padded to a multiple of 4 bytes with index 0, each
// pixel its settled index or the entry its colour maps to, the whole coded by EncodeImport.
// ID and RowFill are not set. approximated, when given, receives the number of colours shown
// by another entry.
TGFX StageImport(const QImage& picture, const Palette& palette, const ColourRules& rules = {},
                 int* approximated = nullptr);

// A picture taken by colour from start to end: its colours added (unless ExistingColoursOnly),
// then staged. Shows nothing; the report says whether the palette overflowed.
struct ColourImport {
    TGFX Graphic;
    ImportReport Report;
};
ColourImport ImportByColour(const QImage& picture, Palette& palette, const EntryMask& inUse,
                            const ColourRules& rules);

// Whether a picture is taken by index rather than by colour: Qt read it as a palette picture
// (Format_Indexed8), every pixel lies inside its colour table, and each table entry i matches
// palette entry i as it is now or as it was loaded (each entry either way). In a table with
// alpha (a PNG with tRNS) an entry matches with alpha 255 and the entry's colour on an opaque
// entry, or with alpha 0 on a flag-0 entry, and with no other alpha; in a table without alpha
// (an 8-bit BMP) the colour alone decides. Such a picture was exported by the program and
// edited index by index, so its indices are what the user meant, also after a palette file
// changed colours. Before any load there is no palette to match.
bool MatchesPaletteByIndex(const QImage& picture, const Palette& palette);
// The same, where an entry may also match the colour it had when the picture was written
// (written): a file the program wrote for an outside editor, whose palette was edited since.
bool MatchesPaletteByIndex(const QImage& picture, const Palette& palette,
                           const std::array<DisplayColour, 256>* written);

// The graphic a matching palette picture is staged as: its pixel indices as they are, rows
// padded as StageImport pads them, coded by EncodeImport.
TGFX StageByIndex(const QImage& picture);

} // namespace tessaline
