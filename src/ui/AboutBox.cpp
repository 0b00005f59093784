/*
 * Shows the modal About window with fixed positions instead of layouts. The constructor builds the
 * child widgets once; each show asks versionText_ for the version again and centres the window
 * before Qt's own show handling runs.
 */
#include "ui/AboutBox.h"

#include "ui/CaptionFont.h"
#include "ui/ProgramArt.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace tessaline {

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint place) {
    auto* label = new QLabel(parent);
    // Plain text is set so that Qt does not take text that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->move(place);
    // No layout sizes these labels, so each must be fitted to its text by hand.
    label->adjustSize();
    return label;
}

} // namespace

// versionText is kept and not called here, so what it refers to must live as long as the box can
// be shown. The widgets made below belong to their Qt parents, which delete them.
AboutBox::AboutBox(std::function<QString()> versionText, QWidget* parent)
    : QDialog(parent), versionText_(std::move(versionText)) {
    setObjectName("formAboutBox");
    setWindowTitle("About");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(330, 237);
    setModal(true);
    setFont(CaptionFont(font())); // as the main window

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 8, 313, 193);

    auto* picture = new QLabel(panel);
    picture->setObjectName("ProgramPicture");
    picture->setGeometry(81, 79, 145, 81);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(DrawAboutPicture(QSize(145, 81))));

    auto* icon = new QLabel(panel);
    icon->setObjectName("ProgramIcon");
    icon->setGeometry(32, 24, 32, 32);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));

    QLabel* ProductName = MakeLabel(panel, "Tessaline Editor", QPoint(128, 16));
    ProductName->setObjectName("ProductName");
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    // Bold text is wider than the text MakeLabel measured, so the label is fitted again or its end
    // could be cut off.
    ProductName->adjustSize();

    // Kept in a member, unlike the other labels, because FormShow replaces its text.
    Version = MakeLabel(panel, "Version", QPoint(146, 35));
    Version->setObjectName("Version");

    QLabel* Credit = MakeLabel(panel, "Palette and graphics editor", QPoint(132, 58));
    Credit->setObjectName("Comments");

    auto* OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(127, 204, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event) {
    FormShow();
    // Without a primary screen the window stays where it is. The frame rectangle is used because
    // move() places the outer frame, title bar included.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void AboutBox::FormShow() {
    // versionText_ must hold a function, as calling an empty std::function throws. The label is
    // fitted again because the new text is longer.
    Version->setText("Version " + versionText_());
    Version->adjustSize();
}

} // namespace tessaline
