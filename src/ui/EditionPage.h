#pragma once

#include <QWidget>

class QImage;
class QLabel;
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The button cmdLoadGFX and the box chkExistingColours are found by their names.
    QScrollArea* scrImport = nullptr;
    QLabel* imgImport = nullptr; // inside scrImport, at the designed place while it fits
};

} // namespace tessaline
