#pragma once

#include <cstddef>

namespace tessaline {

// The largest file each kind of input may be. ReadWholeFile refuses a larger one before it
// holds more than the limit and a byte, whatever size the file reports.

// A palette file of 256 colours is at most a few kilobytes, even as text with long names.
inline constexpr std::size_t MaxPaletteFileBytes = std::size_t{1} << 20;

// Firmware images and section files: a section sits in one 65536-byte slot, but the image
// around it may be a whole flash chip.
inline constexpr std::size_t MaxSectionFileBytes = std::size_t{1} << 30;

// A mod pack: a manifest and a palette PNG for each graphic it replaces, a few hundred
// kilobytes for a whole section.
inline constexpr std::size_t MaxModPackFileBytes = std::size_t{64} << 20;

// A sprite sheet's JSON: a couple of hundred bytes a frame, a few kilobytes for a whole
// section, far less than this even for a crafted section of a hundred thousand graphics.
inline constexpr std::size_t MaxSheetFileBytes = std::size_t{64} << 20;

// A graphic's picture as an outside editor saves it: a palette PNG of the largest graphic is
// about 4 GiB unpacked, but what editors write for the graphics of a section is far smaller.
inline constexpr std::size_t MaxEditedPictureBytes = std::size_t{256} << 20;

} // namespace tessaline
