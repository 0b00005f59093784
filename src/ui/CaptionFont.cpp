#include "ui/CaptionFont.h"

#include <QStringList>

namespace tessaline {

QFont CaptionFont(const QFont& base) {
    QFont face = base;
    // Arial Narrow's metrics under several names; the first one installed is used.
    face.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                      QStringLiteral("Nimbus Sans Narrow")});
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    return face;
}

} // namespace tessaline
