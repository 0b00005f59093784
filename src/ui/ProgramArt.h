#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace tessaline {

// The program's icon, the same picture the desktop entry installs: a tile mosaic on a dark
// plate.
QIcon ProgramIcon();

// The about box's picture: a strip of palette-like tiles, see-through around them.
QImage DrawAboutPicture(QSize size);

} // namespace tessaline
