#include "ui/MessageBoxes.h"

#include <QMessageBox>

namespace tessaline {

namespace {

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton onClose,
                                QMessageBox::StandardButton preset = QMessageBox::Yes) {
    QMessageBox box(icon, title, QString(), buttons, parent);
    // Messages quote file names and zlib's texts: shown as the characters they are.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setDefaultButton(preset);
    box.setEscapeButton(onClose);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void ShowInformationBox(QWidget* parent, const QString& text) {
    Run(parent, QMessageBox::Information, "Information", text, QMessageBox::Yes, QMessageBox::Yes);
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    Run(parent, QMessageBox::Critical, "Error", text, QMessageBox::Yes, QMessageBox::Yes);
}

bool AskConfirmation(QWidget* parent, const QString& text, DefaultAnswer preset) {
    return Run(parent, QMessageBox::Question, "Confirm", text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No, preset == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void ShowWarningBox(QWidget* parent, const QString& text) {
    Run(parent, QMessageBox::Warning, "Warning", text, QMessageBox::Yes, QMessageBox::Yes);
}

bool AskSizeWarning(QWidget* parent, const QString& text) {
    return Run(parent, QMessageBox::Warning, "Warning", text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) != QMessageBox::No;
}

void ShowPlainBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, "Tessaline Editor", QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace tessaline
