#pragma once

#include "formats/Bytes.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace tessaline {

// Pictures are read by their file name's extension, never by what their bytes look like, so
// that a file reaches only the reader its name promises: .bmp or .dib, .png, .jpg, .jpeg or
// .jpe, and .gif, in any case. PNG goes through the program's own reader (image/PngPicture.h), the
// others through Qt's.
enum class PictureFormat { Bmp, Png, Jpeg, Gif };

std::optional<PictureFormat> PictureFormatOf(const QString& fileName);

// The picture as the import takes it: a palette picture as Format_Indexed8, its colour table
// in ARGB (for PNG, alpha from tRNS and 255 elsewhere), every pixel inside the table; a PNG in
// true colour as Format_ARGB32, or Format_RGB32 when it has no alpha; the other formats as
// Qt's reader gives them. Pixels take at most QImageReader::allocationLimit() of memory (a
// palette PNG one byte each, as the PNG export counts them).
//
// Throws Error "Cannot read picture "NAME": REASON" with the reader's own reason, or "The
// picture is too large for a graphic (W x H, at most 65535 x 65535)" for a PNG whose header
// asks for more.
QImage LoadPicture(const QString& path);

// A PNG held in memory (an entry of an archive), read by the program's reader as LoadPicture
// reads a file, and only when it is width x height: anything else throws Error with the
// reason, naming nothing ("it is 40 x 37, not 39 x 37").
QImage ReadPngBytes(ByteView png, int width, int height);

// The picture a file dialog previews, scaled down to fit box when it is larger; a null image
// when the file is no picture its extension names.
QImage LoadPicturePreview(const QString& path, QSize box);

} // namespace tessaline
