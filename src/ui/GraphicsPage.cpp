/*
 * Builds the page's fixed controls at pixel positions in the constructor and its palette swatches
 * in a separate step. The fixed controls are children of the page, or of a group or frame on it,
 * so Qt deletes them with the page, and they carry the object names by which other code looks them
 * up. The swatches are kept in an array by index, so createSwatches has to run once before swatch
 * is called. No signal is connected here: the window does that once the swatches exist.
 */
#include "ui/GraphicsPage.h"

#include "ui/CaptionLabel.h"
#include "ui/GraphicSurface.h"
#include "ui/ShapeWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace tessaline {

namespace {

constexpr int ListLineHeight = 13;
constexpr QRgb SwatchStartColour = 0xFF110F11; // R 17, G 15, B 17

// Keeps every list line at the designed height, whatever the font.
class FixedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The width still comes from the base class, which measures the entry, and just the height is
    // replaced.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListLineHeight};
    }
};

// The parent owns the label, so callers may drop the returned pointer.
CaptionLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* label = new CaptionLabel(parent, text, place);
    label->setObjectName(name);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect box) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(box);
    // In a dialog an auto-default button can react to Enter, and some styles draw it with an extra
    // frame.
    button->setAutoDefault(false);
    return button;
}

} // namespace

GraphicsPage::GraphicsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("tsGraphix");

    auto* gbGFXInfo = new QGroupBox("Graphic Information ", this);
    gbGFXInfo->setObjectName("gbGFXInfo");
    gbGFXInfo->setGeometry(0, 0, 641, 65);
    MakeLabel(gbGFXInfo, "lblDataSize", "Data Size: 0", QPoint(32, 21));
    MakeLabel(gbGFXInfo, "lblUncompressedDataSize", "Uncompressed Data Size: 0", QPoint(146, 21));
    MakeLabel(gbGFXInfo, "lblHeight", "Height : 0", QPoint(32, 45));
    MakeLabel(gbGFXInfo, "lblWidth", "Width : 0", QPoint(148, 44));
    MakeLabel(gbGFXInfo, "lblID", "Graphic ID :  #000000", QPoint(336, 21));
    MakeLabel(gbGFXInfo, "lblOffset", "Offset:  0", QPoint(496, 22));

    auto* ListGraphics = new QListWidget(this);
    ListGraphics->setObjectName("ListGraphics");
    ListGraphics->setGeometry(0, 64, 193, 281);
    // The view may measure one line and reuse its size, which holds because the delegate fixes the
    // height.
    ListGraphics->setUniformItemSizes(true);
    // setItemDelegate takes no ownership, so the list is made the delegate's parent.
    ListGraphics->setItemDelegate(new FixedLineDelegate(ListGraphics));
    ListGraphics->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* PanelGFX = new QFrame(this);
    PanelGFX->setObjectName("PanelGFX");
    PanelGFX->setGeometry(200, 72, 217, 209);
    PanelGFX->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelGFX->setLineWidth(1);
    // Fills the panel inside its one-pixel frame: 217 - 2 = 215 wide, 209 - 2 = 207 high, placed
    // at (1, 1). GraphicViewer's panel constants have to match these figures.
    auto* ImageGFX = new GraphicSurface(PanelGFX, QSize(215, 207));
    ImageGFX->setObjectName("ImageGFX");
    ImageGFX->move(1, 1);

    MakeButton(this, "cmdBefore", "<", QRect(237, 284, 25, 25));
    MakeLabel(this, "lblIndex", "0/0", QPoint(296, 288));
    MakeButton(this, "cmdAfter", ">", QRect(346, 283, 25, 25));
    MakeButton(this, "cmdGFXReplace", "Replace by inserted Graphic", QRect(216, 336, 169, 25))
        ->setEnabled(false);

    auto* shpHide = new ShapeWidget(this);
    shpHide->setObjectName("shpHide");
    shpHide->setGeometry(424, 74, 9, 8);
    shpHide->setPenWidth(2);
    shpHide->hide();

    auto* lblSameColourInPLT =
        new CaptionLabel(this, "Same colours in the palette :  0", QRect(448, 288, 169, 13));
    lblSameColourInPLT->setObjectName("lblSameColourInPLT");

    auto* chkUseTranColor = new QCheckBox("Use Tranparent Color :", this);
    chkUseTranColor->setObjectName("chkUseTranColor");
    chkUseTranColor->setGeometry(448, 312, 130, 17);
    chkUseTranColor->setEnabled(false);

    auto* shpTranColor = new ShapeWidget(this);
    shpTranColor->setObjectName("shpTranColor");
    shpTranColor->setGeometry(578, 309, 24, 24);
    shpTranColor->setPenWidth(2);
    shpTranColor->setFillColour(Qt::white);
    shpTranColor->setTag(0);
}

// A second call would add another 256 children and lose the pointers to the first set, which would
// stay on the page.
void GraphicsPage::createSwatches() {
    for (int i = 0; i < SwatchCount; ++i) {
        auto* swatch = new ShapeWidget(this);
        swatch->setObjectName(QString("Swatch%1").arg(i));
        // Sixteen to a row. Index 37 falls in column 5 of row 2: x = 424 + 65 = 489, y = 74 + 26 =
        // 100.
        swatch->setGeometry(424 + 13 * (i % 16), 74 + 13 * (i / 16), 12, 12);
        swatch->setOutlineColour(Qt::black);
        swatch->setOutline(ShapeWidget::Outline::None);
        swatch->setFillColour(QColor::fromRgb(SwatchStartColour));
        swatch->setTag(i);
        // A child made after its parent is on screen stays hidden until shown.
        swatch->show();
        swatches_[static_cast<std::size_t>(i)] = swatch;
    }
}

ShapeWidget& GraphicsPage::swatch(int index) const {
    // at throws for an index outside the array; a negative one becomes huge in the cast and throws
    // too.
    ShapeWidget* swatch = swatches_.at(static_cast<std::size_t>(index));
    if (swatch == nullptr)
        qFatal("Swatch %d asked for before the swatches were made", index);
    return *swatch;
}

} // namespace tessaline
