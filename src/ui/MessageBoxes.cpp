/*
 * Builds its message boxes on the stack and blocks in exec() until the user answers, so a
 * question's answer comes back as the return value. The fixed-button messages and questions go
 * through Run, while the two report boxes share SetReportText, which shortens long text. The plain
 * box is put together on its own.
 */
#include "ui/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace tessaline {

namespace {

// onClose is the answer exec() returns when the user presses Escape or closes the box. Both it and
// preset must be among buttons, or they have no button to refer to.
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

// Lines a report box shows in its text; the rest only under "Show Details...".
constexpr int ShownReportLines = 24;

void SetReportText(QMessageBox& box, const QString& text) {
    box.setTextFormat(Qt::PlainText);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Text of up to 24 lines is shown whole, with no details button.
    if (lines.size() <= ShownReportLines) {
        box.setText(text);
        return;
    }
    // The closing line takes one of the 24 places, so 23 lines of text remain: for 30 lines the
    // box shows 23 and "... and 7 more lines" (30 - 24 + 1). The smallest count it can give is 2,
    // for 25 lines.
    box.setText(lines.mid(0, ShownReportLines - 1).join(QLatin1Char('\n')) +
                QStringLiteral("\n... and %1 more lines").arg(lines.size() - ShownReportLines + 1));
    box.setDetailedText(text);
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

void ShowReportBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, "Information", QString(), QMessageBox::Yes, parent);
    SetReportText(box, text);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Yes);
    box.exec();
}

bool AskToApplyOthers(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, "Confirm", QString(),
                    QMessageBox::Apply | QMessageBox::Cancel, parent);
    SetReportText(box, text);
    // Only the label changes: the button keeps its standard role, so exec() still returns Apply
    // for it.
    box.button(QMessageBox::Apply)->setText(QStringLiteral("Apply the Others"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Apply;
}

void ShowPlainBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, "Tessaline Editor", QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace tessaline
