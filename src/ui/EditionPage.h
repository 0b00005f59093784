#pragma once

#include <QWidget>

class QCheckBox;
class QImage;
class QLabel;
class QPushButton;

namespace tessaline {

// The "Edition" page: the picture last loaded for import, at its own size, the button that
// loads one, and whether its colours may only take existing entries.
class EditionPage : public QWidget {
    Q_OBJECT
public:
    explicit EditionPage(QWidget* parent = nullptr);

    void showImportPicture(const QImage& picture);

    QLabel* imgImport = nullptr;
    QPushButton* cmdLoadGFX = nullptr;
    QCheckBox* chkExistingColours = nullptr;
};

} // namespace tessaline
