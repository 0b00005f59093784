#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace tessaline {

class CaptionLabel;
class GraphicSurface;
class ShapeWidget;

inline constexpr int SwatchCount = 256;

// The "Graphics" page: the graphic's labels, the list, the viewer with its navigation
// buttons, the palette swatches and the transparent-colour controls.
class GraphicsPage : public QWidget {
    Q_OBJECT
public:
    explicit GraphicsPage(QWidget* parent = nullptr);

    // The 256 swatches, 12 x 12 on a 13-pixel grid, dark and without outline until a palette
    // arrives; each carries its index as tag.
    void createSwatches();

    QGroupBox* gbGFXInfo = nullptr;
    CaptionLabel* lblDataSize = nullptr;
    CaptionLabel* lblUncompressedDataSize = nullptr;
    CaptionLabel* lblHeight = nullptr;
    CaptionLabel* lblWidth = nullptr;
    CaptionLabel* lblID = nullptr;
    CaptionLabel* lblOffset = nullptr;
    QListWidget* ListGraphics = nullptr;
    QFrame* PanelGFX = nullptr;
    GraphicSurface* ImageGFX = nullptr;
    QPushButton* cmdBefore = nullptr;
    CaptionLabel* lblIndex = nullptr;
    QPushButton* cmdAfter = nullptr;
    QPushButton* cmdGFXReplace = nullptr;
    std::array<ShapeWidget*, SwatchCount> Swatches{};
    ShapeWidget* shpHide = nullptr;
    CaptionLabel* lblSameColourInPLT = nullptr;
    QCheckBox* chkUseTranColor = nullptr;
    ShapeWidget* shpTranColor = nullptr;
};

} // namespace tessaline
