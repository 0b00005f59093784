#include "ui/EditionPage.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tessaline {

EditionPage::EditionPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet1");

    imgImport = new QLabel(this);
    imgImport->setObjectName("imgImport");
    imgImport->setGeometry(8, 16, 0, 0);

    cmdLoadGFX = new QPushButton("Load Graphic", this);
    cmdLoadGFX->setObjectName("cmdLoadGFX");
    cmdLoadGFX->setGeometry(312, 16, 75, 25);
    cmdLoadGFX->setAutoDefault(false);

    chkExistingColours = new QCheckBox(QStringLiteral("Existing colours only"), this);
    chkExistingColours->setObjectName("chkExistingColours");
    chkExistingColours->setGeometry(312, 48, 140, 17);
}

void EditionPage::showImportPicture(const QImage& picture) {
    imgImport->setPixmap(QPixmap::fromImage(picture));
    imgImport->resize(picture.size());
    // The picture lies under the button when it is wide; the button stays reachable.
    cmdLoadGFX->raise();
    chkExistingColours->raise();
}

} // namespace tessaline
