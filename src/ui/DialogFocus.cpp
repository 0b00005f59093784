#include "ui/DialogFocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QPointer>

namespace tessaline {

int ExecAndGiveFocusBack(QDialog& dialog) {
    const QPointer<QWidget> before = QApplication::focusWidget();
    const QPointer<QWidget> window =
        dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    // A name field's completion list can outlive its dialog (Enter pressed while it showed):
    // left open, it would pass the next keys to the hidden field.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->popup() != nullptr && completer->popup()->isVisible())
            completer->popup()->hide();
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
