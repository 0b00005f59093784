#include "ui/StatusLine.h"

#include "formats/SectionContainer.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>

namespace tessaline {

namespace {

// A label that shows as much of its message as its width holds, whatever the message's
// length: the window's width is fixed and must not grow with a long path.
class MessageLabel : public QLabel {
public:
    explicit MessageLabel(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setMessage(const QString& text) {
        message_ = text;
        setToolTip(text);
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    // A message's first sentence says what happened ("Compiled: ..., 33557 bytes OVER the
    // 65536-byte slot."); what follows it, the path written, gives way first.
    void elide() {
        const QFontMetrics metrics = fontMetrics();
        const int room = std::max(0, contentsRect().width());
        if (metrics.horizontalAdvance(message_) <= room) {
            setText(message_);
            return;
        }
        const qsizetype sentence = message_.indexOf(QLatin1String(". "));
        if (sentence > 0) {
            const QString head = message_.left(sentence + 2);
            const QString tail = message_.mid(sentence + 2);
            // A little short of the room: the two parts' joint may kern differently.
            const int left = room - metrics.horizontalAdvance(head) - 2;
            if (left > metrics.horizontalAdvance(QStringLiteral("M\u2026M"))) {
                setText(head + metrics.elidedText(tail, Qt::ElideMiddle, left));
                return;
            }
        }
        setText(metrics.elidedText(message_, Qt::ElideMiddle, room));
    }

    QString message_;
};

QLabel* FixedLabel(QStatusBar& bar, const char* name, const QString& widest) {
    auto* label = new QLabel(&bar);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(widest) + 2 * label->margin() + 8);
    return label;
}

const QColor OverColour(0xD0, 0x00, 0x00);

QLabel* HiddenLabel(QStatusBar& bar, const char* name) {
    auto* label = new QLabel(&bar);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

void ShowOrHide(QLabel& label, const QString& text) {
    label.setText(text);
    label.setVisible(!text.isEmpty());
}

} // namespace

StatusLine::StatusLine(QStatusBar& bar) {
    bar.setObjectName("StatusBar1");
    bar.setSizeGripEnabled(false); // the window is not resized
    auto* message = new MessageLabel(&bar);
    message->setObjectName("lblStatus");
    lblStatus = message;
    bar.addWidget(lblStatus, 1);
    lblPointer = FixedLabel(bar, "lblPointer",
                            "x 65534  y 65534  entry 255  #DDDDDD  Y 255 Cb 255 Cr 255 flag DD");
    bar.addPermanentWidget(lblPointer);
    // Hidden while empty: the message then has the bar's whole width.
    lblPointer->hide();
    lblDrawEntry = FixedLabel(bar, "lblDrawEntry", "drawing with entry 255  #DDDDDD");
    bar.addPermanentWidget(lblDrawEntry);
    lblDrawEntry->hide();
    lblZoom = FixedLabel(bar, "lblZoom", QStringLiteral("16\u00D7"));
    lblZoom->setAlignment(Qt::AlignCenter);
    bar.addPermanentWidget(lblZoom);
    showFactor(1);

    // Added after the designed fields and hidden while empty, so that the bar opens as designed.
    lblEntryUse = HiddenLabel(bar, "lblEntryUse");
    lblSharedEntry = HiddenLabel(bar, "lblSharedEntry");
    lblSlotBudget = HiddenLabel(bar, "lblSlotBudget");
    lblSlotBudget->setAlignment(Qt::AlignCenter);
    // Room for the widest, so that the field does not jump as the length changes.
    lblSlotBudget->setMinimumWidth(
        lblSlotBudget->fontMetrics().horizontalAdvance(QStringLiteral("slot 4294967295 / 65536")) +
        8);
    bar.insertPermanentWidget(1, lblEntryUse); // after the message
    bar.insertPermanentWidget(2, lblSharedEntry);
    bar.addPermanentWidget(lblSlotBudget);
}

void StatusLine::showMessage(const QString& text) {
    // Whatever comes next makes the refusal's note stale.
    showSharedEntry(QString());
    message_ = text;
    static_cast<MessageLabel*>(lblStatus)->setMessage(text);
}

void StatusLine::showPointer(const QString& text) {
    ShowOrHide(*lblPointer, text);
}

void StatusLine::clearPointer() {
    lblPointer->clear();
    lblPointer->hide();
}

QString StatusLine::pointer() const {
    return lblPointer->text();
}

void StatusLine::showFactor(int factor) {
    lblZoom->setText(QStringLiteral("%1\u00D7").arg(factor));
}

void StatusLine::showReduction(int divisor) {
    lblZoom->setText(QStringLiteral("1/%1\u00D7").arg(divisor));
}

void StatusLine::showEntryUse(const QString& text) {
    ShowOrHide(*lblEntryUse, text);
}

QString StatusLine::entryUse() const {
    return lblEntryUse->text();
}

void StatusLine::showSharedEntry(const QString& text) {
    ShowOrHide(*lblSharedEntry, text);
}

QString StatusLine::sharedEntry() const {
    return lblSharedEntry->text();
}

void StatusLine::showSlotBudget(std::optional<std::size_t> length) {
    if (!length) {
        ShowOrHide(*lblSlotBudget, QString());
        return;
    }
    QPalette colours = lblSlotBudget->parentWidget()->palette();
    if (*length > SlotSize)
        colours.setColor(QPalette::WindowText, OverColour);
    lblSlotBudget->setPalette(colours);
    ShowOrHide(*lblSlotBudget, QStringLiteral("slot %1 / %2").arg(*length).arg(SlotSize));
}

QString StatusLine::slotBudget() const {
    return lblSlotBudget->text();
}

bool StatusLine::slotBudgetOver() const {
    return lblSlotBudget->palette().color(QPalette::WindowText) == OverColour;
}

void StatusLine::showDrawingEntry(const QString& text) {
    ShowOrHide(*lblDrawEntry, text);
}

QString StatusLine::drawingEntry() const {
    return lblDrawEntry->text();
}

} // namespace tessaline
