#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;

namespace tessaline {

// The modal about box. Its version line is written on every showing, from the version text
// the program runs with, so it never shows a stale designed text.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(std::function<QString()> versionText, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    // ProductName, the credit and OKButton are found by their names.
    QLabel* Version = nullptr;
    std::function<QString()> versionText_;
};

} // namespace tessaline
