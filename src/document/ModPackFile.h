#pragma once

#include "document/ModPack.h"
#include "formats/Bytes.h"
#include "image/Graphic.h"

#include <cstddef>

namespace tessaline {

// A mod pack as a file: a zip archive of manifest.json and one palette PNG per graphic, side
// by side (docs/mod-packs.md).

inline constexpr char ModPackManifestName[] = "manifest.json";

// What reading one pack may cost, whatever its entries state. A section fills one 65536-byte
// slot, so a real pack holds a few hundred kilobytes; these are far above that.
inline constexpr std::size_t MaxModPackEntries = 100000;
inline constexpr std::size_t MaxManifestBytes = std::size_t{4} << 20;
inline constexpr std::size_t MaxPackPictureBytes = std::size_t{64} << 20;
// All entries read from one pack together.
inline constexpr std::size_t MaxPackReadBytes = std::size_t{256} << 20;
// All its pictures' pixels together, as their manifest states them and as they decode.
inline constexpr std::size_t MaxPackPixels = MaxLoadedPixelBytes / 4;

// The archive's bytes: the manifest, then every graphic's Png under its PictureName.
Bytes EncodeModPack(const ModPack& pack);

// The pack the bytes hold, every picture decoded (Picture) and checked against the size the
// manifest states. Throws Error with the reason, naming the entry it concerns, for anything
// but a whole pack: bytes that are no zip archive or are cut short, an entry whose name holds
// a path, two entries of one name, an entry or a manifest past its limit, a manifest libzip or
// the JSON reader refuses, a picture that is missing or does not read.
ModPack DecodeModPack(ByteView bytes);

} // namespace tessaline
