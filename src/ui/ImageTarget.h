#pragma once

#include "ui/GraphicPlotter.h"

#include <QImage>

namespace tessaline {

// A plot's target in a picture of its own (premultiplied ARGB), with black kept fully
// transparent as the viewer's surface keeps it, so that whatever lies behind shows there.
// With blackOpaque only GraphicPlotter::SeeThrough is kept transparent and black is black.
class ImageTarget : public PlotTarget {
public:
    explicit ImageTarget(QImage& image, bool blackOpaque = false)
        : image_(image), blackOpaque_(blackOpaque) {}

    // Black is the see-through colour; everything else is opaque.
    static QRgb Stored(DisplayColour colour);
    // The same with black opaque: GraphicPlotter::SeeThrough alone is transparent.
    static QRgb StoredOpaque(DisplayColour colour);
    QRgb store(DisplayColour colour) const {
        return blackOpaque_ ? StoredOpaque(colour) : Stored(colour);
    }
    void setBlackOpaque(bool blackOpaque) { blackOpaque_ = blackOpaque; }

    void writeRow(int x, int y, const DisplayColour* colours, int count) override;
    void copyRow(int from, int to, int left, int right) override;
    void fillRect(int left, int top, int right, int bottom, DisplayColour colour) override;

private:
    QImage& image_;
    bool blackOpaque_;
};

} // namespace tessaline
