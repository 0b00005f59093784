#pragma once

#include "generators/Rng.h"
#include "image/Graphic.h"

#include <cstdint>

namespace tessaline::generators {

// The kinds of picture a device's screens are made of; each codes differently:
//   Icon      flat background, a shaded shape with a one-pixel outline and a highlight
//   Gradient  a bar or column stepping through one colour ramp, often with a frame
//   Glyph     a line of thin text-like strokes with a few anti-aliasing shades
//   Noise     a photo-like texture, few runs, the hardest to compress
enum class GraphicKind { Icon, Gradient, Glyph, Noise };

struct GraphicSize {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
};

// Sizes below 256 keep every head field byte apart from the 01 that opens a tag, which is
// what lets generated streams read back exactly (see MakeGraphic).
inline constexpr std::uint16_t MaxGraphicSide = 255;

// A kind drawn with weights close to a real section: many icons and glyph lines, fewer
// gradients and textures.
GraphicKind RandomKind(Rng& rng);

// A plausible size for the kind; about three widths in four are not multiples of 4.
GraphicSize RandomSize(Rng& rng, GraphicKind kind);

// A graphic as a load would leave it: Width, Height, ID, RowFill, Pixels (rows of Width
// indices then RowFill bytes 00) with PixelCount = Height x (Width + RowFill), and Data /
// DataLength holding its compile code. Backgrounds use the transparent key when asked.
// No pixel takes the spare index 1: every block tag starts with byte 01, so without it no run
// of pixels can spell a tag that the stream reader would find in the wrong place.
// Sides are clamped to 1..MaxGraphicSide.
TGFX MakeGraphic(Rng& rng, GraphicKind kind, GraphicSize size, std::uint32_t id,
                 bool transparentBackground);

// Keeps the first rows of a graphic and codes it again (a shorter picture of the same kind).
TGFX KeepRows(const TGFX& graphic, std::uint16_t rows);

} // namespace tessaline::generators
