#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace tessaline {

// File > "&Compare With…"'s report, the lines `tessaline diff` prints, in a window that stays
// open beside the gallery until it is closed; each comparison replaces the one before.
class ComparisonDialog : public QDialog {
    Q_OBJECT
public:
    explicit ComparisonDialog(QWidget* parent);

    void showLines(const QStringList& lines);

private:
    QPlainTextEdit* txtComparison = nullptr; // found by its name from outside
};

} // namespace tessaline
