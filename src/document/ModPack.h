#pragma once

#include "document/GraphicFingerprint.h"
#include "formats/Bytes.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessaline {

// A mod keyed by what it changed rather than by where the bytes lay, so that it can be
// carried over to another firmware version: each replaced graphic by its ID, the place among
// the graphics of that ID and a fingerprint of what it showed, each changed palette entry by
// its index and the value it had. docs/mod-packs.md describes the file.

// The version of the pack format this program writes and reads.
inline constexpr int ModPackFormatVersion = 1;

struct PackGraphic {
    std::uint32_t ID = 0;
    std::size_t Occurrence = 0; // 0 for the first graphic of its ID, 1 for the second, ...
    // The graphic the mod replaced, as the original showed it.
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    Fingerprint Original{};
    // What replaces it: a palette PNG of NewWidth x NewHeight drawn with the modified palette,
    // and the fingerprint of the graphic it was made from.
    std::uint16_t NewWidth = 0;
    std::uint16_t NewHeight = 0;
    Fingerprint Modified{};
    QString PictureName; // the name of its entry in the pack
    Bytes Png;           // that entry's bytes, as written
    QImage Picture;      // as read back: decoded, NewWidth x NewHeight
};

struct PackEntry {
    int Index = 0;
    std::uint32_t Original = 0; // the raw entry as the original stored it
    std::uint32_t New = 0;
    // The original had no colour there: the entry lay past its last real colour, in the
    // repeated tail, and no graphic used it. The mod added a colour, which another section
    // may take in whichever entry it has free.
    bool Added = false;
};

struct ModPack {
    int FormatVersion = ModPackFormatVersion;
    QString ToolVersion; // of the program that wrote it
    // The original's header texts; all empty when it was a bare stream.
    QString OriginalName;
    QString OriginalVersion;
    QString OriginalDate;
    std::vector<PackEntry> Entries;    // by index
    std::vector<PackGraphic> Graphics; // by ID, then occurrence
};

} // namespace tessaline
