#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace tessaline {

// The modal about box. Its version line is written on every showing, from the version text
// the program runs with, so it never shows a stale designed text.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(std::function<QString()> versionText, QWidget* parent = nullptr);

    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Credit = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::function<QString()> versionText_;
};

} // namespace tessaline
