/*
 * Lays out three titled groups of captions and an indicator at fixed pixel positions, with start
 * texts. No pointer to a control is kept, so later changes have to find it by object name, and
 * Qt's parent chain deletes them all with the page.
 */
#include "ui/InformationPage.h"

#include "ui/CaptionLabel.h"
#include "ui/ShapeWidget.h"

#include <QGroupBox>

namespace tessaline {

namespace {

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect box) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(box);
    return group;
}

// The text is a placeholder; the object name is the lasting handle.
CaptionLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* label = new CaptionLabel(parent, text, place);
    label->setObjectName(name);
    return label;
}

} // namespace

InformationPage::InformationPage(QWidget* parent) : QWidget(parent) {
    setObjectName("tsGeneral");

    QGroupBox* GroupBox1 = MakeGroup(this, "GroupBox1", " Header ", QRect(8, 32, 329, 145));
    MakeLabel(GroupBox1, "lblName", "Name : ", QPoint(18, 22));
    MakeLabel(GroupBox1, "lblVersion", "Version :", QPoint(18, 44));
    MakeLabel(GroupBox1, "lblDate", "Date :", QPoint(18, 66));
    MakeLabel(GroupBox1, "lblSize", "Size : ", QPoint(18, 88));

    QGroupBox* GroupBox2 = MakeGroup(this, "GroupBox2", " Special ", QRect(8, 184, 329, 153));
    // The group is the parent, so places count from its corner: (24, 24) here is (8 + 24, 184 +
    // 24) = (32, 208) on the page, and moving the group carries its contents along.
    auto* shpCompressed = new ShapeWidget(GroupBox2, ShapeWidget::Kind::Circle);
    shpCompressed->setObjectName("shpCompressed");
    shpCompressed->setGeometry(24, 24, 24, 25);
    shpCompressed->setFillColour(Qt::red);
    MakeLabel(GroupBox2, "Label1", "Compressed GUI Data", QPoint(57, 30));

    QGroupBox* GroupBox3 = MakeGroup(this, "GroupBox3", " Graphic ", QRect(344, 32, 289, 305));
    MakeLabel(GroupBox3, "lblPLTNumColor", "Palette : 0 colours", QPoint(16, 32));
    MakeLabel(GroupBox3, "lblGFXNum", "Graphics : 0 items", QPoint(16, 56));
}

} // namespace tessaline
