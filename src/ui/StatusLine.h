#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace tessaline {

// The window's status bar: what the last command did (StatusReport says how long it stays),
// the graphic pixel under the pointer while it is over the viewer (a field that takes no room
// while empty, and never the message's), and the zoom factor. Every text is shown as the
// characters it holds; a message too long for its room is shortened in the middle (of what
// follows its first sentence, when that sentence fits) and shown whole in its tooltip.
class StatusLine {
public:
    explicit StatusLine(QStatusBar& bar);

    void showMessage(const QString& text);
    const QString& message() const { return message_; }

    void showPointer(const QString& text);
    void clearPointer();
    QString pointer() const;

    void showFactor(int factor);

    // The Draw menu's drawing entry ("drawing with entry 17 #B53B41"), in a field of its own
    // that messages leave alone; hidden while empty.
    void showDrawingEntry(const QString& text);
    QString drawingEntry() const;

private:
    QLabel* lblStatus = nullptr;  // the message
    QLabel* lblPointer = nullptr; // the pixel under the pointer
    QLabel* lblZoom = nullptr;
    QLabel* lblDrawEntry = nullptr;
    QString message_;
};

} // namespace tessaline
