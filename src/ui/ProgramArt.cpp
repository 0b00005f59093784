#include "ui/ProgramArt.h"

#include <QPainter>
#include <array>
#include <cstdlib>

namespace tessaline {

namespace {

// The icon's tile colours; they echo a section palette: warm, cool, greys.
constexpr std::array<QRgb, 9> TileColours{
    0xFFE8553A, 0xFFF2B134, 0xFF4FB477, //
    0xFF3A8FD9, 0xFFEDEDED, 0xFF8E5BD6, //
    0xFF2BB8B1, 0xFFD94A8C, 0xFF7A7A7A, //
};

} // namespace

QIcon ProgramIcon() {
    return QIcon(":/tessaline-editor.png");
}

QImage DrawAboutPicture(QSize size) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    constexpr int Columns = 9;
    constexpr int Rows = 5;
    const qreal cellWidth = size.width() / static_cast<qreal>(Columns);
    const qreal cellHeight = size.height() / static_cast<qreal>(Rows);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // A diamond of tiles: the corners stay see-through.
            const int distance = std::abs(column - Columns / 2) + std::abs(row - Rows / 2) * 2;
            if (distance > Columns / 2 + 1)
                continue;
            // Skip the near-white tile: it would vanish against the panel.
            std::size_t tile =
                static_cast<std::size_t>(row * Columns + column) % (TileColours.size() - 1);
            if (tile >= 4)
                ++tile;
            const QRgb colour = TileColours[tile];
            painter.setBrush(QColor::fromRgba(colour));
            painter.drawRoundedRect(
                QRectF(column * cellWidth + 1, row * cellHeight + 1, cellWidth - 2, cellHeight - 2),
                2, 2);
        }
    }
    return picture;
}

} // namespace tessaline
