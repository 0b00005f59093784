#include "ui/MessageBoxes.h"

#include <QMessageBox>

namespace tessaline {

namespace {

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton onClose) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(QMessageBox::Yes);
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

bool AskConfirmation(QWidget* parent, const QString& text) {
    return Run(parent, QMessageBox::Question, "Confirm", text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

bool AskSizeWarning(QWidget* parent, const QString& text) {
    return Run(parent, QMessageBox::Warning, "Warning", text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) != QMessageBox::No;
}

void ShowPlainBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, "Tessaline Editor", text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace tessaline
