#pragma once

#include <QWidget>

class QGroupBox;

namespace tessaline {

class CaptionLabel;
class ShapeWidget;

// The "Information" page: the container's header texts, the compression indicator and the
// palette and graphic counts.
class InformationPage : public QWidget {
    Q_OBJECT
public:
    explicit InformationPage(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    CaptionLabel* lblName = nullptr;
    CaptionLabel* lblVersion = nullptr;
    CaptionLabel* lblDate = nullptr;
    CaptionLabel* lblSize = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    ShapeWidget* shpCompressed = nullptr;
    CaptionLabel* Label1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    CaptionLabel* lblPLTNumColor = nullptr;
    CaptionLabel* lblGFXNum = nullptr;
};

} // namespace tessaline
