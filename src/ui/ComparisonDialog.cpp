/*
 * Builds a read-only text window once; showLines() then refills that same window for each report
 * and brings it forward without blocking the caller.
 */
#include "ui/ComparisonDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessaline {

ComparisonDialog::ComparisonDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("formComparison");
    setWindowTitle(QStringLiteral("Compare With"));
    auto* layout = new QVBoxLayout(this);
    txtComparison = new QPlainTextEdit;
    txtComparison->setObjectName("txtComparison");
    txtComparison->setReadOnly(true);
    // Wrapping would break a long row and spoil the columns; the text scrolls sideways instead.
    txtComparison->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The report lines its columns up as the tool prints them.
    txtComparison->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(txtComparison, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setObjectName("cmdComparisonClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

void ComparisonDialog::showLines(const QStringList& lines) {
    txtComparison->setPlainText(lines.join(QLatin1Char('\n')));
    // show() changes nothing for a window that is already open, perhaps behind another, so it is
    // also raised and activated.
    show();
    raise();
    activateWindow();
}

} // namespace tessaline
