#pragma once

#include <QString>
#include <cstddef>
#include <optional>

class QLabel;
class QStatusBar;

namespace tessaline {

// The window's status bar: what the last command did (StatusReport says how long it stays),
// the graphic pixel under the pointer while it is over the viewer (a field that takes no room
// while empty, and never the message's), and the zoom factor. Every text is shown as the
// characters it holds; a message too long for its room is shortened in the middle (of what
// follows its first sentence, when that sentence fits) and shown whole in its tooltip.
//
// Three more fields take no room while empty: what uses the palette entry whose swatch is
// under the pointer, which other graphics share an entry whose edit was just refused (gone with
// the next message), and at the right-hand end the length Compile would give now.
class StatusLine {
public:
    explicit StatusLine(QStatusBar& bar);

    void showMessage(const QString& text);
    const QString& message() const { return message_; }

    void showPointer(const QString& text);
    void clearPointer();
    QString pointer() const;

    void showFactor(int factor);
    // Below 1x: "1/8×".
    void showReduction(int divisor);

    void showEntryUse(const QString& text);
    QString entryUse() const;
    void showSharedEntry(const QString& text);
    QString sharedEntry() const;
    // "slot 41230 / 65536", red over the slot; nothing while nothing can be compiled.
    void showSlotBudget(std::optional<std::size_t> length);
    QString slotBudget() const;
    bool slotBudgetOver() const;

    // The Draw menu's drawing entry ("drawing with entry 17 #B53B41"), in a field of its own
    // that messages leave alone; hidden while empty.
    void showDrawingEntry(const QString& text);
    QString drawingEntry() const;

private:
    QLabel* lblStatus = nullptr;  // the message
    QLabel* lblPointer = nullptr; // the pixel under the pointer
    QLabel* lblZoom = nullptr;
    QLabel* lblEntryUse = nullptr;
    QLabel* lblSharedEntry = nullptr;
    QLabel* lblSlotBudget = nullptr;
    QLabel* lblDrawEntry = nullptr;
    QString message_;
};

} // namespace tessaline
