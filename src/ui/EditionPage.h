#pragma once

#include <QWidget>

class QImage;
class QLabel;
class QPushButton;

namespace tessaline {

// The "Edition" page: the picture last loaded for import, at its own size, and the button
// that loads one.
class EditionPage : public QWidget {
    Q_OBJECT
public:
    explicit EditionPage(QWidget* parent = nullptr);

    void showImportPicture(const QImage& picture);

    QLabel* imgImport = nullptr;
    QPushButton* cmdLoadGFX = nullptr;
};

} // namespace tessaline
