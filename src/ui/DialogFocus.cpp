#include "ui/DialogFocus.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace tessaline {

int ExecAndGiveFocusBack(QDialog& dialog) {
    const QPointer<QWidget> before = QApplication::focusWidget();
    const QPointer<QWidget> window =
        dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (window == nullptr || !window->isVisible())
        return result;
    window->activateWindow();
    if (before != nullptr && before->window() == window && before->isVisible())
        before->setFocus(Qt::ActiveWindowFocusReason);
    else
        window->setFocus(Qt::ActiveWindowFocusReason);
    return result;
}

} // namespace tessaline
