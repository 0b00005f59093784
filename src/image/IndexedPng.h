#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "image/DisplayColour.h"
#include "image/Graphic.h"

#include <array>
#include <cstdint>
#include <functional>

namespace tessaline {

// Fills row y of a palette picture: width indices at row.
using IndexRowSource = std::function<void(std::uint32_t y, std::uint8_t* row)>;

// A palette PNG file (colour type 3, 8 bits) of width x height, its rows asked of rows from the
// top, one at a time, so that only one row and the compressed file are ever held. PLTE and
// tRNS are as WriteIndexedPng describes them. Throws Error with libpng's reason alone (or
// "it has no pixels" for a side of 0); the caller names what the picture is.
Bytes EncodeIndexedPng(std::uint32_t width, std::uint32_t height, const IndexRowSource& rows,
                       const std::array<DisplayColour, 256>& colours,
                       const PaletteEntries& entries);

// The graphic as a palette PNG file (colour type 3, 8 bits), Width x Height, fill bytes not
// written. Pixels missing from a short Pixels array read as index 0.
//
// PLTE holds all 256 colours in entry order whatever they are: a viewer must show the
// device's indices, so the file never becomes a grey or true-colour PNG even when every
// colour is grey or opaque. tRNS gives alpha 0 to each entry whose flag byte is 0 and 255 to
// the others, ending after the last such entry; without one there is no tRNS.
//
// Transparency comes as the raw entries (Palette::RawPalette()) rather than as flags worked
// out by the caller, so that the window and the tool cannot disagree on which entries are
// transparent: the flag-byte rule is IsTransparentEntry's alone.
//
// A graphic with no pixels (Width or Height 0) has no PNG form; like any failure of libpng,
// it throws Error naming the graphic.
Bytes WriteIndexedPng(const TGFX& graphic, const std::array<DisplayColour, 256>& colours,
                      const PaletteEntries& entries);

} // namespace tessaline
