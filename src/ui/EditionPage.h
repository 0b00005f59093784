#pragma once

#include <QWidget>

class QCheckBox;
class QImage;
class QLabel;
class QPushButton;
class QScrollArea;

namespace tessaline {

// The "Edition" page: the picture last loaded for import, at its own size, the button that
// loads one, and whether its colours may only take existing entries. The picture lies in a
// scroll area that fills the page's free space left of the button and below its designed
// place, so that a picture larger than that space scrolls instead of running under the button
// and off the page.
class EditionPage : public QWidget {
    Q_OBJECT
public:
    explicit EditionPage(QWidget* parent = nullptr);

    void showImportPicture(const QImage& picture);

    QScrollArea* scrImport = nullptr;
    QLabel* imgImport = nullptr; // inside scrImport, at the designed place while it fits
    QPushButton* cmdLoadGFX = nullptr;
    QCheckBox* chkExistingColours = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace tessaline
