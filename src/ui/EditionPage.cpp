#include "ui/EditionPage.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

namespace tessaline {

namespace {

constexpr QPoint PicturePlace(8, 16);
constexpr QRect ButtonBox(312, 16, 75, 25);
constexpr int Margin = 8; // to the button, and to the page's bottom edge

} // namespace

EditionPage::EditionPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet1");

    // Without a frame or a background of its own, a picture that fits shows exactly where
    // the designed page puts it, on the page's colour.
    scrImport = new QScrollArea(this);
    scrImport->setObjectName("scrImport");
    scrImport->setFrameShape(QFrame::NoFrame);
    scrImport->setWidgetResizable(false);
    scrImport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrImport->viewport()->setAutoFillBackground(false);
    scrImport->move(PicturePlace);

    imgImport = new QLabel;
    imgImport->setObjectName("imgImport");
    imgImport->resize(0, 0);
    scrImport->setWidget(imgImport);

    auto* cmdLoadGFX = new QPushButton("Load Graphic", this);
    cmdLoadGFX->setObjectName("cmdLoadGFX");
    cmdLoadGFX->setGeometry(ButtonBox);
    cmdLoadGFX->setAutoDefault(false);

    auto* chkExistingColours = new QCheckBox(QStringLiteral("Existing colours only"), this);
    chkExistingColours->setObjectName("chkExistingColours");
    chkExistingColours->setGeometry(312, 48, 140, 17);
}

void EditionPage::showImportPicture(const QImage& picture) {
    imgImport->setPixmap(QPixmap::fromImage(picture));
    imgImport->resize(picture.size());
}

void EditionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrImport->resize(ButtonBox.left() - Margin - PicturePlace.x(),
                      std::max(0, height() - Margin - PicturePlace.y()));
}

} // namespace tessaline
