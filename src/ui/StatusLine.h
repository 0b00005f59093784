#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace tessaline {

// The window's status bar: what the last command did (it stays until the next one says
// something), the graphic pixel under the pointer while it is over the viewer, and the zoom
// factor. Every text is shown as the characters it holds; a message too long for its room is
// shortened in the middle and shown whole in its tooltip.
class StatusLine {
public:
    explicit StatusLine(QStatusBar& bar);

    void showMessage(const QString& text);
    const QString& message() const { return message_; }

    void showPointer(const QString& text);
    void clearPointer();
    QString pointer() const;

    void showFactor(int factor);

    QLabel* lblStatus = nullptr;  // the message
    QLabel* lblPointer = nullptr; // the pixel under the pointer
    QLabel* lblZoom = nullptr;

private:
    QString message_;
};

} // namespace tessaline
