#pragma once

#include <QString>
#include <cstdint>

namespace tessaline {

// The folder part of a path, ending in "/" ("./" for a bare file name).
QString FolderOf(const QString& path);
QString FileNameOf(const QString& path);

// A loaded file's name cut before its first "." and then before its first "_GUI":
// fw_v1.2_GUI.bin gives fw_v1.
QString LoadBaseName(const QString& path);
// A firmware chosen for insertion is cut before its first "." only.
QString InsertBaseName(const QString& path);

// Where the first Save of a file keeps it as it was: NAME.orig.EXT beside it, EXT being what
// follows the name's last "." (rom.beta.bin gives rom.beta.orig.bin); a name without "." (or
// with its only one in front, as a hidden file's) gets ".orig" at its end.
QString OriginalCopyPath(const QString& path);

// A graphic ID as the window shows it: eight upper-case hexadecimal digits.
QString HexId(std::uint32_t id);

// "004 - ID :  : 00010057": position + 1 padded to three digits, the ID in eight hex digits.
QString GraphicListLine(int position, std::uint32_t id);

// "palette.bmp" for n = 0, "palette" + n + ".bmp" after.
QString PaletteSheetName(int n);
// "Im_ID_" + decimal ID + ".bmp".
QString GraphicBitmapName(std::uint32_t id);
// "Im_ID_" + decimal ID + ".png": the graphic as a palette PNG.
QString GraphicPngName(std::uint32_t id);

} // namespace tessaline
