#pragma once

#include "image/DisplayColour.h"

#include <QRgb>

namespace tessaline {

// The only crossings between the section's packed colours (red in the low byte) and Qt's.
// Alpha is ignored on the way in and opaque on the way out.
inline QRgb ToQRgb(DisplayColour colour) {
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

inline DisplayColour FromQRgb(QRgb rgb) {
    return MakeDisplayColour(static_cast<std::uint8_t>(qRed(rgb)),
                             static_cast<std::uint8_t>(qGreen(rgb)),
                             static_cast<std::uint8_t>(qBlue(rgb)));
}

} // namespace tessaline
