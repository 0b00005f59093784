#pragma once

#include <QWidget>
#include <array>

namespace tessaline {

class ShapeWidget;

inline constexpr int SwatchCount = 256;

// The "Graphics" page: the graphic's labels, the list, the viewer with its navigation
// buttons, the palette swatches and the transparent-colour controls. Each control carries its
// designed name (ListGraphics, ImageGFX, shpTranColor, ...), by which the window's parts find
// it (NamedChild); the swatches, which have no designed names, are reached by their index.
class GraphicsPage : public QWidget {
    Q_OBJECT
public:
    explicit GraphicsPage(QWidget* parent = nullptr);

    // The 256 swatches, 12 x 12 on a 13-pixel grid, dark and without outline until a palette
    // arrives; each carries its index as tag.
    void createSwatches();
    // Swatch index, 0 to 255, once createSwatches has made them.
    ShapeWidget& swatch(int index) const;

private:
    std::array<ShapeWidget*, SwatchCount> swatches_{};
};

} // namespace tessaline
