#pragma once

#include "ui/GraphicPlotter.h"

#include <QImage>

namespace tessaline {

// A plot's target in a picture of its own (premultiplied ARGB), with black kept fully
// transparent as the viewer's surface keeps it, so that whatever lies behind shows there.
class ImageTarget : public PlotTarget {
public:
    explicit ImageTarget(QImage& image) : image_(image) {}

    // Black is the see-through colour; everything else is opaque.
    static QRgb Stored(DisplayColour colour);

    void writeRow(int x, int y, const DisplayColour* colours, int count) override;
    void copyRow(int from, int to, int left, int right) override;
    void fillRect(int left, int top, int right, int bottom, DisplayColour colour) override;

private:
    QImage& image_;
};

} // namespace tessaline
